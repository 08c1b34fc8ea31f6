#include "generators/events/replacements/replacements.h"

#include "generators/events/replacements/difference.h"
#include "platform/dictionary/calendars.h"
#include "platform/dictionary/replacements.h"
#include "platform/dictionary/times.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Lines = std::vector<std::string>;

Date march(int day) {
    return {2026, 3, day};
}

/// E1 earns 10 an hour, and the office BOSS pays 12.
class Replacements : public PayrollTest {
protected:
    Replacements() {
        hire({.empleado = "E1", .clase_vac = "V1", .org = {.dpto = "A1", .area = "X", .nivel = "3"}}, 2400);
        add_concept("1000");
        pays("BOSS", 2880);
    }

    void pays(std::string_view office, double salary) {
        empty<Osa>();
        add(Osa{.oficio = office, .sal_mes = salary});
    }

    void cover(Date first, Date last, std::string_view employee = "E1", std::string_view office = "BOSS") {
        add(Ree{.empleado = employee, .f_ini = first, .oficio_r = office, .f_fin = last});
    }

    void add_line(std::string_view concepto, Date day, std::string_view period = "1") {
        Ptlq line;
        line.tipo_nom = "MS", line.clase_nom = "01", line.ano = "2026", line.mes = "03", line.periodo = period;
        line.empleado = "E1", line.concepto = concepto, line.f_novedad = {day, Time(14, 0)}, line.horas = 8;
        add(line);
    }

    Lines paid() { return amounts(generate(ogen_tnr)); }
};

TEST_F(Replacements, PayEachDayByTheDifferenceRule) {
    cover(march(30), Date(2026, 4, 5));
    const struct {
        const char* reason;
        const char* rule;
        double post;
        Lines rows;
    } cases[] = {
        {"the plain gap", "N", 2880, {"1000 8 16"}},
        {"no gap", "N", 2400, {}},
        {"a worse post", "C", 2000, {}},
        {"a gap of 20 % is paid at 40 %", "C", 2880, {"1000 8 6.4"}},
        {"and so is one of exactly 30 %", "C", 3120, {"1000 8 9.6"}},
        {"a gap of 40 % is paid at 30 %", "C", 3360, {"1000 8 9.6"}},
        {"the rule in small letters, as the run's other letters", "c", 2880, {"1000 8 6.4"}},
    };
    for (const auto& [reason, rule, post, rows] : cases) {
        set("Ntr:Tipodif", rule);
        pays("BOSS", post);
        EXPECT_EQ(paid(), rows) << reason;
    }
}

TEST_F(Replacements, RatesEqualAsDecimalsLeaveNoGapWhateverSumsTheyComeFrom) {
    // 2400 + 244 flexible earns what the post's 2400 + 244 template pays, though a sum of two hourly rates and the
    // hourly rate of a sum differ in their last binary digit.
    cover(march(1), march(3));
    db.execute(Sql("UPDATE HSL SET TPSALARIO = 'F'"));
    db.execute(Sql("UPDATE OSA SET IND_PLANILLA = 1, CNSEMPBP = 7, SAL_MES = 2400"));
    add(Cad{"SAL", "S"}, Empc{0, "E1", "", "S", 244}, Empcp{0, 7, "S", 244});
    set("Ntr:AgrupSal", "SAL");
    add_concept("001");
    add(Cad{"REES", "001"});
    add_line("001", march(2));
    for (const char* rule : {"N", "C", "E"}) {
        set("Ntr:Tipodif", rule);
        EXPECT_THAT(paid(), IsEmpty()) << rule;
    }
}

TEST_F(Replacements, RowsAreDatedAndBookedByTheirRule) {
    cover(march(5), march(6));
    glo.ind_convenio = 1;
    const std::vector<Nvn> rows = generate(ogen_tnr);
    EXPECT_THAT(each(rows, &Nvn::f_novedad), ElementsAre(march(30), march(30)));
    EXPECT_EQ(rows.at(0).org, (Organisation{.dpto = "A1", .area = "X"}));
    EXPECT_EQ(rows.at(0).agreement, Agreement{"A1"});
    EXPECT_EQ(db.first<Ree>()->sal_mes, 0);
    EXPECT_EQ(glo.treg, 0);

    set("Ntr:Tipodif", "C");
    EXPECT_THAT(each(generate(ogen_tnr), &Nvn::f_novedad), ElementsAre(march(5), march(6)));
}

TEST_F(Replacements, AreSelectedByDateOrByState) {
    hire({.empleado = "GONE", .estado = "R"}, 2400);
    hire({.empleado = "AWAY", .clase_nom = "02"}, 2400);
    set("Nrt:Debug", "1");
    const Date february_26(2026, 2, 26);
    const struct {
        const char* by_state;
        Ree ree;
        std::size_t days;
        const char* line = "";
    } cases[] = {
        {"N", {0, "E1", february_26, "BOSS", march(2)}, 2},
        {"N", {0, "E1", february_26, "BOSS", march(0)}, 0, "porque REE:F_FIN < F_INIcial$ para E1 entre"},
        {"N", {0, "E1", march(31), "BOSS", march(31)}, 0, "porque REE:F_INI > F_FINal$ para E1 entre"},
        {"N", {0, "E1", march(1), "BOSS", march(1), 0, "2"}, 1},
        {"s", {0, "E1", february_26, "BOSS", march(0)}, 3},
        {"S", {0, "E1", february_26, "BOSS", march(2), 0, "1"}, 2},
        {"S", {0, "E1", march(1), "BOSS", march(1), 0, "2"}, 0, "NO HAY REEMPLAZOS EN RANGO DE PERIODO \n"},
        {"S", {0, "E1", {}, "BOSS", march(2)}, 0, "NO PROCESADO - Empleado E1"},
        {"N", {0, "GONE", march(1), "BOSS", march(1)}, 0, "porque Empleado retirado para GONE"},
        {"N", {0, "AWAY", march(1), "BOSS", march(1)}, 0, "porque no esta en la nomina para AWAY"},
        {"N", {0, "E1", march(1), "NONE", march(1)}, 0, "E1 SIN SALARIO ENCONTRADO PARA REEMPLAZAR REE:SAL_MES 0\n"},
    };
    for (int place = 0; const auto& [by_state, ree, days, line] : cases) {
        SCOPED_TRACE(place++);
        set("Nrt:estado", by_state);
        empty<Ree>();
        add(ree);
        EXPECT_EQ(paid().size(), days);
        EXPECT_THAT(traced(), HasSubstr(line));
    }
}

/// Under selection by state, one being paid ("1") that ended in an earlier period is still taken, and pays no day:
/// its dates are sound, and it must not be named as ending before it begins, period after period, nor lose the post's
/// salary stored for it.
TEST_F(Replacements, ThatPayNoDayAreNamedOnlyWhenTheyEndBeforeTheyBegin) {
    set("Nrt:estado", "S");
    set("Ntr:Tipodif", "E");
    add(Cad{"REES", "001"});
    const struct {
        const char* ends;
        Ree ree;
        bool named;
    } cases[] = {
        {"before it begins", {0, "E1", march(18), "BOSS", march(10), 0, "1"}, true},
        {"before the period, being paid", {0, "E1", Date(2026, 2, 20), "BOSS", Date(2026, 2, 26), 0, "1"}, false},
    };
    for (const auto& [ends, ree, named] : cases) {
        empty<Ree>();
        add(ree);
        EXPECT_THAT(paid(), IsEmpty()) << ends;
        EXPECT_EQ(traced().find("REE:F_FIN anterior a REE:F_INI") != std::string::npos, named) << ends;
        if (!named) {
            EXPECT_EQ(db.first<Ree>()->sal_mes, 2880) << ends;
        }
    }
}

TEST_F(Replacements, TakeTheFirstOfficeSalaryThatApplies) {
    cover(march(1), march(1));
    add(Ofse{"ALL"}, Ofsed{0, "ALL", "Area", "x"}, Ofsed{0, "ALL", "NIVEL", "3"});
    add(Ofse{"HALF"}, Ofsed{0, "HALF", "Area", "Y"}, Ofsed{0, "HALF", "Nivel", "3"});
    add(Ofse{"ODD"}, Ofsed{0, "ODD", "Planeta", ""}, Ofse{"VOID"});
    const struct {
        const char* dimension;
        const char* value;
        bool applies;
    } cases[] = {
        {"depto", "a1", true},       {"Depto", "A2", false},     {"Planeta", "Z", true},     {"Multiple", "ALL", true},
        {"Multiple", "HALF", false}, {"Multiple", "ODD", false}, {"MULTIPLE", "VOID", true},
    };
    for (const auto& [dimension, value, applies] : cases) {
        empty<Osa>();
        add(Osa{0, "BOSS", dimension, value, 3600}, Osa{0, "BOSS", "", "", 2880});
        EXPECT_THAT(paid(), ElementsAre(applies ? "1000 8 40" : "1000 8 16")) << dimension << ' ' << value;
    }
}

/// An office salary kept for a set of conditions that does not exist, one deleted or mistyped, held for everyone: its
/// salary was paid to whoever covered the office, without a word. It holds for no one, and is named.
TEST_F(Replacements, AnOfficeSalaryOfASetThatDoesNotExistIsNamedAndHoldsForNoOne) {
    cover(march(1), march(1));
    add(Osa{5, "BOSS", "Multiple", "GONE", 3600}, Osa{6, "BOSS", "", "", 2880}, Ofsed{0, "GONE", "Area", "X"});
    db.execute(Sql("DELETE FROM OSA WHERE CNSOSA NOT IN (5, 6)"));
    EXPECT_THAT(paid(), ElementsAre("1000 8 16"));
    EXPECT_THAT(traced(), HasSubstr("OSA 5 del oficio BOSS: OSA:DATOINDICE GONE no existe en OFSE; no se toma\n"));
}

TEST_F(Replacements, CompareSalaryAndNonSalaryComponentsApart) {
    cover(march(1), march(1));
    db.execute(Sql("UPDATE OSA SET IND_PLANILLA = 1, CNSEMPBP = 7"));
    add(Cad{"SAL", "S"}, Cad{"NSAL", "N"}, Empcp{0, 7, "S", 720}, Empcp{0, 7, "N", 1200}, Empcp{0, 8, "N", 9999});
    add(Empc{0, "E1", "", "S", 240}, Empc{0, "E1", "", "N", 480});
    add_concept("R");
    add_concept("RP");
    set_for("1000", "Nrt:CptoRee", "R");
    set_for("1000", "Nrt:CptoReePlan", "RP");
    set("Ntr:AgrupNSal", "NSAL");
    EXPECT_THAT(paid(), ElementsAre("R 8 16", "RP 8 40"));

    set("Ntr:Tipodif", "C");
    EXPECT_THAT(paid(), ElementsAre("R 8 6.4", "RP 8 12")) << "without an own rate the gap is paid at 30 %";

    set("Ntr:Tipodif", "N");
    set("Ntr:AgrupSal", "SAL");
    db.execute(Sql("UPDATE HSL SET TPSALARIO = 'F'"));
    EXPECT_THAT(paid(), ElementsAre("R 8 32", "RP 8 24")) << "15 against 11, and 5 against 2";

    // Payroll's "S" and "N" are the components that groupings typed by hand name "s" and "n": left out of both sides,
    // the gap between the post's template and the employee's pay went unpaid.
    db.execute(Sql("UPDATE CAD SET CONCEPTO = LOWER(CONCEPTO) WHERE AGRUPACION IN ('SAL', 'NSAL')"));
    EXPECT_THAT(paid(), ElementsAre("R 8 32", "RP 8 24")) << "components named in small letters";
}

/// A grouping of the components that does not exist, such as one typed in small letters, or that takes in no concept,
/// found nothing: the post's template paid no non-salary part (the 40 of the row went unpaid) and the employee's
/// flexible pay was left out of the salary set against the post's (16 paid for a gap of 8), without a word.
TEST_F(Replacements, ComparedOverAGroupingOfNoConceptAreNamedAndPayNothing) {
    cover(march(1), march(1));
    db.execute(Sql("UPDATE OSA SET IND_PLANILLA = 1, CNSEMPBP = 7"));
    add(Cad{"SAL", "S"}, Cad{"NSAL", "N"}, Cad{"EMPT", ""}, Empcp{0, 7, "S", 720}, Empcp{0, 7, "N", 1200});
    add(Empc{0, "E1", "", "S", 240}, Empc{0, "E1", "", "N", 480});
    add_concept("R");
    add_concept("RP");
    set_for("1000", "Nrt:CptoRee", "R");
    set_for("1000", "Nrt:CptoReePlan", "RP");
    for (const char* grouping : {"nsal", "NOPE", "EMPT"}) {
        SCOPED_TRACE(grouping);
        set("Ntr:AgrupSal", "");
        set("Ntr:AgrupNSal", grouping);
        EXPECT_THAT(paid(), IsEmpty()) << "the post's template";
        EXPECT_THAT(traced(), HasSubstr(fmt::format(
                                  "NO PROCESADO - Empleado E1 registro 1: Ntr:AgrupNSal {} no existe\n", grouping)));

        set("Ntr:AgrupNSal", "");
        set("Ntr:AgrupSal", grouping);
        db.execute(Sql("UPDATE OSA SET IND_PLANILLA = 0"));
        db.execute(Sql("UPDATE HSL SET TPSALARIO = 'F'"));
        EXPECT_THAT(paid(), IsEmpty()) << "the employee's flexible pay";
        EXPECT_THAT(traced(), HasSubstr(fmt::format(
                                  "NO PROCESADO - Empleado E1 registro 1: Ntr:AgrupSal {} no existe\n", grouping)));
        db.execute(Sql("UPDATE OSA SET IND_PLANILLA = 1"));
        db.execute(Sql("UPDATE HSL SET TPSALARIO = ''"));
    }
}

/// A replacement row booked under a concept that does not exist is a novelty that no payroll pays: the replacement is
/// left out whole and named by the variable that names the concept.
TEST_F(Replacements, UnderAConceptThatDoesNotExistAreNamedAndPayNothing) {
    add_concept("001");
    add(Cad{"REES", "001"}, Cad{"NSAL", "N"}, Empcp{0, 7, "N", 1200});
    add_line("001", march(2));
    add(Dnh{"01", march(3), "FE", "S"}, Dnh{"01", march(4), "DO", "N"}, Nrt{.apl_fst = "A", .apl_dmn = "A"});
    db.execute(Sql("UPDATE OSA SET IND_PLANILLA = 1, CNSEMPBP = 7"));
    set("Ntr:AgrupNSal", "NSAL");
    cover(march(2), march(4));
    const struct {
        const char* rule;
        const char* variable;  ///< of the basic concept, or for a holiday and a rest day of the concept of the row
        Lines rows;            ///< with the concept it names in the table
    } cases[] = {
        {"N", "Nrt:CptoRee", {"R 8 16", "R 8 16", "R 8 16", "1000 8 40", "1000 8 40", "1000 8 40"}},
        {"N", "Nrt:CptoReePlan", {"1000 8 16", "1000 8 16", "1000 8 16", "R 8 40", "R 8 40", "R 8 40"}},
        {"N", "Nrt:CptoFes", {"1000 8 16", "R 8 16", "1000 8 16", "1000 8 40", "R 8 40", "1000 8 40"}},
        {"N", "Nrt:CptoDom", {"1000 8 16", "1000 8 16", "R 8 16", "1000 8 40", "1000 8 40", "R 8 40"}},
        {"E", "Nrt:CptoRee", {"R 8 16"}},
    };
    for (const auto& [rule, variable, rows] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", rule, variable));
        set("Ntr:Tipodif", rule);
        empty<Cvr>();
        set_for("1000", variable, "R");
        EXPECT_THAT(paid(), IsEmpty());
        EXPECT_THAT(traced(),
                    HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro 1: {} no existe\n", variable)));

        add_concept("R");
        EXPECT_EQ(paid(), rows);
        db.execute(Sql("DELETE FROM CPT WHERE CONCEPTO = 'R'"));
    }
}

TEST_F(Replacements, PayHolidaysAndRestDaysOnlyWhenAskedAndByEachOnesCalendar) {
    hire({.empleado = "E2", .clase_vac = "V2"}, 2400);
    vsy.mnj_vacac = "E";
    add(Dnh{"V1", march(1), "DO", "N"}, Dnh{"V1", march(2), "FE", "S"});
    cover(march(1), march(3));
    cover(march(1), march(1), "E2");
    add_concept("FES");
    add_concept("DOM");
    set_for("1000", "Nrt:CptoFes", "FES");
    EXPECT_THAT(each(generate(ogen_tnr), &Nvn::empleado), ElementsAre("E1", "E2"));

    add(Nrt{.apl_fst = "A"});
    EXPECT_THAT(each(generate(ogen_tnr), &Nvn::concepto), ElementsAre("FES", "1000", "1000"));

    db.execute(Sql("UPDATE NRT SET APL_FST = '', APL_DMN = 'A'"));
    set_for("1000", "Nrt:CptoDom", "DOM");
    EXPECT_THAT(each(generate(ogen_tnr), &Nvn::concepto), ElementsAre("DOM", "1000", "1000"));

    // Marked in small letters, as payroll reads its other marks: the holiday and the Sunday went unpaid.
    db.execute(Sql("UPDATE NRT SET APL_FST = 'a', APL_DMN = 'a'"));
    EXPECT_THAT(each(generate(ogen_tnr), &Nvn::concepto), ElementsAre("DOM", "FES", "1000", "1000"))
        << "in small letters";
}

TEST_F(Replacements, CountFebruaryAsThirtyDaysOnTheCommercialCalendar) {
    cpr.f_ini = Date(2026, 2, 1);
    cpr.f_fin = Date(2026, 2, 28);
    const struct {
        const char* calendar;
        const char* asked;
        int last_day;
        std::size_t rows;
    } cases[] = {{"C", "S", 28, 30}, {"", "S", 28, 28}, {"C", "n", 28, 28}, {"C", "S", 27, 27}};
    for (const auto& [calendar, asked, last_day, rows] : cases) {
        nom.calendario = calendar;
        set_for("1000", "Nrt:SumaDiasFeb", asked);
        empty<Ree>();
        cover(cpr.f_ini, Date(2026, 2, last_day));
        EXPECT_EQ(paid().size(), rows) << calendar << asked << last_day;
    }
}

TEST_F(Replacements, FromTimeLinesPayTheHoursWorked) {
    set("Ntr:Tipodif", "E");
    add_concept("001");
    add_concept("005", 1.5);
    add_concept("OUT");
    add(Cad{"REES", "001"}, Cad{"REES", "005"}, Cad{"REES", "LOST"});
    add_line("001", march(10));
    add_line("005", march(12), "2");
    for (const char* unpaid : {"OUT", "LOST"}) add_line(unpaid, march(10));
    add_line("001", march(13));
    cover(march(10), march(12));
    EXPECT_THAT(paid(), ElementsAre("001 8 16", "005 8 24"));
    EXPECT_EQ(novelties().at(1).f_novedad, march(12));
    EXPECT_EQ(db.first<Ree>()->sal_mes, 2880);

    set("Ntr:ConPeriodo", "S");
    add_concept("R");
    set_for("1000", "Nrt:CptoRee", "R");
    EXPECT_THAT(paid(), ElementsAre("R 8 16"));

    set("Ntr:ConPeriodo", "N");
    set_for("1000", "Ntr:PorcSal", "20");
    db.execute(Sql("UPDATE REE SET OFICIO_R = '9999'"));
    pays("9999", 2880);
    EXPECT_THAT(paid(), ElementsAre("R 8 19.2"));
    pays("9999", 1);
    EXPECT_THAT(paid(), ElementsAre("R 8 16")) << "the percentage is of the higher rate";
}

/// Payroll's "ABC" is the time line that a grouping typed by hand names "abc": left out, its hours went unpaid. A
/// member that another program wrote longer than the column's four characters is read by its first four, as every
/// other read of the grouping takes it: SQLite left the line unpaid where PostgreSQL paid it.
TEST_F(Replacements, FromTimeLinesOfAConceptTheirGroupingNamesInSmallLettersPayTheHoursWorked) {
    set("Ntr:Tipodif", "E");
    add_concept("ABC");
    add_concept("ABCD");
    add(Cad{"REES", "abc"});
    add_line("ABC", march(10));
    add_line("ABCD", march(10));
    cover(march(10), march(10));
    EXPECT_THAT(paid(), ElementsAre("ABC 8 16"));

    db.execute(Sql("UPDATE CAD SET CONCEPTO = 'abcde' WHERE AGRUPACION = 'REES'"));
    EXPECT_THAT(paid(), ElementsAre("ABCD 8 16")) << "a member longer than its column";

    // Asked for in small letters, the time lines were left unread and the plain difference paid in their place.
    set("Ntr:Tipodif", "e");
    EXPECT_THAT(paid(), ElementsAre("ABCD 8 16")) << "the rule in small letters";

    // Another program may store a line's concept with a trailing blank, which counts for no engine.
    db.execute(Sql("UPDATE CAD SET CONCEPTO = 'abc' WHERE AGRUPACION = 'REES'"));
    db.execute(Sql("UPDATE PTLQ SET CONCEPTO = 'ABC ' WHERE CONCEPTO = 'ABC'"));
    EXPECT_THAT(paid(), ElementsAre("ABC 8 16")) << "a line with a trailing blank";

    // Only SQLite keeps a line's concept that another program wrote longer than its column; the time run pays it as
    // its first four characters.
    if (on_postgresql()) return;
    db.execute(Sql("UPDATE CAD SET CONCEPTO = 'ABCD' WHERE AGRUPACION = 'REES'"));
    db.execute(Sql("UPDATE PTLQ SET CONCEPTO = 'ABCDE' WHERE CONCEPTO = 'ABCD'"));
    EXPECT_THAT(paid(), ElementsAre("ABCD 8 16")) << "a line longer than its column";
}

/// A grouping of the time lines that does not exist, such as one typed in small letters, or that takes in no concept,
/// read no line: the hours worked on the post went unpaid without a word.
TEST_F(Replacements, FromTimeLinesOfAGroupingOfNoConceptAreNamedAndPayNothing) {
    set("Ntr:Tipodif", "E");
    add_concept("001");
    add(Cad{"REES", "001"}, Cad{"EMPT", ""});
    add_line("001", march(10));
    cover(march(10), march(10));
    for (const char* grouping : {"rees", "NOPE", "EMPT"}) {
        set("Ntr:AGRUPAREE", grouping);
        EXPECT_THAT(paid(), IsEmpty()) << grouping;
        EXPECT_THAT(traced(), HasSubstr(fmt::format(
                                  "NO PROCESADO - Empleado E1 registro 1: Ntr:AGRUPAREE {} no existe\n", grouping)));
    }
    set("Ntr:AGRUPAREE", "REES");
    EXPECT_THAT(paid(), ElementsAre("001 8 16"));
}

/// A line without its day could fall on any day of a replacement: passed over, its hours went unpaid without a word.
TEST_F(Replacements, FromTimeLinesNameOnceEachLineWithoutItsDayOrWithBadDataAndPayTheOthers) {
    go_unattended();
    set("Ntr:Tipodif", "E");
    add_concept("001");
    add(Cad{"REES", "001"});
    for (int day : {2, 3, 4, 5}) add_line("001", march(day));
    db.execute(Sql("UPDATE PTLQ SET F_NOVEDAD = NULL WHERE CNSPTLQ = 1"));
    db.execute(Sql("UPDATE PTLQ SET HORAS = 'NaN' WHERE CNSPTLQ = 3"));
    if (on_postgresql()) {
        db.execute(Sql("UPDATE PTLQ SET F_NOVEDAD = 'infinity' WHERE CNSPTLQ = 4"));
    } else {
        db.execute(Sql("UPDATE PTLQ SET F_NOVEDAD = '24/03/2026' WHERE CNSPTLQ = 4"));
    }
    // Two replacements that each could hold the lines.
    cover(march(1), march(3));
    cover(march(4), march(6));

    EXPECT_THAT(paid(), ElementsAre("001 8 16"));
    EXPECT_EQ(traced(),
              " ---Iniciando Ogen_tnr ----\n"
              "    Debug Nrt:Debug 0 Ntr:ConPeriodo N\n"
              "NO PROCESADO - Empleado E1 registro PTLQ 1: PTLQ:F_NOVEDAD sin fecha\n"
              "NO PROCESADO - Empleado E1 registro PTLQ 3: PTLQ:HORAS no es un numero\n"
              "NO PROCESADO - Empleado E1 registro PTLQ 4: PTLQ:F_NOVEDAD no es una fecha\n");
}

TEST_F(Replacements, OneLeftOutForBadDataPaysNoneOfItsDays) {
    // The second time line's concept holds bad data, after the first line was valued.
    set("Ntr:Tipodif", "E");
    add_concept("001");
    add_concept("005");
    add(Cad{"REES", "001"}, Cad{"REES", "005"});
    add_line("001", march(1));
    add_line("005", march(2));
    db.execute(Sql("UPDATE CPT SET FACTOR = 'NaN' WHERE CONCEPTO = '005'"));
    cover(march(1), march(3));
    EXPECT_THAT(paid(), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("Empleado E1 registro 1: CPT:FACTOR no es un numero"));
    if (on_postgresql()) return;

    // Day by day, the second day's calendar row holds bad data; the next employee looks that day up too.
    set("Ntr:Tipodif", "N");
    hire({.empleado = "E2"}, 2400);
    cover(march(1), march(3), "E2");
    db.execute(
        Sql("INSERT INTO DNH (CLASE, FECHA, TIPDIA, IND_FEST) VALUES ('01', '2026-03-02', 'OR' || char(0), 'N')"));
    EXPECT_THAT(paid(), IsEmpty());
    for (const char* employee : {"E1", "E2"})
        EXPECT_THAT(traced(), HasSubstr(fmt::format("Empleado {} registro", employee)));
}

/// Read as 0, a state typed as "x" would pay a finished replacement again, and a general office's percentage typed
/// as "20%" would pay its hours nothing without a word.
TEST_F(Replacements, AStateOrPercentageTypedAsNoNumberIsNamedAndPaysNoneOfTheReplacementsDays) {
    add_concept("001");
    add(Cad{"REES", "001"}, Osa{.oficio = "9999", .sal_mes = 2880});
    add_line("001", march(1));
    add_line("001", march(2));
    const struct {
        const char* reason;
        const char* by_state;
        const char* rule;
        const char* state;       ///< of the general office's replacement on the 1st; the other, on the 2nd, is "1"
        const char* percentage;  ///< that the general office pays of the higher rate
        Lines rows;
        const char* named = "";  ///< the text that leaves out the first replacement
    } cases[] = {
        {"a blank state is nothing paid yet", "S", "N", "", "", {"1000 8 16", "1000 8 16"}},
        {"a state in a letter", "S", "N", "x", "", {"1000 8 16"}, "REE:ESTADO"},
        {"a state with a letter", "S", "N", "1a", "", {"1000 8 16"}, "REE:ESTADO"},
        {"by date the state is not read", "N", "N", "x", "", {"1000 8 16", "1000 8 16"}},
        {"the general office's share of the hours", "N", "E", "", "20", {"001 8 19.2", "001 8 16"}},
        {"a blank percentage pays nothing", "N", "E", "", "", {"001 8 16"}},
        {"a percentage with its sign", "N", "E", "", "20%", {"001 8 16"}, "Ntr:PorcSal '20%'"},
        {"by the day the percentage is not read", "N", "N", "", "20%", {"1000 8 16", "1000 8 16"}},
    };
    for (const auto& [reason, by_state, rule, state, percentage, rows, named] : cases) {
        set("Nrt:estado", by_state);
        set("Ntr:Tipodif", rule);
        set_for("1000", "Ntr:PorcSal", percentage);
        empty<Ree>();
        add(Ree{11, "E1", march(1), "9999", march(1), 0, state}, Ree{12, "E1", march(2), "BOSS", march(2), 0, "1"});

        EXPECT_EQ(paid(), rows) << reason;
        expect_left_out_for_no_number("E1 registro 11", named, reason);
        EXPECT_EQ(glo.numero, std::ssize(rows)) << reason;
    }
}

TEST_F(Replacements, PayComplementAndDirectRowsOnceForEachEmployee) {
    cpr.f_fin = march(2);
    set("Nrt:ComplBas", "S");
    cover(march(1), march(1));
    cover(march(2), march(2));
    add_concept("F0", 0);
    add_concept("F2", 2);
    add(Cpt{.concepto = "DED", .tipo = "2"});
    add(Nre{0, "E1", march(1), "F0", 4, 0}, Nre{0, "E1", march(2), "F2", 4, 0}, Nre{0, "E1", march(2), "F2", 1, 7},
        Nre{0, "E1", march(3), "F2", 1, 7}, Nre{0, "E1", march(1), "DED", 1, 7}, Nre{0, "E0", march(1), "F2", 1, 7});
    EXPECT_THAT(paid(),
                ElementsAre("1000 0 16", "1000 0 16", "1000 8 80", "1000 8 80", "F0 4 40", "F2 4 80", "F2 1 7"));
}

/// A direct row of the period typed under a concept that does not exist, or under a code that names no one, would go
/// unpaid in every period without a word: each is named, also when no replacement is paid, and the others are paid.
TEST_F(Replacements, DirectRowsOfNoConceptOrOfNoOneAreNamed) {
    add_concept("F0", 0);
    add(Cpt{.concepto = "DED", .tipo = "2"});
    add(Nre{1, "E1", march(2), "F0", 4, 0}, Nre{2, "E1", march(2), "NONE", 4, 0}, Nre{3, "E1", march(2), "NONE", 0, 0},
        Nre{4, "E1", march(2), "DED", 1, 7}, Nre{5, "E0", march(2), "F0", 4, 0}, Nre{6, "E0", march(31), "F0", 4, 0});
    const struct {
        const char* reason;
        Date first;
        Lines rows;
        bool concept_named;
    } cases[] = {
        {"a replacement in the period", march(1), {"1000 8 16", "F0 4 40"}, true},
        {"none in the period", Date(2026, 2, 1), {}, false},
    };
    for (const auto& [reason, first, rows, concept_named] : cases) {
        empty<Ree>();
        cover(first, first);
        EXPECT_EQ(paid(), rows) << reason;
        const std::string trace = traced();
        EXPECT_EQ(trace.find("NO PROCESADO - Empleado E1 registro 2: NRE:CPT1 no existe\n") != std::string::npos,
                  concept_named)
            << reason;
        EXPECT_THAT(trace, HasSubstr("NO PROCESADO - Empleado E0 registro 5: NRE:EMPLEADO no existe\n")) << reason;
        for (const char* unnamed : {"registro 3", "registro 4", "registro 6"})
            EXPECT_THAT(trace, Not(HasSubstr(unnamed))) << reason;
    }
}

TEST_F(Replacements, DirectRowsArePaidOnEveryDayOfThePeriodWhateverFollowsTheDayWhereItIsStored) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps only the day";
    cover(march(1), march(1));
    add_concept("F0", 0);
    struct Case {
        const char* stored;
        bool paid;
    };
    for (const auto& [stored, is_paid] :
         {Case{"2026-03-01 00:00:00", true}, Case{"2026-03-30 00:00:00", true}, Case{"2026-03-30T08:30:00", true},
          Case{"2026-03-31 00:00:00", false}, Case{"2026-02-28 23:59:59", false}}) {
        empty<Nre>();
        add(Nre{0, "E1", march(2), "F0", 4, 0});
        db.execute(Sql("UPDATE NRE SET FECHA_N = ?", stored));
        const Lines rows = paid();
        EXPECT_EQ(std::ranges::count(rows, "F0 4 40"), is_paid ? 1 : 0) << stored;
    }
}

TEST_F(Replacements, TwoThatStartOnOneDayArePaidOnceEach) {
    // Each is paid once, not once for each of them; the day they share is paid once too.
    set("Ntr:Tipodif", "C");
    cover(march(2), march(2));
    cover(march(2), march(3));
    EXPECT_THAT(each(generate(ogen_tnr), &Nvn::f_novedad), ElementsAre(march(2), march(3)));
}

/// One employee covers one post on a day: two replacements of the employee that share days, the same one typed twice or
/// one prolonged by a new row, paid the difference on those days twice, and the hours of a time line twice. Each day
/// is paid by the replacement that began first, and the other is named.
TEST_F(Replacements, ThatShareDaysPayEachDayOnce) {
    add_concept("001");
    add(Cad{"REES", "001"});
    for (int day : {2, 3, 4}) add_line("001", march(day));
    const struct {
        const char* reason;
        const char* rule;
        std::vector<std::pair<int, int>> covered;  ///< first and last day of March of each replacement
        std::size_t rows;
        const char* named;  ///< none: no line
    } cases[] = {
        {"day by day, apart", "N", {{1, 2}, {3, 4}}, 4, nullptr},
        {"day by day, sharing the 3rd and 4th",
         "N",
         {{1, 4}, {3, 5}},
         5,
         "Empleado E1 registro 2: REE se cruza con el registro 1 del 03.03.2026 al 04.03.2026; esos dias se pagan "
         "una vez\n"},
        {"typed twice",
         "C",
         {{2, 3}, {2, 3}},
         2,
         "Empleado E1 registro 2: REE se cruza con el registro 1 del 02.03.2026 al 03.03.2026; esos dias se pagan "
         "una vez\n"},
        {"from time lines, apart", "E", {{1, 2}, {3, 4}}, 3, nullptr},
        {"from time lines, sharing the 3rd",
         "E",
         {{1, 3}, {3, 4}},
         3,
         "Empleado E1 registro 2: REE se cruza con el registro 1 del 03.03.2026 al 03.03.2026; esos dias se pagan "
         "una vez\n"},
    };
    for (const auto& [reason, rule, covered, rows, named] : cases) {
        SCOPED_TRACE(reason);
        set("Ntr:Tipodif", rule);
        empty<Ree>();
        for (Whole cnsree = 1; const auto& [first, last] : covered) {
            add(Ree{cnsree++, "E1", march(first), "BOSS", march(last)});
        }
        EXPECT_EQ(paid().size(), rows);
        if (named) {
            EXPECT_THAT(traced(), HasSubstr(named));
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("se cruza")));
        }
    }
}

TEST_F(Replacements, EachEmployeeIsPaidOnlyTheReplacementsSelectedForIt) {
    hire({.empleado = "E2"}, 2400);
    hire({.empleado = "AWAY", .clase_nom = "02"}, 2400);
    set("Nrt:estado", "S");
    add(Ree{0, "AWAY", march(1), "BOSS", march(1), 0, "1"}, Ree{0, "E0", march(1), "BOSS", march(1), 0, "1"});
    add(Ree{0, "E1", march(1), "BOSS", march(1), 0, "1"}, Ree{0, "E1", march(2), "BOSS", march(2), 0, "2"});
    add(Ree{0, "E2", march(2), "BOSS", march(3), 0, "1"}, Ree{0, "E2", march(9), "BOSS", march(9), 0, "3"});
    EXPECT_THAT(each(generate(ogen_tnr), &Nvn::empleado), ElementsAre("E1", "E2", "E2"));

    // From time lines the post's salary is stored back on each replacement paid, and on no other.
    set("Ntr:Tipodif", "E");
    add(Cad{"REES", "001"});
    generate(ogen_tnr);
    EXPECT_THAT(each(db.all<Ree>(), &Ree::sal_mes), ElementsAre(0, 0, 2880, 0, 2880, 0));
}

/// Without a salary of one's own there is no difference to pay, but the days covered are due: the employee is named,
/// once however many posts were covered, and the others are paid.
TEST_F(Replacements, AnEmployeeWithoutASalaryIsNamedOnceAndTheOthersArePaid) {
    hire({.empleado = "E2"}, 0);
    cover(march(1), march(1), "E2");
    cover(march(2), march(2), "E2");
    cover(march(3), march(3));
    EXPECT_EQ(paid(), Lines{"1000 8 16"});
    const std::string trace = traced();
    EXPECT_THAT(trace, HasSubstr("Empleado E2 sin salario definido\n"));
    EXPECT_EQ(trace.find("sin salario"), trace.rfind("sin salario"));
}

/// A salary in force never entered (NULL) or of nothing is no salary of one's own either: set against it, the whole of
/// the post's rate was paid as the difference day by day, and nothing on the time lines, without a word.
TEST_F(Replacements, AnEmployeeWhoseSalaryInForceIsNothingIsNamedAsOneWithoutASalary) {
    add_concept("001");
    add(Cad{"REES", "001"});
    hire({.empleado = "E2"}, 2400);
    cover(march(2), march(2), "E2");
    cover(march(3), march(3));
    add(Nre{0, "E2", march(2), "1000", 4, 0});
    const Sql salaries[] = {Sql("UPDATE HSL SET SALARIO = NULL WHERE EMPLEADO = 'E2'"),
                            Sql("UPDATE HSL SET SALARIO = 0 WHERE EMPLEADO = 'E2'")};
    for (const Sql& salary : salaries) {
        db.execute(salary);
        for (const char* rule : {"N", "C", "E"}) {
            SCOPED_TRACE(fmt::format("{} {}", salary.shown(), rule));
            set("Ntr:Tipodif", rule);
            empty<Ptlq>();
            for (const char* employee : {"E1", "E2"}) {
                add_line("001", march(std::string_view(employee) == "E1" ? 3 : 2));
                db.execute(Sql("UPDATE PTLQ SET EMPLEADO = ? WHERE EMPLEADO = 'E1' AND F_NOVEDAD < '2026-03-03'",
                               std::string(employee)));
            }
            EXPECT_THAT(each(generate(ogen_tnr), &Nvn::empleado), ElementsAre("E1"));
            EXPECT_THAT(traced(), HasSubstr("Empleado E2 sin salario definido\n"));
        }
    }
}

TEST_F(Replacements, DirectRowsOfAnEmployeeWithNoReplacementInThePeriodAreNamed) {
    add_concept("F0", 0);
    hire({.empleado = "E2"}, 2400);
    hire({.empleado = "NOPAY"}, 0);
    hire({.empleado = "AWAY", .clase_nom = "02"}, 2400);
    hire({.empleado = "GONE", .estado = "R"}, 2400);
    cover(march(1), march(1));
    cover(Date(2026, 2, 1), Date(2026, 2, 28), "E2");
    cover(march(1), march(1), "NOPAY");
    add(Nre{1, "E1", march(2), "F0", 4, 0}, Nre{2, "E2", march(2), "F0", 4, 0}, Nre{3, "E2", march(3), "F0", 0, 0},
        Nre{4, "NOPAY", march(2), "F0", 4, 0}, Nre{5, "AWAY", march(2), "F0", 4, 0},
        Nre{6, "GONE", march(2), "F0", 4, 0}, Nre{7, "E2", Date(2026, 2, 2), "F0", 4, 0});
    EXPECT_EQ(paid(), (Lines{"1000 8 16", "F0 4 40"}));
    const std::string trace = traced();
    EXPECT_THAT(trace, HasSubstr("NO PROCESADO - Empleado E2 registro 2: NRE:EMPLEADO sin reemplazo en el periodo\n"));
    // Nothing to pay, already named for its salary, of another payroll, retired, of another period.
    for (const char* unnamed : {"registro 1", "registro 3", "registro 4", "registro 5", "registro 6", "registro 7"})
        EXPECT_THAT(trace, Not(HasSubstr(unnamed))) << unnamed;
}

TEST(ReplacementDifference, WithoutAnOwnRateIsPaidAtThirtyPercent) {
    EXPECT_EQ(replacements::day_rate(replacements::DifferenceRule::percentage, {.own = 0, .post = 12}), 3.6);
}

TEST_F(Replacements, SayWhatKeepsThemFromBeingGenerated) {
    go_unattended();
    paid();
    EXPECT_EQ(traced(), "NO HAY reemplazos DISPONIBLES  Atencion\n");

    cover(march(1), march(1));
    tnm.hrs_dia = 0;
    EXPECT_THAT(paid(), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1"));

    db.execute(Sql("DROP TABLE OSA"));
    paid();
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(traced(), HasSubstr(" ERROR FILTRADO OSA SELECT * FROM OSA\n ERROR Error de base de datos OSA "));

    vsy.cpto_bas = "NONE";
    paid();
    EXPECT_THAT(traced(), HasSubstr("Concepto del basico no definido  !! Revise parametros\n"));
}

TEST_F(Replacements, AFailedStatementStopsTheRunAndNamesItsTable) {
    cover(march(1), march(1));
    db.execute(Sql("DROP TABLE NRE"));
    EXPECT_THAT(paid(), IsEmpty());
    EXPECT_EQ(outcome, Outcome::failed);
    ASSERT_THAT(prompts.stops, testing::SizeIs(1));
    EXPECT_THAT(prompts.stops[0], testing::StartsWith("Error de base de datos NRE "));
    EXPECT_THAT(
        prompts.stops[0],
        testing::EndsWith(" SELECT * FROM NRE WHERE FECHA_N >= '20260301' AND FECHA_N < '20260331' ORDER BY EMPLEADO"));
    EXPECT_EQ(prompts.clipboard,
              "SELECT * FROM NRE WHERE FECHA_N >= '20260301' AND FECHA_N < '20260331' ORDER BY EMPLEADO");
}

TEST_F(Replacements, DayClassesAreNotCarriedFromOneEmployeeToTheNext) {
    // Under vacation classes each employee's calendar is its own, though both look up the same date.
    hire({.empleado = "E2", .clase_vac = "V2"}, 2400);
    vsy.mnj_vacac = "E";
    add(Dnh{"V1", march(1), "DO", "N"});
    cover(march(1), march(1));
    cover(march(1), march(1), "E2");
    EXPECT_THAT(each(generate(ogen_tnr), &Nvn::empleado), ElementsAre("E2"));
}

}  // namespace
}  // namespace dezor

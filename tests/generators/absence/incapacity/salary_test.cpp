#include "generators/absence/incapacity/averages.h"
#include "incapacity_test.h"
#include "platform/dictionary/history.h"
#include "platform/dictionary/loans.h"
#include "platform/dictionary/savings.h"
#include "platform/dictionary/social_security.h"

namespace dezor::incapacity {
namespace {

/// Each case pays one day in full, so its value is eight times the hourly salary.
class IncapacitySalary : public IncapacityTest {
protected:
    static Inc on(std::string_view mode, Whole days = 0, std::string_view hours_grouping = "") {
        return {.porcent = 100, .sal_inc = mode, .agrup_cpt_v = "PAY", .agrup_cpt_h = hours_grouping, .n_dias = days};
    }

    void hire_on(Hsl hsl) {
        hsl.cnshsl = hire({.empleado = hsl.empleado, .cnshsl = 100 + db.count<Hsl>()}, 0).cnshsl;
        hsl.salario = 2'400'000;
        add(hsl);
    }

    /// December paid 720,000, January 1,440,000 and February 2,160,000, each for 120 hours and in a closed period.
    void add_history(std::string_view employee) {
        for (int month = 0; month <= 2; ++month) {
            add(Acu{0, employee, "MS", "01", "1000", Date(2026, month, 25), 120, 720'000.0 * (month + 1)});
        }
    }

    IncapacitySalary() {
        add(Cad{"PAY", "1000"});
        for (int month = 0; month <= 2; ++month) {
            const Date start(2026, month, 1);
            add(Cpr{.tipo_nom = "MS",
                    .clase_nom = "01",
                    .ano = std::to_string(start.year()),
                    .mes = std::to_string(start.month()),
                    .periodo = "1",
                    .f_ini = start,
                    .f_fin = start.month_end(),
                    .estado = "C",
                    .tipoperiodo = month == 0 ? "V" : ""});
        }
        add_history("E1");
    }

    const std::vector<Ine> day{ill(10, 10)};
    const std::vector<Ine> extended{really(-40, 0, ill(-20, 0, "2")), extension(10, 10, -20)};
};

TEST_F(IncapacitySalary, IsTheBasicOneWithWhatCountsTowardsIt) {
    hire_on({.empleado = "FLEX", .tpsalario = "F", .cnsempb = "B"});
    hire_on({.empleado = "PROF", .tpsalario = "M", .cnsemd = "D"});
    hire_on({.empleado = "USD", .ind_moneda = 1, .moneda = "USD", .moneda_ref = "TRM"});
    hire({.empleado = "BOSS", .fact_prest = 20, .org = {.rel_laboral = "INTEGRAL"}});
    hire({.empleado = "RISE", .f_ult_salar = march(5), .var_tra_03 = 1'234'550});
    add(Empc{0, "FLEX", "B", "1000", 240'000}, Empc{0, "FLEX", "B", "1001", 480'000},
        Empm{0, "D", "PROF", "1000", 1'680'000}, Emph{"D", "PROF", 0}, Ase{"E1", "COOP", "7", 120'000},
        Mndc{"USD", march(1), 2},
        Hsl{.cnshsl = 900, .empleado = "RISE", .f_aumento = Date(2025, 1, 1), .salario = 720'000});
    const Inc variable{.porcent = 100, .sal_inc = "P", .n_var_trab = 3};
    const std::vector in_february{ill(0, 0)};
    check({
        {"a grouping of flexible parts", "INC/Ine:AgrupEMPC=PAY", on("B"), day, {"INC 8 88000"}, "FLEX"},
        {"and all of them", "INC/Ine:AgrupEMPC=PAY; Inc:PagaFlex=S", on("B"), day, {"INC 8 112000"}, "FLEX"},
        {"subjects", "Inc:AgrupEMPMM=PAY", on("B"), day, {"INC 8 56000"}, "PROF"},
        {"an association", "Inc:Asociacion=COOP; Inc:ConceptoASE=7", on("B"), day, {"INC 8 84000"}},
        {"another currency", "INC/PorOtrMnd=S", on("B"), day, {"INC 8 160000"}, "USD"},
        {"benefits added", "INC/INE:Fact_Prest=S; INC/INE:INETpFact=F", on("B"), day, {"INC 8 96000"}, "BOSS"},
        {"taken off", "INC/INE:Fact_PrestIbc=I", on("B"), day, {"INC 8 64000"}, "BOSS"},
        {"grossed up", "INC/INE:Fact_Prest=S", on("B"), day, {"INC 8 100000"}, "BOSS"},
        {"of integral salaries only", "INC/INE:Fact_Prest=S", on("B"), day, {"INC 8 80000"}},
        {"today's salary", "", on("B"), in_february, {"INC 8 80000"}, "RISE"},
        {"or that of the time", "Inc:BasicoCaus=S", on("B"), in_february, {"INC 8 24000"}, "RISE"},
        {"held to the minimum", "Inc:BasicoCaus=S; Inc:CtrolMinimo=VSY", on("B"), in_february, {"INC 8 40000"}, "RISE"},
        {"or not",
         "Inc:BasicoCaus=S; Inc:CtrolMinimo=VSY; Inc:AjusteMin=D",
         on("B"),
         in_february,
         {"INC 8 24000"},
         "RISE"},
        {"a worked variable", "", variable, day, {"INC 8 41152"}, "RISE"},
        {"whose half hundred goes down", "Inc:RedondeaBase=C", variable, day, {"INC 8 41150"}, "RISE"},
        {"held to the basic", "INC/Inc:Comp_Basico=S", variable, day, {"INC 8 80000"}, "RISE"},
        {"that is missing", "", variable, day},
        {"or does not exist", "", {.porcent = 100, .sal_inc = "P", .n_var_trab = 11}, day, {}, "RISE"},
    });
    EXPECT_THAT(traced(), HasSubstr("Empleado RISE sin VARIABLE CALCULADA\n"));
    EXPECT_THAT(lines, IsEmpty());

    tnm.hors_por_mes = 100;
    check({{"a month of 240 hours", "INE:CtrolH_Mes=S", variable, day, {"INC 8 41152"}, "RISE"}});
}

/// A salary in a currency without a rate for the run cannot be valued: its episode waits, and the log says why.
TEST_F(IncapacitySalary, SkipAnEpisodeWhoseCurrencyCannotBeConverted) {
    hire_on({.empleado = "EUR", .ind_moneda = 1, .moneda = "EUR", .moneda_ref = "TRM"});
    check({{"no rate for the euro", "INC/PorOtrMnd=S", on("B"), day, {}, "EUR"}});
    EXPECT_THAT(traced(), HasSubstr("Para empleado EUR Salario por otra moneda CON INCOVENIENTES revise el debug \n"));
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_EQ(db.find<Ine>(1).value().salario, 0);
}

/// Valued at nothing, or held to the minimum, the episode would be paid for less than the teacher earns.
TEST_F(IncapacitySalary, SkipAnEpisodeValuedBySubjectsThatCannotBeFound) {
    hire_on({.empleado = "NONE", .tpsalario = "D"});
    hire_on({.empleado = "GONE", .tpsalario = "m", .cnsemd = "G"});
    const std::string groupings = "Inc:AgrupEMPMD=PAY; Inc:AgrupEMPMM=PAY";
    check({{"subjects that do not exist", groupings, on("B"), day, {}, "GONE"}});
    EXPECT_THAT(traced(), HasSubstr("Empleado GONE ASIGNATURAS NO ENCONTRADAS  G\n"));
    check({{"no subjects named", groupings, on("B"), day, {}, "NONE"}});
    EXPECT_THAT(traced(), HasSubstr("Empleado NONE sin ASIGNATURAS DEFINIDAS\n"));
    check({{"valued by its salary, not its subjects", "", on("B"), day, {"INC 8 80000"}, "NONE"}});
}

/// A grouping that takes in no concept values every subject at nothing: the episode was paid at nothing, or at the
/// minimum, without a word. It is named, and waits for the grouping to be set right.
TEST_F(IncapacitySalary, SkipAnEpisodeValuedBySubjectsOfAGroupingOfNoConcept) {
    hire_on({.empleado = "PROF", .tpsalario = "M", .cnsemd = "D"});
    add(Empm{0, "D", "PROF", "1000", 1'680'000}, Emph{"D", "PROF", 0}, Cad{"EMPT", ""});
    check({{"a grouping that does not exist", "Inc:AgrupEMPMM=NOPE", on("B"), day, {}, "PROF"}});
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado PROF registro 1: Inc:AgrupEMPMM NOPE no existe\n"));
    check({{"one of no concept", "Inc:AgrupEMPMM=EMPT", on("B"), day, {}, "PROF"}});
    EXPECT_THAT(traced(), HasSubstr("Inc:AgrupEMPMM EMPT no existe\n"));
    check({{"one that takes in the subjects", "Inc:AgrupEMPMM=PAY", on("B"), day, {"INC 8 56000"}, "PROF"}});
}

/// An association that does not exist, such as one typed in small letters, or that has no member under its concept,
/// looked like one of which the employee is no member: the episode went without the association's amount (80,000 for
/// 84,000) without a word. It is named, and waits; an employee who is no member of one that exists is paid without it.
TEST_F(IncapacitySalary, SkipAnEpisodeWithTheAmountOfAnAssociationThatDoesNotExist) {
    hire_on({.empleado = "OUT"});
    add(Ase{"E1", "COOP", "7", 120'000});
    check({{"no member", "Inc:Asociacion=COOP; Inc:ConceptoASE=7", on("B"), day, {"INC 8 80000"}, "OUT"}});
    const struct {
        const char* settings;
        const char* named;
    } cases[] = {
        {"Inc:Asociacion=coop; Inc:ConceptoASE=7", "Inc:Asociacion coop no existe"},
        {"Inc:Asociacion=COOP; Inc:ConceptoASE=8", "Inc:ConceptoASE 8 no existe en Inc:Asociacion COOP"},
    };
    for (const auto& [settings, named] : cases) {
        check({{named, settings, on("B"), day, {}, "OUT"}});
        EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado OUT registro 1: {}\n", named)));
    }
}

TEST_F(IncapacitySalary, IsAnAverageOfWhatWasPaid) {
    hire({.empleado = "NEW", .f_antiguedad = Date(2026, 1, 30)});
    add_history("NEW");
    add_history("HALF");
    const std::string named = "INC/INE:Agrup_Cpt_AC=PAY; ";
    check({
        {"I: the days before", "", on("I", 45), day, {"INC 8 80000"}},
        {"since joining", "", on("I", 45), day, {"INC 8 48000"}, "NEW"},
        {"up to last month's end", "IncPromMesAnt=S", on("I", 10), day, {"INC 8 216000"}},
        {"or the real start", "Inc:SalFReal=S", on("I", 30), {really(-30, 10, ill(10, 10))}, {"INC 8 48000"}},
        {"over the hours paid", "", on("I", 30, "PAY"), day, {"INC 8 144000"}},
        {"no days, the basic", "", on("I"), day, {"INC 8 80000"}},
        {"M: February is a whole month", "", on("M", 30), day, {"INC 8 72000"}},
        {"with no days too", "", on("M"), day, {"INC 8 72000"}},
        {"the same for half a day", "", on("M", 30), day, {"INC 4 72000"}, "HALF"},
        {"hours paid, scaled", "", on("M", 30, "PAY"), day, {"INC 4 144000"}, "HALF"},
        {"or not", "Inc:ApliJornada=C", on("M", 30, "PAY"), day, {"INC 4 72000"}, "HALF"},
        {"D: 59 days of regular periods", "", on("D", 90), day, {"INC 8 61017"}},
        {"which are 58 commercial ones", "Inc:CldProm=C", on("D", 90), day, {"INC 8 62069"}},
        {"or all periods", "INC/O_salproRevTodPrd=S", on("D", 90), day, {"INC 8 48000"}},
        {"an extension looks before its onset", "", on("M", 30), extended, {"INC 8 48000"}},
        {"no closed period, the basic", "Tns:IneFechReales=S", on("M", 30), extended, {"INC 8 80000"}},
        {"O: a commercial year", named, on("O"), day, {"INC 8 12000"}},
        {"a calendar year", named + "INC/Ine:TipCld=J", on("O"), day, {"INC 8 11836"}},
        {"X: stated days", named + "INC/Ine:promedioEG=S; INC/INE:Dias_Acu=30", on("X"), day, {"INC 8 72000"}},
        {"before the onset", named + "INC/INE:Dias_Acu=30; INC/Ine:MnjProrroga=S", on("O"), extended, {"INC 8 48000"}},
        {"to a closed period", named + "INC/INE:Dias_Acu=30; INC/Ine:UltPerCer=S", on("O"), day, {"INC 8 48000"}},
    });
}

/// Payroll pays under "B2" what a grouping typed by hand names "b2": the average left that pay out, and the episode
/// went at what was paid under the concepts left, or at the basic salary, without a word.
TEST_F(IncapacitySalary, IsAnAverageOfWhatWasPaidUnderAConceptItsGroupingNamesInSmallLetters) {
    add(Cad{"LOW", "b2"});
    for (int month = 0; month <= 2; ++month) {
        add(Acu{0, "HALF", "MS", "01", "B2", Date(2026, month, 25), 60, 360'000.0 * (month + 1)});
    }
    Inc by_month = on("M", 30);
    by_month.agrup_cpt_v = "LOW";
    Inc over_hours = on("M", 30, "LOW");
    over_hours.agrup_cpt_v = "LOW";
    check({
        {"February's 1,080,000 over 30 days", "", by_month, day, {"INC 4 36000"}, "HALF"},
        {"over its 60 hours, scaled", "", over_hours, day, {"INC 4 144000"}, "HALF"},
    });
}

/// A grouping that does not exist, such as one named in small letters, or that takes in no concept, found nothing:
/// the episode went without its flexible parts, or at the basic salary for want of an average, without a word. Named,
/// it waits for the grouping.
TEST_F(IncapacitySalary, SkipAnEpisodeValuedOverAGroupingOfNoConcept) {
    hire_on({.empleado = "FLEX", .tpsalario = "F", .cnsempb = "B"});
    add(Empc{0, "FLEX", "B", "1000", 240'000}, Cad{"EMPT", ""});
    for (const char* grouping : {"NOPE", "pay", "EMPT"}) {
        Inc by_month = on("M", 30);
        by_month.agrup_cpt_v = grouping;
        const struct {
            Case episode;
            const char* named;
        } cases[] = {
            {{"flexible parts", fmt::format("INC/Ine:AgrupEMPC={}", grouping), on("B"), day, {}, "FLEX"},
             "FLEX registro 1: Ine:AgrupEMPC"},
            {{"an average", "", by_month, day}, "E1 registro 1: INC:AGRUP_CPT_V"},
        };
        for (const auto& [episode, named] : cases) {
            check({episode});
            EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado {} {} no existe\n", named, grouping)))
                << episode.reason << " " << grouping;
        }
    }
}

/// The grouping of a concept's average that does not exist, such as one typed in small letters, or that takes in no
/// concept, found nothing paid: the episode went at the basic salary (80,000 for an average of 12,000), and the
/// adjustment up to an average paid nothing, without a word.
TEST_F(IncapacitySalary, SkipAnEpisodeAveragedOverAConceptsGroupingOfNoConcept) {
    add(Cad{"EMPT", ""});
    const Inc adjusted{.porcent = 60, .ajuste_b = "S"};
    for (const char* grouping : {"pay", "NOPE", "EMPT"}) {
        const std::string by_average = fmt::format(
            "AJUS/PagAjuDia=S; AJUS/TipAjuDia=A; AJUS/SalAjus=P; AJUS/INE:Agrup_Cpt_AC={}; AJUS/INE:Dias_Acu=30",
            grouping);
        check({
            {"the type's average", fmt::format("INC/INE:Agrup_Cpt_AC={}", grouping), on("O"), day},
            {"the adjustment's", by_average, adjusted, day},
        });
        EXPECT_THAT(traced(), HasSubstr(fmt::format(
                                  "NO PROCESADO - Empleado E1 registro 1: INE:Agrup_Cpt_AC {} no existe\n", grouping)));
    }
}

/// A type averaged by month typed by hand as "m" is averaged by month, but over the month before the episode began
/// rather than the one before the run: an episode begun in February went at January's pay (240,000 for 360,000).
TEST_F(IncapacitySalary, AveragedByMonthInSmallLettersTakeTheMonthBeforeTheRun) {
    const std::vector since_february{ill(-3, 1)};
    check({
        {"M: February, the month before the run", "", on("M", 30), since_february, {"INC 40 360000"}},
        {"a small m is the same", "", on("m", 30), since_february, {"INC 40 360000"}},
    });
}

/// The hours grouping only says what to divide by: one that finds no hours, for want of any concept too, leaves the
/// average over the type's days at the hours of a day, as one with no hours grouping or no hours paid is.
TEST_F(IncapacitySalary, IsAnAverageOverTheTypesDaysWhereItsHoursGroupingFindsNoHours) {
    add(Cad{"EMPT", ""});
    for (const char* grouping : {"NOPE", "pay", "EMPT"}) {
        check({
            {"I: the days before", "", on("I", 30, grouping), day, {"INC 8 72000"}},
            {"M: February is a whole month", "", on("M", 30, grouping), day, {"INC 8 72000"}},
        });
        EXPECT_THAT(traced(), Not(HasSubstr("no existe"))) << grouping;
    }
}

TEST_F(IncapacitySalary, AveragesOverTheWholeParameterGroupOfTheirConcept) {
    const Date end(2026, 2, 28);
    const auto group = [&](std::string_view settings, std::string_view calendario, Debug debug = {}) {
        configure(settings);
        Prs prs;
        generate([&](dezor::Run& run) { prs = prs_of(run, "INC", end, calendario, debug); });
        return prs;
    };
    const Prs defaults{.cptpag = "INC",
                       .tipo_sal = "B",
                       .f_fin = end,
                       .diaslrprm = 360,
                       .tipcld = "C",
                       .agrup_cpt_pry = "0",
                       .clasesal = "H",
                       .ext_aplic = "B",
                       .extf_fin = end,
                       .ext_fte = "A"};
    EXPECT_EQ(group("", "C"), defaults);

    Prs calendar_year = defaults;
    calendar_year.tipcld = "J";
    calendar_year.diaslrprm = 365;
    EXPECT_EQ(group("INC/INE:Dias_Acu=-5", "J"), calendar_year) << "the type's calendar, and no days stated";

    const Prs stated{.cptpag = "INC",
                     .tipo_sal = "V",
                     .agrup_cpt_ba = "PAY",
                     .f_fin = end,
                     .diaslrprm = 30,
                     .agrup_cpt_bh = "HRS",
                     .tipcld = "J",
                     .diaschgsal = 15,
                     .agrup_cpt_bsv = "BSV",
                     .diasbsv = 90,
                     .agrup_cpt_pry = "0",
                     .clasesal = "H",
                     .ext_agrup = "EXT",
                     .ext_aplic = "P",
                     .extf_fin = Date::from_number(46'000),
                     .ext_dias = 60,
                     .ext_fte = "F",
                     .ext_div = 2.5,
                     .debug = 1,
                     .tipo_prom = "PROM",
                     .fechabsv = 45'000};
    EXPECT_EQ(group("INC/INE:Tipo_Sal=VX; INC/INE:Agrup_Cpt_AC=PAY; INC/INE:Dias_Acu=30; INC/INE:Agrup_Cpt_BH=HRS;"
                    "INC/Ine:TipCld=J; INC/INE:Dias_Chg_Sal=15.9; INC/INE:Agrup_Cpt_BsV=BSV; INC/INE:DiasBsV=90;"
                    "INC/INE:Ext_Agrup=EXT; INC/INE:Ext_APlic=P; INC/INE:ExtF_fin=46000; INC/INE:Ext_dias=60;"
                    "INC/INE:Ext_Fte=F; INC/INE:Ext_Div=2.5; INC/INE:Tipo_Prom=PROM; INC/INE:FechaBsV=45000",
                    "C", Debug(trace, true)),
              stated)
        << "a letter is cut to one, and a count to whole days";
}

TEST_F(IncapacitySalary, IsTheContributionBase) {
    hire({.empleado = "NEW", .f_antiguedad = march(1)});
    hire({.empleado = "OLD"});
    add(Ser{"S0", "S"}, Ser{"S1", "S"}, Ser{"PE", "P"}, Ser{"RI", "R"}, Pss{.cod_nov_gen = "IGE", .cod_nov_r2 = "IRP"},
        Ese{"E1", "S1", "43"}, Ese{"E1", "RI", "43"}, Ese{"NEW", "S1", "43"}, Ese{"OLD", "S0", "44"},
        Ama{0, "43", "RI", march(-5), 300'000, 100}, Ama{0, "44", "S0", march(-5), 100'000, 100});
    for (const auto& [month, ibc] : {std::pair{-9, 200'000}, {-3, 400'000}, {1, 500'000}, {2, 900'000}, {3, 700'000}}) {
        add(Ama{0, "43", "S1", Date(2026, month, 20), static_cast<double>(ibc), 100});
    }
    const struct {
        const char* months;
        const char* reason;
        const char* row;
    } windows[] = {
        {"M", "the month before", "INC 8 72000"},
        {"V", "the month before, for a type on the base", "INC 8 72000"},
        {"S", "six months", "INC 8 48000"},
        {"A", "twelve months", "INC 8 40000"},
        {"C", "the month of the illness", "INC 8 56000"},
        {"Z", "no window is no base, never the window of the episode before", "INC 8 80000"},
    };
    for (const auto& [months, reason, row] : windows) {
        empty<Css>();
        add(Css{"S1", "AAA", "I", "EG", "C"}, Css{"S1", "IGE", "I", "EG", months}, Css{"RI", "IRP", "I", "EG", "M"});
        check({{reason, "", on("A"), day, {row}}});
    }

    const Inc accident{.porcent = 100, .sal_inc = "X", .origen = "R"};
    check({
        {"the risk service's case", "", {.porcent = 100, .sal_inc = "A", .origen = "R"}, day, {"INC 8 24000"}},
        {"no case for the origin", "", {.porcent = 100, .sal_inc = "A", .origen = "M"}, day, {"INC 8 80000"}},
        {"X: last month's", "", on("X"), day, {"INC 8 72000"}},
        {"last year's", "INC/Ine:promedioEG=A", on("X"), day, {"INC 8 40000"}},
        {"the month before the onset", "", on("X"), extended, {"INC 8 40000"}},
        {"the risk service's", "", accident, day, {"INC 8 24000"}},
        {"or always health", "Ine:SerFijo=S", accident, day, {"INC 8 72000"}},
        {"asked in small letters too", "Ine:SerFijo=s", accident, day, {"INC 8 72000"}},
        {"any health service will do", "", on("X"), day, {"INC 8 8000"}, "OLD"},
        {"a newcomer has none", "", on("X"), day, {"INC 8 80000"}, "NEW"},
        {"for the first days alone",
         "",
         {.porcent = 100, .dias_prim = 1, .sal_prim = "X", .porc_prim = 100},
         {ill(10, 11)},
         {"PRIM 8 72000", "INC 8 80000"}},
        {"additional days at no less than the basic",
         "INC/Ine:TopeDias=1; INC/Ine:CptAdc=ADIC; INC/Ine:TipSal=C",
         on("X"),
         {ill(10, 11)},
         {"INC 8 72000", "ADIC 8 80000"}},
        {"not affiliated", "", accident, day, {"INC 8 80000"}, "OLD"},
    });
    EXPECT_THAT(traced(), HasSubstr(" NO BUSCACASO emp:docto_ident  loc:servicio RI inc:origen R LOC:SERVSAL S1\n"));
}

/// The run's letters typed in small letters: "s" left out the flexible parts (88,000 for 112,000) and the real start
/// of the average (72,000 for 48,000); "c" and "d" scaled for part time an average and the hours where they were asked
/// not to (144,000 for 72,000, and 16 hours for 32).
TEST_F(IncapacitySalary, ReadTheRunsLettersInSmallLettersAsTheirCapitals) {
    hire_on({.empleado = "FLEX", .tpsalario = "F", .cnsempb = "B"});
    add(Empc{0, "FLEX", "B", "1000", 240'000}, Empc{0, "FLEX", "B", "1001", 480'000});
    add_history("HALF");
    check({
        {"all flexible parts", "INC/Ine:AgrupEMPC=PAY; Inc:PagaFlex=s", on("B"), day, {"INC 8 112000"}, "FLEX"},
        {"the real start", "Inc:SalFReal=s", on("I", 30), {really(-30, 10, ill(10, 10))}, {"INC 8 48000"}},
        {"an average not scaled", "Inc:ApliJornada=c", on("M", 30, "PAY"), day, {"INC 4 72000"}, "HALF"},
        {"whole days", "Inc:ApliJornada=d", {.porcent = 50}, {ill(1, 4)}, {"INC 32 160000"}, "HALF"},
        {"a calendar year", "INC/INE:Agrup_Cpt_AC=PAY; INc:Calendario=j", on("O"), day, {"INC 8 11836"}},
        {"or the concept's", "INC/INE:Agrup_Cpt_AC=PAY; INC/Ine:TipCld=j", on("O"), day, {"INC 8 11836"}},
    });
}

/// A case whose months another program typed in small letters set no window: the episode went at the basic salary,
/// 80,000 for the day, in place of its contribution base (72,000 of the month before, 40,000 of the year), without a
/// word.
TEST_F(IncapacitySalary, IsTheContributionBaseOfTheMonthsItsCaseNamesInSmallLetters) {
    add(Ser{"S1", "S"}, Pss{.cod_nov_gen = "IGE"}, Ese{"E1", "S1", "43"});
    for (const auto& [month, ibc] : {std::pair{-9, 200'000}, {-3, 400'000}, {1, 500'000}, {2, 900'000}, {3, 700'000}}) {
        add(Ama{0, "43", "S1", Date(2026, month, 20), static_cast<double>(ibc), 100});
    }
    const struct {
        const char* months;
        const char* row;
    } windows[] = {
        {"m", "INC 8 72000"}, {"v", "INC 8 72000"}, {"s", "INC 8 48000"}, {"a", "INC 8 40000"}, {"c", "INC 8 56000"}};
    for (const auto& [months, row] : windows) {
        empty<Css>();
        add(Css{"S1", "IGE", "I", "EG", months});
        check({{months, "", on("A"), day, {row}}});
    }
}

/// A salary that is taken from the real dates had none to take it from when the episode holds none: its base or average
/// was taken before no day, and it was paid at the basic salary without a word.
TEST_F(IncapacitySalary, SkipAnEpisodeValuedFromRealDatesThatItHasNot) {
    add(Ser{"S1", "S"}, Pss{.cod_nov_gen = "IGE"}, Ese{"E1", "S1", "43"}, Css{"S1", "IGE", "I", "EG", "M"},
        Ama{0, "43", "S1", Date(2026, 2, 20), 900'000, 100});
    const std::string real = "Tns:IneFechReales=S; INC/INE:Agrup_Cpt_AC=PAY; INC/INE:Dias_Acu=30";
    const std::vector<Ine> dated{really(10, 10, ill(10, 10))};
    const std::vector<Ine> extended_undated{ill(-20, 0, "2"), extension(10, 10, -20)};
    const struct {
        const char* reason;
        std::string settings;
        Inc type;
        const char* row;  ///< with its real dates; without, none
        Whole registro = 1;
    } cases[] = {
        {"the base of the month before", real, on("A"), "INC 8 72000"},
        {"the base of the month itself", real, on("X"), "INC 8 72000"},
        {"an average of the library", real, on("O"), "INC 8 72000"},
        {"the days before", "Inc:SalFReal=S", on("I", 30), "INC 8 72000"},
        {"the closed periods before", "Inc:SalFReal=S", on("D", 60), "INC 8 61017"},
        {"those before the episode extended", real, on("M", 30), "INC 8 48000", 2},
    };
    for (const auto& [reason, settings, type, row, registro] : cases) {
        const bool of_extension = registro == 2;
        std::vector<Ine> episodes = of_extension ? extended_undated : dated;
        if (of_extension) episodes[0] = really(-20, 0, episodes[0]);
        check({{reason, settings, type, episodes, {row}}});
        episodes[0].finir = episodes[0].ffinr = Date();
        check({{reason, settings, type, episodes}});
        EXPECT_THAT(traced(),
                    HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro {}: INE:FINIR sin fecha\n", registro)))
            << reason;
    }
}

/// An average of the library that ends at the episode extended, or at the closed period of a day the concept names,
/// takes nothing from the episode's own real dates, and is paid without them.
TEST_F(IncapacitySalary, AverageWithoutTheRealDatesThatItDoesNotTake) {
    const std::string real = "Tns:IneFechReales=S; INC/INE:Agrup_Cpt_AC=PAY; INC/INE:Dias_Acu=30";
    const struct {
        const char* reason;
        std::string settings;
        std::vector<Ine> episodes;
        const char* row;
    } cases[] = {
        {"up to the episode extended",
         real + "; INC/Ine:MnjProrroga=S",
         {really(-20, 0, ill(-20, 0, "2")), extension(10, 10, -20)},
         "INC 8 48000"},
        {"up to the closed period of the first day", real + "; INC/Ine:UltPerCer=I", {ill(10, 10)}, "INC 8 72000"},
        {"or of the day before", real + "; INC/Ine:UltPerCer=P", {extension(10, 10, -20)}, "INC 8 48000"},
    };
    for (const auto& [reason, settings, episodes, row] : cases) {
        check({{reason, settings, on("O"), episodes, {row}}});
        EXPECT_THAT(traced(), Not(HasSubstr("INE:FINIR sin fecha"))) << reason;
    }
}

/// A base or its hours reported below nothing netted the month's base down, or its hours up, and the episode was paid
/// at a fraction or a multiple of it, or at the basic salary, without a word.
TEST_F(IncapacitySalary, SkipAnEpisodeWhoseContributionBaseIsBelowNothing) {
    add(Ser{"S1", "S"}, Pss{.cod_nov_gen = "IGE"}, Ese{"E1", "S1", "43"}, Css{"S1", "IGE", "I", "EG", "M"});
    const struct {
        Ama correction;
        const char* why;
    } reports[] = {
        {{0, "43", "S1", Date(2026, 2, 25), -450'000, 50}, "AMA:IBC es negativo"},
        {{0, "43", "S1", Date(2026, 2, 25), 0, -50}, "AMA:HORAS es negativo"},
    };
    for (const auto& [correction, why] : reports) {
        empty<Ama>();
        add(Ama{0, "43", "S1", Date(2026, 2, 20), 900'000, 100}, correction);
        check({{why, "", on("A"), day}});
        EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro 1: {}\n", why)));
    }
    empty<Ama>();
    add(Ama{0, "43", "S1", Date(2026, 2, 20), 900'000, 100}, Ama{0, "43", "S1", Date(2026, 2, 25), 0, 50});
    check({{"a report of hours alone is sound", "", on("A"), day, {"INC 8 48000"}}});
}

/// An average over days below nothing can only be a stored fault: before the episode it was taken over no day, and the
/// episode went at the basic salary; over closed periods it took one month, whatever the months typed. It is left out
/// with a line instead, as it is where it averages over the closed month before, whose days it would divide by.
TEST_F(IncapacitySalary, LeaveOutAnEpisodeAveragedOverDaysBelowNothing) {
    const std::pair<const char*, Inc> averages[] = {
        {"the days before", on("I", -10)},
        {"the closed periods before", on("D", -60)},
        {"the closed month before", on("M", -30)},
    };
    for (const auto& [reason, type] : averages) {
        check({{reason, "IncPromMesAnt=S", type, day}});
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 1: INC:N_DIAS es negativo\n")) << reason;
    }
    check({{"the basic", "", on("B", -10), day, {"INC 8 80000"}}});
}

}  // namespace
}  // namespace dezor::incapacity

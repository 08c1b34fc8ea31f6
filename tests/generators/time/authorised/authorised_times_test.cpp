#include "generators/time/authorised/authorised_times.h"

#include "platform/dictionary/calendars.h"
#include "platform/dictionary/times.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Lines = std::vector<std::string>;

Date march(int day) {
    return {2026, 3, day};
}

/// A salary of 2,400 is 10 an hour. The concept EXT pays time and a half; MAT is a basic subject and ART is not.
class AuthorisedTimes : public PayrollTest {
protected:
    AuthorisedTimes() {
        add_concept("ORD", 0);
        add_concept("EXT", 1.5);
        add_concept("MAT");
        add_concept("ART");
        add(Hcp{.horario = "H", .clase_dia = "OR", .concepto = "ORD", .grupocptos = "ORDINARIO"},
            Hcp{.horario = "H", .clase_dia = "OR", .concepto = "EXT", .grupocptos = "recargo"});
    }

    struct Salary {
        Date since;
        double amount;  ///< by subject: that of MAT, with half as much for ART
        const char* kind = "N";
    };

    /// Makes E1 the only employee, with these salaries, of which the last is the current one.
    void employ(const std::vector<Salary>& salaries, const char* ind_p_liq = "1") {
        empty<Emp, Hsl, Emph, Empm>();
        for (int number = 0; const auto& [since, amount, kind] : salaries) {
            const std::string link = std::to_string(++number);
            add(Hsl{.empleado = "E1", .f_aumento = since, .salario = amount, .tpsalario = kind, .cnsemd = link},
                Emph{link, "E1"}, Empm{0, link, "E1", "MAT", amount, "1"}, Empm{0, link, "E1", "ART", amount / 2});
        }
        hire({.empleado = "E1", .f_ult_salar = salaries.back().since, .ind_p_liq = ind_p_liq, .org = {.dpto = "OWN"}},
             0);
    }

    void work(std::string_view concepto, Date day, double hours, Ptlq line = {}) {
        if (line.empleado.blank()) line.empleado = "E1";
        if (line.mes.blank()) line.mes = "03";
        line.ano = "2026";
        line.periodo = "1";
        line.concepto = concepto;
        line.f_novedad.date = day;
        line.horas_aut = hours;
        line.horario = "H";
        line.clase_dia = "OR";
        add(line);
    }

    /// A window that ends on `window_end`, valued at these salaries, writes these rows.
    struct AcrossRaises {
        const char* reason;
        std::vector<Salary> salaries;
        Date window_end;
        Lines rows;
    };

    void expect_rows(std::span<const AcrossRaises> cases) {
        for (const auto& [reason, salaries, window_end, rows] : cases) {
            cpr.f_hasta = window_end;
            employ(salaries);
            EXPECT_EQ(amounts(generate(ogen_ptlq)), rows) << reason;
        }
    }

    const Date long_ago{2020, 1, 1};
};

TEST_F(AuthorisedTimes, ValueEachLineAtTheSalaryOfItsStretch) {
    work("ORD", march(1), 1);
    work("ORD", march(9), 10);
    work("ORD", march(10), 100);
    work("ORD", march(30), 1000);
    const struct {
        const char* reason;
        std::vector<Salary> salaries;
        double value;
        const char* mark = "1";
    } cases[] = {
        {"one raise", {{long_ago, 2400}, {march(10), 4800}}, 110 + 22'000},
        {"without the mark the current salary pays all", {{long_ago, 2400}, {march(10), 4800}}, 22'220, ""},
        {"no day is lost to several raises",
         {{long_ago, 2400}, {march(5), 4800}, {march(10), 7200}},
         10 + 200 + 33'000},
        {"a raise on the first day", {{long_ago, 2400}, {march(1), 4800}}, 22'220},
        {"raises after the window", {{long_ago, 2400}, {march(31), 4800}, {Date(2026, 5, 1), 7200}}, 11'110},
        {"a raise corrected the same day", {{long_ago, 2400}, {march(10), 99}, {march(10), 4800}}, 110 + 22'000},
    };
    for (const auto& [reason, salaries, value, mark] : cases) {
        employ(salaries, mark);
        EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre(fmt::format("ORD 1111 {}", value))) << reason;
    }
    // Stored by another program with a time after its day, the mistaken salary is still of that day, and the one
    // entered after it corrects it: taken for the later, it valued the raise's 1,100 hours at 99 rather than 4,800.
    employ({{long_ago, 2400}, {march(10), 99}, {march(10), 4800}});
    db.execute(Sql("UPDATE HSL SET F_AUMENTO = '2026-03-10 08:00:00' WHERE SALARIO = 99"));
    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("ORD 1111 22110"));
}

TEST_F(AuthorisedTimes, SayWhyANoveltyCouldNotBeWritten) {
    employ({{long_ago, 2400}});
    work("ORD", march(1), 1);
    refuse_writes_to(Nvn::table());
    EXPECT_THAT(generate(ogen_ptlq), IsEmpty());
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre(testing::AllOf(testing::StartsWith("Error de base de datos ADD(NVN): "),
                                                          HasSubstr("refused"))));
}

TEST_F(AuthorisedTimes, SalaryStretchesComeFromTheHistoryARaiseOnTheLastDayIncluded) {
    employ({{long_ago, 2400}, {march(30), 4800}});
    work("ORD", march(1), 1);
    work("ORD", march(29), 10);
    work("ORD", march(30), 100);

    // 11 hours at 10 before the raise, 100 at 20 on its day; taken from the last change alone, all would be at 20.
    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("ORD 111 2110"));
}

TEST_F(AuthorisedTimes, PayEachKindOfSalaryInItsOwnWay) {
    work("ORD", march(2), 8);
    work("EXT", march(20), 2, {.manual = "2"});
    const struct {
        const char* reason;
        std::vector<Salary> salaries;
        const char* basic_concept;
        const char* basic_hours;
        Lines rows;
    } cases[] = {
        {"plain", {{long_ago, 2400}}, "", "", {"EXT 2 30", "ORD 8 80"}},
        {"a basic concept takes every line, at its own factor", {{long_ago, 2400}}, "EXT", "", {"EXT 10 150"}},
        {"only surcharges go on top of basic time", {{long_ago, 2400}}, "BAS", "100", {"BAS 100 1000", "EXT 2 30"}},
        {"flexible: no lines", {{long_ago, 2400, "F"}}, "", "", {}},
        {"flexible: basic time at the plain rate", {{long_ago, 4800, "F"}}, "BAS", "100", {"BAS 100 2000"}},
        {"a kind of no known letter: basic time at the plain rate, and no lines",
         {{long_ago, 4800, "X"}},
         "BAS",
         "100",
         {"BAS 100 2000"}},
        {"a kind of no known letter without basic time", {{long_ago, 4800, "X"}}, "", "", {}},
        {"monthly subjects cover the ordinary hours",
         {{long_ago, 2400, "M"}},
         "",
         "",
         {"ART 240 1200", "EXT 2 30", "MAT 240 2400"}},
        {"monthly subjects with basic time", {{long_ago, 2400, "m"}}, "BAS", "120", {"ART 120 600", "MAT 120 1200"}},
        {"hourly subjects; a manual line pays the basic one",
         {{long_ago, 10, "D"}},
         "",
         "",
         {"ART 8 40", "MAT 10 100"}},
        {"hourly subjects are never split",
         {{long_ago, 4, "D"}, {march(11), 10, "D"}},
         "",
         "",
         {"ART 8 40", "MAT 10 100"}},
    };
    for (const auto& [reason, salaries, basic_concept, basic_hours, rows] : cases) {
        employ(salaries);
        set_for("1000", "HCP:BasCptADC", basic_concept);
        set_for("1000", "HCP:GenHorasbasico", basic_hours);
        EXPECT_EQ(amounts(generate(ogen_ptlq)), rows) << reason;
    }
}

/// A salary with no hourly rate of its own pays no time line, and its lines went unpaid in every period without a word:
/// each that a plain salary would pay is named, beside basic time only its surcharges.
TEST_F(AuthorisedTimes, NameTheLinesOfASalaryThatHasNoHourlyRate) {
    work("ORD", march(2), 8);
    work("EXT", march(20), 2);
    const struct {
        const char* kind;
        const char* basic_hours;
        Lines named;
    } cases[] = {
        {"F", "", {"PTLQ 2: HSL:TPSALARIO F sin valor por hora", "PTLQ 1: HSL:TPSALARIO F sin valor por hora"}},
        {"X", "100", {"PTLQ 2: HSL:TPSALARIO X sin valor por hora"}},
        {"", "", {"PTLQ 2: HSL:TPSALARIO en blanco", "PTLQ 1: HSL:TPSALARIO en blanco"}},
    };
    for (const auto& [kind, basic_hours, named] : cases) {
        employ({{long_ago, 2400, kind}});
        set_for("1000", "HCP:BasCptADC", "BAS");
        set_for("1000", "HCP:GenHorasbasico", basic_hours);
        trace.clear();
        const Lines rows = amounts(generate(ogen_ptlq));
        EXPECT_EQ(rows, *basic_hours ? Lines{"BAS 100 1000"} : Lines{}) << kind;
        Lines traced_lines;
        const std::string all = traced();
        for (const std::string_view line : split(all, '\n')) {
            if (line.starts_with("NO PROCESADO")) traced_lines.emplace_back(line.substr(line.find("PTLQ")));
        }
        EXPECT_EQ(traced_lines, named) << kind;
    }
}

TEST_F(AuthorisedTimes, BasicTimeTypedAsNoNumberIsNamedAndStopsTheWholeRun) {
    // The basic time decides how every employee is paid: read as none, all of them would be paid by their lines.
    employ({{long_ago, 2400}});
    work("ORD", march(2), 8);
    work("EXT", march(20), 2);
    set_for("1000", "HCP:BasCptADC", "BAS");
    const struct {
        const char* basic_hours;
        Lines rows;
        Outcome outcome;
        std::vector<std::string> stops;
    } cases[] = {
        {"100", {"BAS 100 1000", "EXT 2 30"}, Outcome::done, {}},
        {"ocho horas", {}, Outcome::failed, {"HCP:GenHorasbasico 'ocho horas' no es un numero"}},
        {"", {"BAS 10 100"}, Outcome::done, {}},  // no basic time: the basic concept takes every line
    };
    for (const auto& [basic_hours, rows, run_outcome, stops] : cases) {
        SCOPED_TRACE(basic_hours);
        set_for("1000", "HCP:GenHorasbasico", basic_hours);
        EXPECT_EQ(amounts(generate(ogen_ptlq)), rows);
        EXPECT_EQ(outcome, run_outcome);
        EXPECT_EQ(prompts.stops, stops);
    }
}

TEST_F(AuthorisedTimes, ARaiseAfterTheWindowLeavesTheBasicHoursAlone) {
    employ({{long_ago, 2400}, {Date(2026, 4, 5), 4800}});
    work("EXT", march(2), 2);
    set_for("1000", "HCP:BasCptADC", "BAS");
    set_for("1000", "HCP:GenHorasbasico", "100");

    // The 100 basic hours and the surcharge at the salary of March, 10 an hour, as for one whose raise is not yet due.
    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("BAS 100 1000", "EXT 2 30"));
}

TEST_F(AuthorisedTimes, OneHiredInsideTheWindowEarnsFromTheFirstDayOfHisSalary) {
    work("EXT", march(25), 2);
    const struct {
        const char* reason;
        Salary salary;
        double basic_hours;
        Lines rows;
    } cases[] = {
        // The 10 days from the 21st to the 30th are 80 of the window's 240 hours, at MAT's amount / 240 an hour.
        {"monthly subjects", {march(21), 2400, "M"}, 0, {"ART 80 400", "EXT 2 30", "MAT 80 800"}},
        // A third of the window, so a third of the basic hours.
        {"basic hours", {march(21), 2400}, 100, {"BAS 33.33 333.33", "EXT 2 30"}},
        {"monthly subjects with basic hours", {march(21), 2400, "M"}, 120, {"ART 40 200", "MAT 40 400"}},
        {"hired on the window's first day", {march(1), 2400, "M"}, 0, {"ART 240 1200", "EXT 2 30", "MAT 240 2400"}},
        // As a raise on the last day splits the window, a hire on that day earns that day's hours.
        {"hired on the window's last day", {march(30), 2400, "M"}, 0, {"ART 8 40", "EXT 2 30", "MAT 8 80"}},
    };
    for (const auto& [reason, salary, basic_hours, rows] : cases) {
        set_for("1000", "HCP:BasCptADC", basic_hours > 0 ? "BAS" : "");
        set_for("1000", "HCP:GenHorasbasico", basic_hours > 0 ? fmt::format("{}", basic_hours) : "");
        employ({salary});
        EXPECT_EQ(amounts(generate(ogen_ptlq)), rows) << reason;
    }
}

TEST_F(AuthorisedTimes, PlainSalariesPayTheirBasicHoursOnceAcrossARaise) {
    work("EXT", march(20), 2);
    set_for("1000", "HCP:BasCptADC", "BAS");
    set_for("1000", "HCP:GenHorasbasico", "100");
    // Each stretch pays its part of the 100 hours, by its share of the window's hours, at its own rate; the
    // surcharge goes on top at the rate of its day.
    const AcrossRaises cases[] = {
        // 80 of 240 hours before the raise: 33.33 at 10 and 66.67 at 20.
        {"one raise", {{long_ago, 2400}, {march(11), 4800}}, march(30), {"BAS 100 1666.67", "EXT 2 60"}},
        // 40, 120 and 80 of 240 hours: 16.67 at 10, 50 at 15 and 33.33 at 20.
        {"two raises",
         {{long_ago, 2400}, {march(6), 3600}, {march(21), 4800}},
         march(30),
         {"BAS 100 1583.33", "EXT 2 45"}},
        // 232 of 240 hours before it: 96.67 at 10 and 3.33 at 20.
        {"a raise on the last day", {{long_ago, 2400}, {march(30), 4800}}, march(30), {"BAS 100 1033.33", "EXT 2 30"}},
        // The 31st is a day of the window like any other: 120 and 128 of its 248 hours.
        {"a window that ends on the 31st",
         {{long_ago, 2400}, {march(16), 4800}},
         march(31),
         {"BAS 100 1516.13", "EXT 2 60"}},
    };
    expect_rows(cases);
}

TEST_F(AuthorisedTimes, MonthlySubjectsPayTheirBasicHoursOnceAcrossARaise) {
    work("ORD", march(2), 8);
    set_for("1000", "HCP:BasCptADC", "BAS");
    set_for("1000", "HCP:GenHorasbasico", "120");
    // Each stretch pays its part of the 120 hours, by its share of the window's hours, at MAT's amount / 240 an hour.
    const AcrossRaises cases[] = {
        // 80 of 240 hours before the raise: 40 at 2,400 and 80 at 4,800.
        {"one raise", {{long_ago, 2400, "M"}, {march(11), 4800, "M"}}, march(30), {"ART 120 1000", "MAT 120 2000"}},
        {"a raise on the first day pays all at the new amounts",
         {{long_ago, 2400, "M"}, {march(1), 4800, "M"}},
         march(30),
         {"ART 120 1200", "MAT 120 2400"}},
        // 232 of 240 hours before it: 116 at 2,400 and 4 at 4,800.
        {"a raise on the last day",
         {{long_ago, 2400, "M"}, {march(30), 4800, "M"}},
         march(30),
         {"ART 120 620", "MAT 120 1240"}},
        // 40, 120 and 80 of 240 hours: 20 at 2,400, 60 at 3,600 and 40 at 4,800.
        {"two raises",
         {{long_ago, 2400, "M"}, {march(6), 3600, "M"}, {march(21), 4800, "M"}},
         march(30),
         {"ART 120 950", "MAT 120 1900"}},
        // 120 hours each side, since the 31st earns nothing: 60 at 2,400 and 60 at 4,800.
        {"a window that ends on the 31st",
         {{long_ago, 2400, "M"}, {march(16), 4800, "M"}},
         march(31),
         {"ART 120 900", "MAT 120 1800"}},
    };
    expect_rows(cases);
}

TEST_F(AuthorisedTimes, MonthlySubjectsPayThePeriodsHoursAcrossARaiseWhateverTheWindowsLength) {
    work("ORD", march(2), 8);  // ordinary hours, which the monthly amounts pay
    const Date february_first{2026, 2, 1};
    const struct {
        const char* reason;
        std::vector<Salary> salaries;
        Date window_start;
        Date window_end;
        Lines rows;
    } cases[] = {
        {"february without a raise",
         {{long_ago, 2400, "M"}},
         february_first,
         Date(2026, 2, 28),
         {"ART 240 1200", "MAT 240 2400"}},
        // 112 of February's 224 hours each side: 120 of the period's 240 at 2,400 and 120 at 4,800.
        {"february with a raise",
         {{long_ago, 2400, "M"}, {Date(2026, 2, 15), 4800, "M"}},
         february_first,
         Date(2026, 2, 28),
         {"ART 240 1800", "MAT 240 3600"}},
        // 32 and 240 of the window's 272 hours: 28.24 at 2,400 and 211.76 at 4,800.
        {"a window into the month before, with a raise on the 1st",
         {{long_ago, 2400, "M"}, {march(1), 4800, "M"}},
         Date(2026, 2, 25),
         march(30),
         {"ART 240 2258.82", "MAT 240 4517.65"}},
    };
    for (const auto& [reason, salaries, window_start, window_end, rows] : cases) {
        cpr.f_desde = window_start;
        cpr.f_hasta = window_end;
        employ(salaries);
        EXPECT_EQ(amounts(generate(ogen_ptlq)), rows) << reason;
    }
}

TEST_F(AuthorisedTimes, MonthlySubjectsEarnNothingForThe31st) {
    cpr.f_hasta = march(31);
    employ({{long_ago, 2400, "M"}, {march(16), 4800, "M"}});
    work("EXT", march(31), 2);

    const std::vector<Nvn> rows = generate(ogen_ptlq);

    EXPECT_THAT(amounts(rows), ElementsAre("ART 240 1800", "EXT 2 60", "MAT 240 3600"));
    EXPECT_THAT(each(rows, &Nvn::operacion), ElementsAre("", "4", ""));
}

TEST_F(AuthorisedTimes, CountOnlyAuthorisedHoursOfTheWindowAndCarryWildcardsByDay) {
    employ({{long_ago, 2400}, {march(10), 4800}});
    add(Cad{"COM", "WILD"});
    set("Kvtx:AgrComodines", "COM");
    work("ORD", march(31), 1);
    work("ORD", Date(2026, 2, 28), 10);
    work("ORD", Date(2026, 4, 1), 100);
    work("ORD", march(5), -3);
    work("ORD", march(5), 1000, {.mes = "04"});
    work("WILD", march(2), 4);
    work("WILD", march(31), 5);

    const std::vector<Nvn> rows = generate(ogen_ptlq);

    EXPECT_THAT(amounts(rows), ElementsAre("ORD 1 20", "WILD 4 0", "WILD 5 0"));
    EXPECT_THAT(each(rows, &Nvn::f_p_liq), ElementsAre(march(30), march(2), march(31)));
    EXPECT_THAT(traced(), HasSubstr(" PTLQ:empleado E1 PTLQ:CONCEPTO WILD No encontrado \n"));
}

/// Payroll's "WILD" is the wildcard that a grouping typed by hand names "wild": valued as an ordinary line, it was paid
/// at its hourly rate rather than carried by day.
TEST_F(AuthorisedTimes, CarryByDayTheWildcardsThatTheirGroupingNamesInSmallLetters) {
    employ({{long_ago, 2400}});
    add(Cad{"COM", "wild"});
    set("Kvtx:AgrComodines", "COM");
    work("WILD", march(2), 4);
    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("WILD 4 0"));
}

/// A grouping of the wildcards that does not exist, such as one typed in small letters, or that takes in no concept,
/// took in no wildcard: each was paid at its hourly rate (40 for a line carried at nothing), without a word.
TEST_F(AuthorisedTimes, LeaveOutAndNameTheLinesOfAWildcardGroupingOfNoConcept) {
    employ({{long_ago, 2400}});
    add(Cad{"COM", "WILD"}, Cad{"EMPT", ""});
    work("WILD", march(2), 4);
    for (const char* grouping : {"com", "NOPE", "EMPT"}) {
        set("Kvtx:AgrComodines", grouping);
        EXPECT_THAT(amounts(generate(ogen_ptlq)), IsEmpty()) << grouping;
        EXPECT_THAT(traced(),
                    HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro PTLQ: Kvtx:AgrComodines {} no existe\n",
                                          grouping)));
    }
}

/// A line is read only by its own period's run: one dated outside the period's window, or of hours below nothing, went
/// unpaid, or was never taken back, without a word. The 31st counts on the period's last day, and a line of no hours
/// pays nothing wherever it is dated.
TEST_F(AuthorisedTimes, NameTheLinesOfThePeriodThatNoRunPays) {
    employ({{long_ago, 2400}});
    cpr.f_desde = march(16);
    work("EXT", march(15), 2);
    work("EXT", march(16), 1);
    work("EXT", march(31), 1);
    work("EXT", Date(2026, 4, 1), 4);
    work("EXT", march(2), -3);
    work("EXT", march(2), 0);

    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("EXT 2 30"));
    const std::string line = ": PTLQ:F_NOVEDAD fuera de CPR:F_DESDE a CPR:F_HASTA";
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro PTLQ 1" + line));
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro PTLQ 4" + line));
    for (const char* inside_or_of_no_hours : {"PTLQ 2:", "PTLQ 3:", "PTLQ 6:"}) {
        EXPECT_THAT(traced(), Not(HasSubstr(inside_or_of_no_hours)));
    }
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro PTLQ 5: PTLQ:HORAS_AUT es negativo"));
}

TEST_F(AuthorisedTimes, AreSummedByTheirCodes) {
    employ({{long_ago, 2400}});
    work("ORD", march(2), 1, {.turno = "T", .org = {.dpto = "B", .ccosto = "23", .producto = "P"}});
    work("ORD", march(3), 2, {.turno = "T", .org = {.dpto = "A", .ccosto = "23"}});
    work("ORD", march(5), 8, {.turno = "T", .org = {.dpto = "B", .ccosto = "23"}});
    EXPECT_THAT(each(generate(ogen_ptlq), &Nvn::horas), ElementsAre(2, 9));

    set("Dezor:OgenPLTQEstruc", "s");
    const std::vector<Nvn> rows = generate(ogen_ptlq);
    ASSERT_THAT(each(rows, &Nvn::horas), ElementsAre(11));
    EXPECT_EQ(rows[0].org, (Organisation{.dpto = "B", .ccosto = "23"}));
    EXPECT_EQ(rows[0].turno, "T");
}

TEST_F(AuthorisedTimes, TheStructureKeyKeepsCodesApartByTheirLengths) {
    employ({{long_ago, 2400}});
    work("ORD", march(3), 2, {.org = {.dpto = "A", .ccosto = "23"}});
    work("ORD", march(4), 4, {.org = {.dpto = "A2", .ccosto = "3"}});

    // Run together without their lengths, both would be "A23" and one sum of 6 hours under department A.
    const std::vector<Nvn> rows = generate(ogen_ptlq);
    EXPECT_THAT(each(rows, &Nvn::horas), ElementsAre(2, 4));
    EXPECT_THAT(each(rows, &Nvn::org),
                ElementsAre(Organisation{.dpto = "A", .ccosto = "23"}, Organisation{.dpto = "A2", .ccosto = "3"}));
}

TEST_F(AuthorisedTimes, EachStretchStartsItsOwnPasses) {
    employ({{long_ago, 10, "D"}, {march(11), 2400}});
    set("Kvtx:GenPTUD_D", "S");
    add(Ptud{0, "E1", "1", march(2), {march(2), Time(8, 0)}, {march(2), Time(10, 0)}});
    work("ORD", march(20), 3);

    // Two programmed hours by subject before the raise; after it, the whole ordinary pass, not Sundays alone.
    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("ART 2 10", "MAT 2 20", "ORD 3 30"));
}

/// A programmed day under a code that names no one, or under none at all, could be paid to no one: it is named where
/// programmed days are paid, and the employees' days are paid as ever.
TEST_F(AuthorisedTimes, NameTheProgrammedDaysOfNoOneWhereProgrammedDaysArePaid) {
    employ({{long_ago, 10, "D"}});
    for (const char* code : {"E1", "E9", ""}) {
        add(Ptud{0, code, "1", march(2), {march(2), Time(8, 0)}, {march(2), Time(10, 0)}});
    }
    db.execute(Sql("UPDATE PTUD SET EMPLEADO = NULL WHERE CNSPTUD = 3"));
    work("ORD", march(20), 3);  // without a time line the run finds nothing to generate
    const std::string named[] = {"NO PROCESADO - Empleado E9 registro PTUD 2: PTUD:EMPLEADO no existe\n",
                                 "NO PROCESADO - Empleado  registro PTUD 3: PTUD:EMPLEADO no existe\n"};

    set("Kvtx:GenPTUD_D", "S");
    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("ART 2 10", "MAT 2 20"));
    for (const std::string& line : named) EXPECT_THAT(traced(), HasSubstr(line));

    set("Kvtx:GenPTUD_D", "N");
    generate(ogen_ptlq);
    EXPECT_THAT(traced(), Not(HasSubstr("PTUD:EMPLEADO")));
}

TEST_F(AuthorisedTimes, WildcardsAreCarriedOverTheWholeWindowAfterARaise) {
    employ({{long_ago, 2400}, {march(10), 4800}});
    add(Cad{"COM", "WILD"});
    set("Kvtx:AgrComodines", "COM");
    work("WILD", march(2), 4);
    work("WILD", march(20), 5);

    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("WILD 4 0", "WILD 5 0"));
}

/// A grouping of the subjects that make the hourly rate that does not exist, such as one typed in small letters, or
/// that takes in no concept, found a rate of nothing: a Sunday's hours went at nothing (0 for 30), without a word.
TEST_F(AuthorisedTimes, LeaveOutAndNameTheLinesOfARateByAGroupingOfNoConcept) {
    employ({{long_ago, 10, "D"}});
    add(Cad{"RATE", "MAT"}, Cad{"EMPT", ""});
    set("Kvtx:GenPTUD_D", "S");
    work("0181", march(8), 3);
    set_for("1000", "Prs:AgrupEMPMD", "RATE");
    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("0181 3 30"));
    for (const char* grouping : {"rate", "NOPE", "EMPT"}) {
        set_for("1000", "Prs:AgrupEMPMD", grouping);
        EXPECT_THAT(amounts(generate(ogen_ptlq)), IsEmpty()) << grouping;
        EXPECT_THAT(traced(),
                    HasSubstr(fmt::format("NO PROCESADO - Empleado E1 registro PTLQ: Prs:AgrupEMPMD {} no existe\n",
                                          grouping)));
    }
}

TEST_F(AuthorisedTimes, SundayLinesOfProgrammedDaysKeepTheirOwnCodes) {
    employ({{long_ago, 10, "D"}});
    add(Cad{"RATE", "MAT"});
    set_for("1000", "Prs:AgrupEMPMD", "RATE");
    set("Kvtx:GenPTUD_D", "S");
    add(Ptud{0, "E1", "1", march(2), {march(2), Time(8, 0)}, {march(2), Time(9, 0)}, "", "", "", {.dpto = "DAY"}});
    work("0181", march(8), 3, {.org = {.dpto = "LINE"}});

    const std::vector<Nvn> rows = generate(ogen_ptlq);
    ASSERT_THAT(amounts(rows), ElementsAre("0181 3 30", "ART 1 5", "MAT 1 10"));
    EXPECT_EQ(rows[0].org.dpto, "LINE") << "not the last programmed day's";
}

TEST_F(AuthorisedTimes, AProgrammedDayIsPaidOnTheWindowsLastDayWhateverFollowsTheDayWhereItIsStored) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps only the day";
    employ({{long_ago, 10, "D"}});
    set("Kvtx:GenPTUD_D", "S");
    add(Ptud{0, "E1", "1", march(30), {march(30), Time(8, 0)}, {march(30), Time(10, 0)}});
    work("ORD", march(2), 1);
    for (const char* stored : {"2026-03-30 00:00:00", "2026-03-30 10:00:00"}) {
        db.execute(Sql("UPDATE PTUD SET FCH_PRG = ?", stored));
        EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("ART 2 10", "MAT 2 20")) << stored;
    }
}

/// A programmed day dated on no day sorts anywhere or nowhere among the window's days: never chosen by them, it went
/// unpaid without a word. One of another payroll's state is not of the run, and is not named.
TEST_F(AuthorisedTimes, AProgrammedDayDatedOnNoDayIsNamed) {
    employ({{long_ago, 10, "D"}});
    set("Kvtx:GenPTUD_D", "S");
    add(Ptud{0, "E1", "1", march(20), {march(20), Time(8, 0)}, {march(20), Time(10, 0)}},
        Ptud{0, "E1", "1", march(21), {march(21), Time(8, 0)}, {march(21), Time(9, 0)}},
        Ptud{0, "E1", "2", march(22), {march(22), Time(8, 0)}, {march(22), Time(9, 0)}});
    work("ORD", march(2), 1);
    const struct {
        const char* stored;  ///< none: NULL
        const char* why;
        bool on_both;
    } cases[] = {{nullptr, "sin fecha", true},
                 {"infinity", "no es una fecha", true},
                 {"", "sin fecha", false},
                 {"2026-3-20", "no es una fecha", false},
                 {"20/03/2026", "no es una fecha", false},
                 {"2026-03-2", "no es una fecha", false}};
    for (const auto& [stored, why, on_both] : cases) {
        if (!on_both && on_postgresql()) continue;
        const Sql value = stored ? Sql(" = ?", std::string(stored)) : Sql(" = NULL");
        db.execute(Sql("UPDATE PTUD SET FCH_PRG") + value + Sql(" WHERE CNSPTUD <> 2"));
        EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("ART 1 5", "MAT 1 10")) << stored;
        EXPECT_EQ(traced(), fmt::format("NO PROCESADO - Empleado E1 registro PTUD 1: PTUD:FCH_PRG {}\n", why))
            << (stored ? stored : "NULL");
    }
}

TEST_F(AuthorisedTimes, AProgrammedDayWithoutItsExitIsLeftOut) {
    employ({{long_ago, 10, "D"}});
    set("Kvtx:GenPTUD_D", "S");
    add(Ptud{0, "E1", "1", march(5), {march(5), Time(8, 0)}, {}},
        Ptud{0, "E1", "1", march(6), {march(6), Time(8, 0)}, {march(6), Time(9, 0)}});
    work("ORD", march(2), 1);

    // Counted to a missing exit, the 5th would give minus a hundred years of hours.
    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("ART 1 5", "MAT 1 10"));
    EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 dia programado 05.03.2026 sin hora de salida\n");
}

TEST_F(AuthorisedTimes, AProgrammedDayEnteredAtAnHourThatIsNoTimeIsLeftOut) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps only moments";
    employ({{long_ago, 10, "D"}});
    set("Kvtx:GenPTUD_D", "S");
    add(Ptud{0, "E1", "1", march(5), {march(5), Time(8, 0)}, {march(5), Time(10, 0)}},
        Ptud{0, "E1", "1", march(6), {march(6), Time(8, 0)}, {march(6), Time(9, 0)}});
    work("ORD", march(2), 1);
    // Read as midnight, the 5th paid ten hours for two.
    db.execute(Sql("UPDATE PTUD SET HORA_ENTRADA = '2026-03-05 8:00:00' WHERE FCH_PRG = '2026-03-05'"));

    EXPECT_THAT(amounts(generate(ogen_ptlq)), ElementsAre("ART 1 5", "MAT 1 10"));
    EXPECT_THAT(traced(), HasSubstr("PTUD:HORA_ENTRADA no es una fecha"));
}

TEST_F(AuthorisedTimes, ProgrammedDaysStandInForTheLinesOfHourlySubjects) {
    employ({{long_ago, 10, "D"}, {march(20), 2400}});
    add(Cad{"RATE", "MAT"});
    set_for("1000", "Prs:AgrupEMPMD", "RATE");
    set("Kvtx:GenPTUD_D", "S");
    const auto program = [&](DateTime entry, DateTime exit, const char* estado = "1") {
        add(Ptud{0, "E1", estado, entry.date, entry, exit, "2", "", "", {.dpto = "DAY"}});
    };
    program({march(2), Time(22, 0)}, {march(3), Time(6, 0)});
    program({march(4), Time(8, 0)}, {march(4), Time(15, 30)});
    program({march(5), Time(8, 0)}, {});
    program({march(6), Time(8, 0)}, {march(6), Time(9, 0)}, "2");
    program({march(25), Time(8, 0)}, {march(25), Time(9, 0)});
    work("ORD", march(2), 100);
    work("0181", march(8), 3, {.org = {.dpto = "LINE"}});
    work("ORD", march(25), 2);

    const std::vector<Nvn> rows = generate(ogen_ptlq);

    ASSERT_THAT(amounts(rows), ElementsAre("0181 3 30", "MAT 15.5 155", "ORD 2 20"));
    EXPECT_EQ(rows[0].org.dpto, "LINE");
    EXPECT_EQ(rows[1].org.dpto, "DAY");
    EXPECT_EQ(rows[1].operacion, "S");
    EXPECT_THAT(traced(), HasSubstr("E1 dia programado 05.03.2026 sin hora de salida"));

    set("kvtx:HorasMinutos", "S");
    EXPECT_THAT(amounts(generate(ogen_ptlq)), Contains("MAT 15.3 153"));
}

TEST_F(AuthorisedTimes, GiveEachEmployeeOnlyTheirOwnLines) {
    for (const char* code : {"Ñ", "a", "B", "A 1", "A"}) hire({.empleado = code}, 2400);
    hire({.empleado = "AR", .estado = "R"});
    hire({.empleado = "C", .clase_nom = "02"});
    hire({.empleado = "D"}, 0);
    for (double hours = 0; const char* code : {"0", "A", "A 1", "AR", "C", "D", "a", "Ñ"}) {
        work("ORD", march(2), ++hours, {.empleado = code});
    }
    set("Dezor:OgenPLTQDebugE", "ñ");

    const std::vector<Nvn> rows = generate(ogen_ptlq);

    EXPECT_THAT(each(rows, &Nvn::empleado), ElementsAre("A", "A 1", "a", "Ñ"));
    EXPECT_THAT(each(rows, &Nvn::horas), ElementsAre(2, 3, 7, 8));
    // Only the line under a code that names no one at all is of no payroll, and is named.
    EXPECT_THAT(traced(), testing::StartsWith("NO PROCESADO - Empleado 0 registro PTLQ 1: PTLQ:EMPLEADO no existe\n"
                                              "Empleado D sin salario definido\n ----- INICIA Para el empleado Ñ "));
}

TEST_F(AuthorisedTimes, APayrollOfNoHoursValuesNothingOfItsEmployees) {
    employ({{long_ago, 2400}});
    hire({.empleado = "E2"});
    work("ORD", march(2), 8);
    work("ORD", march(2), 8, {.empleado = "E2"});
    tnm.dias_p = 0;

    EXPECT_THAT(generate(ogen_ptlq), IsEmpty());
    EXPECT_EQ(traced(),
              "NO PROCESADO - Empleado E1 registro PTLQ: TNM:DIAS_P x TNM:HRS_DIA es cero\n"
              "NO PROCESADO - Empleado E2 registro PTLQ: TNM:DIAS_P x TNM:HRS_DIA es cero\n");
    EXPECT_EQ(outcome, Outcome::done);
}

TEST_F(AuthorisedTimes, AWindowThatIsNoSpanOfDaysIsNamedAndValuesNothing) {
    employ({{long_ago, 2400, "M"}});
    work("EXT", march(2), 8);
    const struct {
        const char* reason;
        Date first, last;
        const char* message;
    } cases[] = {
        // The monthly subjects were paid their hours since 2020.
        {"no first day", Date{}, march(30), "Periodo no definido: CPR:F_DESDE sin fecha|ATENCION"},
        // The time line went unpaid.
        {"no last day", march(1), Date{}, "Periodo no definido: CPR:F_HASTA sin fecha|ATENCION"},
        {"a last day before the first", march(30), march(1),
         "Periodo no definido: CPR:F_HASTA anterior a CPR:F_DESDE|ATENCION"},
    };
    for (const auto& [reason, first, last, message] : cases) {
        cpr.f_desde = first;
        cpr.f_hasta = last;
        EXPECT_THAT(generate(ogen_ptlq), IsEmpty()) << reason;
        EXPECT_THAT(prompts.messages, ElementsAre(message)) << reason;
    }
}

TEST_F(AuthorisedTimes, SayWhyNothingWasPaid) {
    employ({{long_ago, 2400}});
    generate(ogen_ptlq);
    EXPECT_THAT(prompts.messages, ElementsAre("NO HAY LIQUIDACION DE TIEMPOS DISPONIBLES|ATENCION"));

    work("ORD", march(2), 8);
    empty<Hsl>();
    EXPECT_THAT(generate(ogen_ptlq), IsEmpty());
    EXPECT_EQ(traced(), "Empleado E1 sin salario definido\n");
    EXPECT_THAT(prompts.messages, ElementsAre("No existe Novedades de Tiempos para generar|!Atencion",
                                              "Novedades de Tiempos no generadas|!Atencion"));

    employ({{long_ago, 2400, "M"}});
    empty<Emph>();
    EXPECT_THAT(generate(ogen_ptlq), IsEmpty());
    EXPECT_EQ(traced(), "Empleado E1 ASIGNATURAS NO ENCONTRADAS  1\n");
}

}  // namespace
}  // namespace dezor

#include "platform/dictionary/absences.h"

#include <span>

#include "frame/run/import_marks.h"
#include "generators/absence/absences/generator.h"
#include "platform/dictionary/history.h"
#include "platform/dictionary/social_security.h"
#include "support/lock_wait.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;
using Lines = std::vector<std::string>;

Date march(int day) {
    return {2026, 3, day};
}

/// E1 earns 10,000 an hour. The type "LR" is paid at the basic salary and "PR" at an average, both on the concept 1500.
/// An absence of UP, who has a raise on the 10th, and the rows that pay it.
struct SplitCase {
    const char* reason;
    Date first;
    double hours;
    double paid;
    Lines rows;
};

class Absences : public PayrollTest {
protected:
    Absences() {
        hire({.empleado = "E1", .docto_ident = "43", .nrocontrato = "C-7", .org = {.dpto = "PRO"}});
        add_concept("1500");
        add(Apt{.ausencia = "LR", .forma_pago = "b", .concepto = "1500", .labor = "LB"},
            Apt{.ausencia = "PR", .forma_pago = "P", .concepto = "1500"});
    }

    /// Runs with `ape` as the only absence, E1's and of the type "LR" unless it says otherwise.
    void expect_splits(std::span<const SplitCase> cases) {
        for (const auto& [reason, first, total, paid, rows] : cases) {
            EXPECT_EQ(amounts(pay({.empleado = "UP", .f_ini = first, .horas = total, .acum_pag = paid})), rows)
                << reason;
        }
    }

    std::vector<Nvn> pay(Ape ape, const Settings& settings = {}, const Settings& variables = {}) {
        if (ape.empleado.blank()) ape.empleado = "E1";
        if (ape.ausencia.blank()) ape.ausencia = "LR";
        empty<Ape, Vsv, Cvr>();
        add(ape);
        for (const auto& [key, value] : settings) set(key, value);
        for (const auto& [name, value] : variables) set_for("1500", name, value);
        return generate(ogen_tnap);
    }

    /// LC pays 1500, and 40 % more under 1502 as compensation.
    void add_compensated_licence() {
        add_concept("1502");
        add(Apt{.ausencia = "LC",
                .forma_pago = "B",
                .concepto = "1500",
                .compensada = 1,
                .porc_comp_apl = 40,
                .cpto_comp_apl = "1502"});
    }

    double hours(const Ape& ape, const Settings& settings = {}, const Settings& variables = {}) {
        const std::vector<Nvn> rows = pay(ape, settings, variables);
        return rows.empty() ? 0 : rows.front().horas;
    }

    /// An employee whose hour went from 10,000 to 15,000 on that day.
    void raise(const char* employee, Date day) {
        hire({.empleado = employee, .f_ult_salar = day}, 3'600'000);
        add(Hsl{.empleado = employee, .f_aumento = {2025, 1, 1}, .salario = 1'200'000},
            Hsl{.empleado = employee, .f_aumento = {2025, 6, 1}, .salario = 2'400'000});
    }

    void report_contribution_base(double hourly) {
        empty<Ese, Ama>();
        add(Ese{.empleado = "E1", .servicio = "SA", .docto_ident = "43"},
            Ama{0, "43", "SA", {2026, 2, 28}, hourly * 240, 240});
    }
};

TEST_F(Absences, PayTheLeastOfBalancePeriodAndDaysToTheWindowsEnd) {
    nom.calendario = "C";
    hire({.empleado = "HALF", .jornada = "P"});
    hire({.empleado = "NEW", .f_antiguedad = {2026, 2, 20}});
    hire({.empleado = "OLD", .f_antiguedad = {2026, 2, 20}, .ind_p_liq = "1"});
    add(Jor{"P", 0.5});
    const Date february{2026, 2, 24};
    const Settings first_pay{{"Ausentismo", "calcular"}, {"APE:ValidarIndPL", "S"}};
    const struct {
        const char* reason;
        Ape ape;
        double hours;
        Settings settings{};
        Settings variables{};
    } cases[] = {
        {"the balance", {.f_ini = march(27), .horas = 40, .acum_pag = 16}, 24},
        {"the days to the end", {.f_ini = march(29), .horas = 40, .acum_pag = 16}, 16},
        {"the period", {.f_ini = february, .horas = 800}, 240},
        {"not begun", {.f_ini = march(31), .horas = 8}, 0},
        {"paid, to the hundredth", {.f_ini = march(2), .horas = 8, .acum_pag = 7.996}, 0},
        {"a hundredth left", {.f_ini = march(2), .horas = 8, .acum_pag = 7.99}, 0.01},
        {"as much as before", {.f_ini = march(2), .horas = 80, .acum_pag = 16}, 16, {{"APE:Acumulado", "s"}}},
        {"a 31st is paid", {.f_ini = {2026, 1, 28}, .horas = 32}, 32},
        {"unless it is taken off", {.f_ini = {2026, 1, 28}, .horas = 32}, 24, {{"APE:Manejo31", "S"}}},
        {"or twice", {.f_ini = {2026, 1, 28}, .horas = 32}, 16, {{"APE:Manejo31", "S"}}, {{"Ape:Resta31", "s"}}},
        {"a part of a day reaches it", {.f_ini = {2026, 1, 29}, .horas = 20}, 12, {}, {{"Ape:Resta31", "S"}}},
        {"half days count as whole", {.empleado = "HALF", .f_ini = march(29), .horas = 40}, 16},
        {"unless scaled", {.empleado = "HALF", .f_ini = march(29), .horas = 40}, 8, {{"APE:Factor", "APLICAR"}}},
        {"either way", {.empleado = "HALF", .f_ini = march(29), .horas = 40}, 8, {{"Ape:JornadaParcial", "S"}}},
        {"a first pay counts from hiring", {.empleado = "NEW", .f_ini = february, .horas = 264}, 264, first_pay},
        {"a later one does not", {.empleado = "OLD", .f_ini = february, .horas = 264}, 240, first_pay},
        {"wild hours end", {.f_ini = march(30), .horas = 1e300}, 8, {{"APE:Manejo31", "S"}}},
    };
    for (const auto& [reason, ape, expected, settings, variables] : cases) {
        EXPECT_NEAR(hours(ape, settings, variables), expected, 1e-9) << reason;
    }
}

/// Another workstation's criteria window is deleting the earlier import of the absence's file, not yet committed: the
/// run waits for it and pays nothing of what it deleted, which would be imported and paid again.
TEST_F(Absences, WaitForTheDeletionOfTheirFlatFileImportUnderWayAndPayNoneOfIt) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    add(Ape{.empleado = "E1", .ausencia = "LR", .f_ini = march(2), .horas = 8, .motivo = "A.TXT"});
    const std::string lock = payers_lock(Ape::table().name);
    std::vector<Nvn> rows;
    run_while_another_workstation_deletes(database.address(), {lock}, "import A.TXT",
                                          Sql("DELETE FROM APE WHERE MOTIVO = 'A.TXT'"),
                                          [&] { rows = generate(ogen_tnap); });
    EXPECT_THAT(rows, IsEmpty());
}

TEST_F(Absences, CountFebruaryAsThirtyDaysWhenAsked) {
    cpr.f_ini = {2026, 2, 1};
    cpr.f_fin = {2026, 2, 28};
    const Ape ape{.f_ini = {2026, 2, 27}, .horas = 80};
    EXPECT_EQ(hours(ape, {{"APE:ManejoFeb", "S"}}), 16) << "not on calendar days";
    EXPECT_THAT(each(pay(ape, {{"Ape:Calendario", "c"}}), &Nvn::f_p_liq), ElementsAre(march(2)));
    EXPECT_EQ(hours(ape, {{"Ape:Calendario", "c"}}), 32);

    nom.calendario = "C";
    const Ape all_month{.f_ini = cpr.f_ini, .horas = 800};
    EXPECT_EQ(hours(ape, {{"APE:ManejoFeb", "S"}}), 32);
    EXPECT_EQ(hours(all_month, {{"APE:ManejoFeb", "S"}, {"Ausentismo", "Calcular"}}), 240);
    EXPECT_EQ(hours(all_month, {{"APE:ManejoFeb", "S"}, {"Ausentismo", "Aplicar"}}), 224);

    cpr.f_fin = {2026, 2, 27};
    EXPECT_EQ(hours(ape, {{"APE:ManejoFeb", "S"}}), 8) << "the period stops short of the month's end";
}

TEST_F(Absences, ArePaidUpToTheEveOfAVacationThatTheRunPays) {
    const auto vacation = [&](const char* employee, Date departure, const char* month = "03") {
        add(Vac{.empleado = employee, .f_sal_r = departure, .anop = "2026", .mesp = month, .prdp = "1"});
    };
    vacation("E1", {2026, 4, 20});
    vacation("E1", {2026, 4, 5});
    vacation("E1", march(30));
    vacation("E1", {2026, 4, 2}, "04");
    vacation("E2", {2026, 4, 2});
    const Ape ape{.f_ini = {2026, 4, 1}, .horas = 80};

    EXPECT_THAT(pay(ape, {{"Liq:AnticipaAus", "s"}}), IsEmpty());
    const std::vector<Nvn> rows = pay(ape, {{"Liq:AnticipaAus", "S"}});
    EXPECT_THAT(amounts(rows), ElementsAre("1500 32 320000"));
    EXPECT_THAT(each(rows, &Nvn::f_p_liq), ElementsAre(Date(2026, 4, 4)));
}

TEST_F(Absences, AreSplitAtAChangeOfSalary) {
    raise("UP", march(10));
    const SplitCase cases[] = {
        {"across it", march(5), 80, 0, {"1500 40 400000", "1500 40 600000"}},
        {"wholly before", march(5), 40, 0, {"1500 40 400000"}},
        {"from its day", march(10), 16, 0, {"1500 16 240000"}},
        {"ending in a part of a day", march(9), 12, 0, {"1500 8 80000", "1500 4 60000"}},
    };
    expect_splits(cases);
}

/// The balance and the period's hours cap the two stretches together, and the hours paid before are the earliest.
TEST_F(Absences, SplitAtAChangeOfSalaryShareOneCapOfBalanceAndPeriodHours) {
    raise("UP", march(10));
    const SplitCase cases[] = {
        {"the balance of 64 hours, the 16 paid coming off the old rate",
         march(5),
         80,
         16,
         {"1500 24 240000", "1500 40 600000"}},
        {"the 32 left, all after the change", march(5), 80, 48, {"1500 32 480000"}},
        {"the period's 240 hours, not 240 for each", march(1), 800, 0, {"1500 72 720000", "1500 168 2520000"}},
    };
    expect_splits(cases);
}

/// The stretches end with the window, as an absence paid at one rate does: its later days are the next period's, and a
/// raise entered ahead of them changes the pay of none of this period's days.
TEST_F(Absences, SplitAtAChangeOfSalaryPayNoDayAfterTheWindow) {
    const struct {
        const char* reason;
        Date raise;
        Lines rows;
    } cases[] = {
        {"a raise inside the window", march(28), {"1500 24 240000", "1500 24 360000"}},
        {"a raise after it", {2026, 4, 2}, {"1500 48 480000"}},
    };
    for (const auto& [reason, day, rows] : cases) {
        empty<Emp, Hsl>();
        raise("UP", day);
        EXPECT_EQ(amounts(pay({.empleado = "UP", .f_ini = march(25), .horas = 80})), rows) << reason;
    }

    cpr.f_ini = {2026, 2, 1};
    cpr.f_fin = {2026, 2, 28};
    nom.calendario = "C";
    empty<Emp, Hsl>();
    raise("UP", {2026, 2, 25});
    EXPECT_THAT(amounts(pay({.empleado = "UP", .f_ini = {2026, 2, 20}, .horas = 160}, {{"APE:ManejoFeb", "S"}})),
                ElementsAre("1500 40 400000", "1500 48 720000"))
        << "the days of a 30-day February, as at one rate";
}

/// A salary row entered again at the same pay changes no day's pay: the days before the raise stay at the old rate.
TEST_F(Absences, AreSplitAtTheRaiseThatALaterRowOfTheSamePayRepeats) {
    struct Case {
        const char* reason;
        std::vector<Date> repeats;  ///< rows of 3,600,000 after that of the raise, the last named by the employee
        Date raise;
        Lines rows;
    };
    const Case cases[] = {
        {"once", {march(12)}, march(10), {"1500 40 400000", "1500 40 600000"}},
        {"twice", {march(12), march(13)}, march(10), {"1500 40 400000", "1500 40 600000"}},
        {"a raise before the period", {march(12)}, {2026, 2, 1}, {"1500 80 1200000"}},
    };
    for (const auto& [reason, repeats, raise, rows] : cases) {
        empty<Emp, Hsl>();
        hire({.empleado = "E1", .f_ult_salar = repeats.back()}, 3'600'000);
        add(Hsl{.empleado = "E1", .f_aumento = {2025, 6, 1}, .salario = 2'400'000},
            Hsl{.empleado = "E1", .f_aumento = raise, .salario = 3'600'000, .tpsalario = "N"});
        for (std::size_t at = 0; at + 1 < repeats.size(); ++at)
            add(Hsl{.empleado = "E1", .f_aumento = repeats[at], .salario = 3'600'000, .tpsalario = "N"});
        EXPECT_EQ(amounts(pay({.f_ini = march(5), .horas = 80})), rows) << reason;
    }
}

/// Each absence looks up its own rate before a change; the one before it in the run lends none.
TEST_F(Absences, NeverBorrowTheRateBeforeAChangeFromTheAbsenceBefore) {
    raise("UP", march(10));
    hire({.empleado = "WENDY", .f_ult_salar = march(10)}, 4'800'000);
    add(Ape{.empleado = "UP", .ausencia = "LR", .f_ini = march(5), .horas = 80},
        Ape{.empleado = "WENDY", .ausencia = "LR", .f_ini = march(5), .horas = 80});
    EXPECT_THAT(amounts(generate(ogen_tnap)), ElementsAre("1500 40 400000", "1500 40 600000", "1500 80 1600000"));
}

TEST_F(Absences, AddTheFlexiblePartsOfTheirGroupingToTheBasicRate) {
    add(Cad{"G", "1000"}, Empc{0, "FLEX", "B", "1000", 600'000}, Empc{0, "FLEX", "B", "1099", 999});
    hire({.empleado = "FLEX"}, 0);
    add(Hsl{.empleado = "FLEX", .salario = 3'000'000, .tpsalario = "F", .cnsempb = "B"});
    const Ape flexible{.empleado = "FLEX", .f_ini = march(2), .horas = 1};
    EXPECT_THAT(amounts(pay(flexible)), ElementsAre("1500 1 12500"));
    EXPECT_THAT(amounts(pay(flexible, {}, {{"Ape:AgrupEMPC", "G"}})), ElementsAre("1500 1 15000"));
}

/// A teacher's subjects before a change are valued on the salary row of that time, and those after on the new one.
TEST_F(Absences, TakeEachRateFromItsOwnSalaryRow) {
    add(Cad{"G", "1000"});
    hire({.empleado = "PROF", .f_ult_salar = march(10)}, 0);
    add(Hsl{.empleado = "PROF", .f_aumento = {2025, 1, 1}, .salario = 1, .tpsalario = "D", .cnsemd = "OLD"},
        Hsl{.empleado = "PROF", .f_aumento = march(10), .salario = 1, .tpsalario = "M", .cnsemd = "NEW"},
        Empm{0, "OLD", "PROF", "1000", 20'000}, Empm{0, "NEW", "PROF", "1000", 7'200'000}, Emph{"OLD", "PROF", 0},
        Emph{"NEW", "PROF", 0.5});
    Settings groupings{{"Ape:AgrupEMPMD", "G"}, {"Ape:AgrupEMPMM", "G"}};
    const Ape teacher{.empleado = "PROF", .f_ini = march(9), .horas = 16};
    EXPECT_THAT(amounts(pay(teacher, groupings)), ElementsAre("1500 8 160000", "1500 8 240000"));
    groupings.insert(groupings.end(), {{"Ape:JornadaHsl", "S"}, {"Ape:JornadaParcial", "S"}});
    EXPECT_THAT(amounts(pay(teacher, groupings)), ElementsAre("1500 4 80000", "1500 12 360000"));
}

/// Valued at nothing, the absence would go to payroll as paid; left out, it waits for its subjects to be set.
TEST_F(Absences, AtASalaryBySubjectWhoseSubjectsCannotBeFoundAreNamedAndLeftOut) {
    add(Cad{"G", "1000"});
    hire({.empleado = "PROF", .f_ult_salar = march(10)}, 0);
    const Settings groupings{{"Ape:AgrupEMPMD", "G"}, {"Ape:AgrupEMPMM", "G"}};
    const Ape teacher{.empleado = "PROF", .f_ini = march(9), .horas = 16};
    const struct {
        const char* reason;
        Hsl before, now;
        const char* line;
    } cases[] = {
        {"no subjects named now",
         {.tpsalario = "N", .cnsemd = ""},
         {.tpsalario = "D", .cnsemd = ""},
         "Empleado PROF sin ASIGNATURAS DEFINIDAS\n"},
        {"subjects named now that do not exist",
         {.tpsalario = "N", .cnsemd = ""},
         {.tpsalario = "m", .cnsemd = "GONE"},
         "Empleado PROF ASIGNATURAS NO ENCONTRADAS  GONE\n"},
        {"no subjects named before the raise",
         {.tpsalario = "D", .cnsemd = ""},
         {.tpsalario = "N", .cnsemd = ""},
         "Empleado PROF sin ASIGNATURAS DEFINIDAS\n"},
        {"subjects as they should be", {.tpsalario = "D", .cnsemd = "OLD"}, {.tpsalario = "N", .cnsemd = ""}, ""},
    };
    for (const auto& [reason, before, now, line] : cases) {
        empty<Hsl, Empm, Emph>();
        Hsl old = before, raise = now;
        old.empleado = raise.empleado = "PROF";
        old.f_aumento = {2025, 1, 1};
        raise.f_aumento = march(10);
        old.salario = raise.salario = 2'400'000;
        add(old, raise, Empm{0, "OLD", "PROF", "1000", 20'000}, Emph{"OLD", "PROF", 0});
        const std::vector<Nvn> rows = pay(teacher, groupings);
        if (*line) {
            EXPECT_THAT(rows, IsEmpty()) << reason;
        } else {
            EXPECT_THAT(amounts(rows), ElementsAre("1500 8 160000", "1500 8 80000")) << reason;
        }
        EXPECT_EQ(traced(), line) << reason;
    }
}

/// A grouping that takes in none of a teacher's subjects values the absence at nothing: named, it waits for the
/// grouping.
TEST_F(Absences, AtASalaryBySubjectWhoseGroupingTakesInNoConceptAreNamedAndLeftOut) {
    add(Cad{"G", "1000"}, Cad{"E", ""});
    hire({.empleado = "PROF", .f_ult_salar = {2025, 1, 1}}, 0);
    add(Hsl{.empleado = "PROF", .f_aumento = {2025, 1, 1}, .salario = 1, .tpsalario = "M", .cnsemd = "NOW"},
        Empm{0, "NOW", "PROF", "1000", 7'200'000}, Emph{"NOW", "PROF", 0});
    const Ape teacher{.n_ausencia = "A1", .empleado = "PROF", .f_ini = march(9), .horas = 16};
    const struct {
        const char* reason;
        Settings groupings;
        const char* named;
    } cases[] = {
        {"none", {}, "Ape:AgrupEMPMM en blanco"},
        {"only the one of subjects by the hour", {{"Ape:AgrupEMPMD", "G"}}, "Ape:AgrupEMPMM en blanco"},
        {"one that does not exist", {{"Ape:AgrupEMPMM", "X"}}, "Ape:AgrupEMPMM X no existe"},
        {"one of no concept", {{"Ape:AgrupEMPMM", "E"}}, "Ape:AgrupEMPMM E no existe"},
        {"its own", {{"Ape:AgrupEMPMM", "G"}}, ""},
    };
    for (const auto& [reason, groupings, named] : cases) {
        const std::vector<Nvn> rows = pay(teacher, groupings);
        if (*named) {
            EXPECT_THAT(amounts(rows), IsEmpty()) << reason;
            EXPECT_THAT(traced(), HasSubstr(fmt::format("NO PROCESADO - Empleado PROF registro A1: {}\n", named)))
                << reason;
        } else {
            EXPECT_THAT(amounts(rows), ElementsAre("1500 16 480000")) << reason;
        }
    }
}

TEST_F(Absences, OnAnAverageAreValuedOverTheirWindow) {
    add(Cad{"G", "1000"});
    for (const auto& [date, value] : {std::pair{Date(2025, 3, 19), 9e6},
                                      {{2025, 3, 20}, 240'000},
                                      {{2025, 9, 20}, 24'000},
                                      {{2026, 2, 28}, 2'400},
                                      {march(20), 240}}) {
        add(Acu{0, "E1", "MS", "01", "1000", date, 0, value});
    }
    report_contribution_base(12'000);
    const auto accumulated = [](const char* window, const char* divisor = "30") {
        return Settings{
            {"ApeTipoProm", "ACU"}, {"ApeAgrupProm", "G"}, {"ApeDivisorProm", divisor}, {"ApeDiasProm", window}};
    };
    const struct {
        Settings variables;
        double value;
        const char* line;
    } cases[] = {
        {accumulated(""), 10, ""},
        {accumulated("semestre"), 111, ""},
        {accumulated("ANO"), 1111, ""},
        {accumulated("", "0"), 0, " Para el Empleado E1 Salario por ACUMULADOS No encontrado SE ASUME BASICO\n"},
        {{{"ApeTipoProm", "ama"}, {"Apeservicio", "SA"}}, 12'000, ""},
        {{{"ApeTipoProm", "AMA"}, {"Apeservicio", "PE"}},
         0,
         " NO  ENCONTRO Al emp:docto_ident 43 loc:APEservicio PE\n"
         " Para el Empleado E1 Salario Ama No encontrado SE ASUME BASICO\n"},
        {{}, 0, ""},
    };
    for (const auto& [variables, value, line] : cases) {
        EXPECT_THAT(each(pay({.ausencia = "PR", .f_ini = march(20), .horas = 1}, {}, variables), &Nvn::valor),
                    ElementsAre(value));
        EXPECT_EQ(traced(), line);
    }

    // A base reported below nothing netted the month's down, and the hour was valued at half of it.
    add(Ama{0, "43", "SA", {2026, 2, 28}, -12'000 * 120, 0});
    EXPECT_THAT(pay({.n_ausencia = "A1", .ausencia = "PR", .f_ini = march(20), .horas = 1}, {},
                    {{"ApeTipoProm", "AMA"}, {"Apeservicio", "SA"}}),
                IsEmpty());
    EXPECT_EQ(traced(), "NO PROCESADO - Empleado E1 registro A1: AMA:IBC es negativo\n");
}

/// Payroll pays under "FX" and "B2" what groupings typed by hand name "fx" and "b2": the flexible part, or the pay
/// averaged, was left out of the absence's value without a word.
TEST_F(Absences, TakeInWhatIsPaidUnderAConceptTheirGroupingNamesInSmallLetters) {
    add(Cad{"LOW", "fx"}, Cad{"LOW", "b2"}, Empc{0, "FLEX", "B", "FX", 600'000},
        Acu{0, "E1", "MS", "01", "B2", {2026, 2, 28}, 0, 2'400});
    hire({.empleado = "FLEX"}, 0);
    add(Hsl{.empleado = "FLEX", .salario = 3'000'000, .tpsalario = "F", .cnsempb = "B"});
    EXPECT_THAT(amounts(pay({.empleado = "FLEX", .f_ini = march(2), .horas = 1}, {}, {{"Ape:AgrupEMPC", "LOW"}})),
                ElementsAre("1500 1 15000"))
        << "3,600,000 a month with its flexible part";
    EXPECT_THAT(each(pay({.ausencia = "PR", .f_ini = march(20), .horas = 1}, {},
                         {{"ApeTipoProm", "ACU"}, {"ApeAgrupProm", "LOW"}, {"ApeDivisorProm", "30"}}),
                     &Nvn::valor),
                ElementsAre(10))
        << "February's 2,400 over 30 days of 8 hours";
}

/// Only SQLite keeps a concept paid that another program wrote longer than its column; every row read takes it as its
/// first four characters, and so does PostgreSQL, which keeps no longer one. Left out of the average, what was paid
/// under it was not, and the absence went at less without a word. A trailing blank still does not count.
TEST_F(Absences, OnAnAverageTakeInWhatIsPaidUnderAConceptWrittenLongerThanItsColumn) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps no text longer than its column";
    add(Cad{"G", "1000"}, Cad{"G", "B2"}, Acu{0, "E1", "MS", "01", "1000", {2026, 2, 28}, 0, 2'400},
        Acu{0, "E1", "MS", "01", "B2", {2026, 2, 28}, 0, 2'400});
    db.execute(Sql("UPDATE ACU SET CONCEPTO = '10000' WHERE CONCEPTO = '1000'"));
    db.execute(Sql("UPDATE ACU SET CONCEPTO = 'B2 ' WHERE CONCEPTO = 'B2'"));
    EXPECT_THAT(each(pay({.ausencia = "PR", .f_ini = march(20), .horas = 1}, {},
                         {{"ApeTipoProm", "ACU"}, {"ApeAgrupProm", "G"}, {"ApeDivisorProm", "30"}}),
                     &Nvn::valor),
                ElementsAre(20))
        << "February's 4,800 over 30 days of 8 hours";
}

/// An average over a grouping that does not exist, such as one named in small letters, or that takes in no concept,
/// found nothing paid: the absence went to payroll at nothing without a word. Named, it waits for the grouping.
TEST_F(Absences, OnAnAverageOverAGroupingOfNoConceptAreNamedAndLeftOut) {
    add(Cad{"G", "1000"}, Cad{"E", ""}, Acu{0, "E1", "MS", "01", "1000", {2026, 2, 28}, 0, 2'400});
    const Ape absence{.n_ausencia = "A1", .ausencia = "PR", .f_ini = march(20), .horas = 1};
    const struct {
        const char* grouping;
        const char* named;
    } cases[] = {{"X", "ApeAgrupProm X no existe"},
                 {"g", "ApeAgrupProm g no existe"},
                 {"E", "ApeAgrupProm E no existe"},
                 {"G", ""}};
    for (const auto& [grouping, named] : cases) {
        const std::vector<Nvn> rows =
            pay(absence, {}, {{"ApeTipoProm", "ACU"}, {"ApeAgrupProm", grouping}, {"ApeDivisorProm", "30"}});
        if (*named) {
            EXPECT_THAT(amounts(rows), IsEmpty()) << grouping;
            EXPECT_EQ(traced(), fmt::format("NO PROCESADO - Empleado E1 registro A1: {}\n", named)) << grouping;
        } else {
            EXPECT_THAT(each(rows, &Nvn::valor), ElementsAre(10)) << grouping;
        }
    }
}

/// Flexible parts of a grouping that does not exist, such as one named in small letters, were left out of the rate
/// without a word. Named, the absence waits for the grouping.
TEST_F(Absences, WithTheFlexiblePartsOfAGroupingOfNoConceptAreNamedAndLeftOut) {
    add(Cad{"G", "1000"}, Cad{"E", ""}, Empc{0, "FLEX", "B", "1000", 600'000});
    hire({.empleado = "FLEX"}, 0);
    add(Hsl{.empleado = "FLEX", .salario = 3'000'000, .tpsalario = "F", .cnsempb = "B"});
    const Ape flexible{.n_ausencia = "A1", .empleado = "FLEX", .f_ini = march(2), .horas = 1};
    for (const char* grouping : {"X", "g", "E"}) {
        EXPECT_THAT(amounts(pay(flexible, {}, {{"Ape:AgrupEMPC", grouping}})), IsEmpty()) << grouping;
        EXPECT_EQ(traced(),
                  fmt::format("NO PROCESADO - Empleado FLEX registro A1: Ape:AgrupEMPC {} no existe\n", grouping));
    }
    EXPECT_THAT(amounts(pay(flexible, {}, {{"Ape:AgrupEMPC", "G"}})), ElementsAre("1500 1 15000"));
}

TEST_F(Absences, WriteTheirOwnDatesBaseAndRounding) {
    hire({.empleado = "TOP", .org = {.rel_laboral = "INTEGRAL"}}, 2'962'962.24);
    glo.ind_convenio = 1;
    add(Empv{.empleado = "TOP", .convenio = "CV", .dpto = "EXT"});
    const Ape ape{.n_ausencia = "A9",
                  .empleado = "TOP",
                  .f_ini = {2026, 2, 27},
                  .horas = 36,
                  .acum_pag = 16,
                  .agreement = {.convenio = "CV"}};
    const Nvn nvn = pay(ape).at(0);
    EXPECT_EQ(nvn.valor, 246'914);
    EXPECT_NEAR(nvn.base, 2'962'962.24, 1e-6);
    EXPECT_EQ(std::tuple(nvn.f_novedad, nvn.fecha_inicio.date, nvn.fecha_final.date, nvn.f_p_liq),
              std::tuple(Date(2026, 2, 27), march(1), march(2), march(30)));
    EXPECT_EQ(fmt::format("{} {} {} {} {}", nvn.n_prestamo, nvn.labor, nvn.org.dpto, nvn.sal_int, nvn.cnshsl),
              "A9 LB EXT 1 2");
    EXPECT_EQ(pay(ape, {{"Ape:RedondeaVlr", "t"}}).at(0).valor, 246'913.52);
}

/// A grouping of the concepts paid in whole units that does not exist, such as one typed in small letters, or that
/// takes in no concept, left the cents of a concept asked to be paid in whole units (246,913.52 for 246,914) without a
/// word.
TEST_F(Absences, PaidInWholeUnitsOverAGroupingOfNoConceptAreNamedAndLeftOut) {
    hire({.empleado = "TOP"}, 2'962'962.24);
    add(Cad{"RED", "1500"}, Cad{"EMPT", ""});
    const Ape ape{.n_ausencia = "A9", .empleado = "TOP", .f_ini = {2026, 2, 27}, .horas = 36, .acum_pag = 16};
    const Settings cents{{"Ape:RedondeaVlr", "t"}};
    const Settings whole_units{{"Nvn:TpRedondeoNvn", "S"}};
    vsy.agrup_redondeo = "RED";
    EXPECT_THAT(amounts(pay(ape, cents, whole_units)), ElementsAre("1500 20 246914"));
    for (const char* grouping : {"red", "NOPE", "EMPT"}) {
        vsy.agrup_redondeo = grouping;
        EXPECT_THAT(pay(ape, cents, whole_units), IsEmpty()) << grouping;
        EXPECT_EQ(traced(),
                  fmt::format("NO PROCESADO - Empleado TOP registro A9: VSY:AGRUP_REDONDEO {} no existe\n", grouping));
        EXPECT_THAT(amounts(pay(ape, cents)), ElementsAre("1500 20 246913.52")) << "not asked for whole units";
    }
}

/// The first day paid is the run's own period start, not a date that another procedure may have left shared.
TEST_F(Absences, ArePaidFromTheirOwnPeriodsStart) {
    const Nvn nvn = pay({.f_ini = {2026, 2, 20}, .horas = 16}).at(0);
    EXPECT_EQ(std::tuple(nvn.f_novedad, nvn.fecha_inicio.date, nvn.fecha_final.date),
              std::tuple(Date(2026, 2, 20), march(1), march(2)));
}

TEST_F(Absences, AreReadjustedAndCompensated) {
    add_compensated_licence();
    const Ape ape{.cnsape = 5, .n_ausencia = "A5", .ausencia = "LC", .f_ini = march(2), .horas = 10};
    const Settings readjusted{{"ApeReajuste", "S"}, {"ApeCPTReajuste", "1501"}, {"Apeservicio", "SA"}};
    add_concept("1501");

    report_contribution_base(10'000);
    EXPECT_THAT(amounts(pay(ape, {}, readjusted)), ElementsAre("1500 10 100000", "1502 4 40000"));
    const Apec apec = db.all<Apec>().at(0);
    EXPECT_EQ(fmt::format("{} {} {} {} {} {} {} {} {}", apec.cnsape, apec.concepto, apec.horas, apec.valor,
                          apec.horas_comp, apec.valor_comp, apec.periodo, apec.nrocontrato, apec.usuario),
              "5 1502 10 100000 4 40000 1 C-7 ana");

    report_contribution_base(12'000);
    const std::vector<Nvn> rows = pay(ape, {{"APE:DebugGen", "1"}}, readjusted);
    EXPECT_THAT(amounts(rows), ElementsAre("1500 10 100000", "1501 10 20000", "1502 4 8000"));
    EXPECT_THAT(each(rows, &Nvn::base), ElementsAre(2'400'000, 480'000, 480'000));
    EXPECT_THAT(traced(), HasSubstr(" CREAR ADD APEC APE:CNSAPE 5 APE:N_AUSENCIA A5 APE:EMPLEADO E1\n"));
}

/// The readjustment and the compensation are worked out, their lookups traced, before the licence's own row is
/// written, so that a concept missing from either leaves nothing half-written; the rows are still numbered as the
/// licence, its readjustment and its compensation.
TEST_F(Absences, WorkOutTheirReadjustmentAndCompensationBeforeTheirOwnRowIsWritten) {
    add_compensated_licence();
    add_concept("1501");
    const Ape licence{.n_ausencia = "A5", .ausencia = "LC", .f_ini = march(2), .horas = 10};
    const Settings readjusted{{"ApeReajuste", "S"}, {"ApeCPTReajuste", "1501"}, {"Apeservicio", "SA"}};
    const Settings debug{{"APE:DebugGen", "1"}};

    report_contribution_base(12'000);
    const std::vector<Nvn> rows = pay(licence, debug, readjusted);
    EXPECT_THAT(each(rows, &Nvn::concepto), ElementsAre("1500", "1501", "1502"));
    EXPECT_THAT(each(rows, &Nvn::numero), ElementsAre(1, 2, 3));
    std::string trace = traced();
    EXPECT_LT(trace.find(" LICENCIA_COMP "), trace.find(" GRABAR NVN EMPLEADO ")) << trace;

    empty<Ese, Ama>();
    EXPECT_THAT(amounts(pay(licence, debug, readjusted)), ElementsAre("1500 10 100000", "1502 4 40000"));
    trace = traced();
    EXPECT_LT(trace.find(" NO  ENCONTRO Al emp:docto_ident "), trace.find(" GRABAR NVN EMPLEADO ")) << trace;
}

/// Under a concept that does not exist, such as one typed in small letters, a readjustment or a compensation was a
/// novelty that no payroll pays, and the control row said that the licence was compensated, without a word.
TEST_F(Absences, ReadjustedOrCompensatedUnderAConceptThatDoesNotExistAreNamedAndLeftOut) {
    add(Apt{.ausencia = "LX",
            .forma_pago = "B",
            .concepto = "1500",
            .compensada = 1,
            .porc_comp_apl = 40,
            .cpto_comp_apl = "comp"});
    const Ape licence{.cnsape = 5, .n_ausencia = "A5", .ausencia = "LX", .f_ini = march(2), .horas = 10};
    const Ape leave{.n_ausencia = "A6", .f_ini = march(2), .horas = 10};
    const Settings readjusted{{"ApeReajuste", "S"}, {"ApeCPTReajuste", "aj"}, {"Apeservicio", "SA"}};
    const struct {
        const char* reason;
        Ape ape;
        double base;
        Lines rows;
        const char* named;
    } cases[] = {
        {"a compensation", licence, 10'000, {}, "A5: CPT:CONCEPTO 'comp' no existe"},
        {"a readjustment", leave, 12'000, {}, "A6: CPT:CONCEPTO 'aj' no existe"},
        {"none due, none named", leave, 10'000, {"1500 10 100000"}, ""},
    };
    for (const auto& [reason, ape, base, rows, named] : cases) {
        report_contribution_base(base);
        empty<Apec>();
        EXPECT_EQ(amounts(pay(ape, {}, readjusted)), rows) << reason;
        EXPECT_EQ(db.count<Apec>(), 0) << reason;
        EXPECT_EQ(traced(), *named ? fmt::format("NO PROCESADO - Empleado E1 registro {}\n", named) : "") << reason;
    }
}

/// The control row keeps the licence's value as worked out, before the rounding of its novelty.
TEST_F(Absences, KeepTheLicencesUnroundedValueInTheControlRow) {
    add_compensated_licence();
    hire({.empleado = "ODD"}, 3'000'001);
    EXPECT_THAT(amounts(pay({.empleado = "ODD", .ausencia = "LC", .f_ini = march(2), .horas = 1})),
                ElementsAre("1500 1 12500", "1502 0.4 5000"));
    EXPECT_NEAR(db.all<Apec>().at(0).valor, 3'000'001.0 / 240, 1e-9);
}

/// A run that could not write one of its rows leaves none of them, so that it can simply be run again.
TEST_F(Absences, AreUndoneWholeWhenARowIsRefused) {
    add_compensated_licence();
    const Ape licence{.cnsape = 5, .n_ausencia = "A5", .ausencia = "LC", .f_ini = march(2), .horas = 10};

    refuse_writes_to(Apec::table());
    EXPECT_THAT(pay(licence), IsEmpty());
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(traced(), HasSubstr(" ERROR ADD APEC "));

    empty<Ape>();
    add(Ape{.empleado = "E1", .ausencia = "LR", .f_ini = march(2), .horas = 8});
    refuse_writes_to(Nvn::table());
    store_run_rows();
    EXPECT_EQ(launch_directly(suite, ogen_tnap), Outcome::failed);
    EXPECT_THAT(traced(), HasSubstr(" ERROR GRABANCO NVN "));
}

TEST_F(Absences, SayWhyAControlRowCouldNotBeWritten) {
    add_compensated_licence();
    refuse_writes_to(Apec::table());
    EXPECT_THAT(pay({.cnsape = 5, .n_ausencia = "A5", .ausencia = "LC", .f_ini = march(2), .horas = 10}), IsEmpty());
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(traced(), testing::ContainsRegex(" ERROR ADD APEC Error de base de datos - [^ ]+ APE:N_AUSENCIA A5: "
                                                 "[^\n]*refused"));
}

TEST_F(Absences, SayWhyANoveltyCouldNotBeWritten) {
    add(Ape{.empleado = "E1", .ausencia = "LR", .f_ini = march(2), .horas = 8});
    refuse_writes_to(Nvn::table());
    store_run_rows();
    EXPECT_EQ(launch_directly(suite, ogen_tnap), Outcome::failed);
    const std::string trace = traced();
    const std::size_t start = trace.find(" ERROR GRABANCO NVN ");
    ASSERT_NE(start, std::string::npos) << trace;
    EXPECT_THAT(trace.substr(start, trace.find('\n', start) - start),
                testing::MatchesRegex(" ERROR GRABANCO NVN Error de base de datos - .* - NVN: .*refused.*"));
}

TEST_F(Absences, ThatAreSkippedSayWhy) {
    go_unattended();
    hire({.empleado = "GONE", .estado = "R"});
    hire({.empleado = "NONE"}, 0);
    add(Apt{.ausencia = "SC", .concepto = "1599"});
    const std::string nothing = "Novedades de AUSENCIAS no generadas Revise Ausencias\n";
    generate(ogen_tnap);
    EXPECT_EQ(traced(), "No Hay Ausencias Grabadas Revise Ausencias\n" + nothing);

    const struct {
        Ape ape;
        const char* line;
        Settings settings{};
    } cases[] = {
        {{.empleado = "GONE", .f_ini = cpr.f_ini, .horas = 8}, ""},
        {{.f_ini = cpr.f_ini, .horas = 8, .tipo_nom = "QN"}, "", {{"APE:CtrlNomina", "S"}}},
        {{.empleado = "NONE", .f_ini = cpr.f_ini, .horas = 8}, "Empleado NONE sin salario definido\n"},
        {{.ausencia = "ZZ", .f_ini = cpr.f_ini, .horas = 8}, "Empleado E1 TIPO AUSENCIA indefinida ZZ\n"},
        {{.ausencia = "SC", .f_ini = cpr.f_ini, .horas = 8}, "Empleado E1 Concepto No Existe 1599\n"},
        {{.n_ausencia = "7", .horas = 8}, "NO PROCESADO - Empleado E1 registro 7: APE:F_INI sin fecha\n"},
        {{.n_ausencia = "8", .f_ini = cpr.f_ini, .horas = 8, .acum_pag = -8},
         "NO PROCESADO - Empleado E1 registro 8: APE:ACUM_PAG es negativo\n"},
    };
    for (const auto& [ape, line, settings] : cases) {
        pay(ape, settings);
        EXPECT_EQ(traced(), line + nothing);
    }
    EXPECT_EQ(hours(cases[0].ape, {{"Ape:IncRet", "s"}}), 8);

    tnm.hrs_dia = 0;
    EXPECT_THAT(pay({.f_ini = cpr.f_ini, .horas = 8}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro : TNM:HRS_DIA es cero"));
}

/// A number typed as no number must not pay as though it were not set: the absence that it values is left out with a
/// line that names it, while E1's other absence, of the basic type on the same concept, is still paid: 8 hours at
/// 10,000. Blank, it reads as 0: no divisor takes no average, and the row is written at 0 with its line, as ever; no
/// mark is a first pay, counted from the hiring day.
TEST_F(Absences, ANumberTypedAsNoNumberIsNamedAndLeavesOutOnlyTheAbsenceItValues) {
    nom.calendario = "C";
    hire({.empleado = "NEW", .f_antiguedad = {2026, 2, 20}});
    add(Cad{"G", "1000"}, Acu{0, "E1", "MS", "01", "1000", {2026, 2, 28}, 0, 2'400});
    const Ape on_average{.n_ausencia = "A2", .empleado = "E1", .ausencia = "PR", .f_ini = march(20), .horas = 1};
    const Ape of_new{.n_ausencia = "A2", .empleado = "NEW", .ausencia = "LR", .f_ini = {2026, 2, 24}, .horas = 264};
    const Settings first_pay{{"Ausentismo", "calcular"}, {"APE:ValidarIndPL", "S"}};
    const Settings averaged{{"ApeTipoProm", "ACU"}, {"ApeAgrupProm", "G"}};
    const struct {
        const char* reason;
        Ape ape;
        Settings settings;
        Settings variables;
        std::string typed;  ///< for the mark, in EMP:IND_P_LIQ; else the variable ApeDivisorProm
        std::string named;
        std::vector<std::string> blank;
    } cases[] = {
        {"the divisor of an average",
         on_average,
         {},
         averaged,
         "30 dias",
         "ApeDivisorProm '30 dias' no es un numero",
         {"1500 1 0"}},
        {"the mark of a first pay", of_new, first_pay, {}, "S", "EMP:IND_P_LIQ no es un numero", {"1500 264 2640000"}},
    };
    for (const auto& [reason, ape, settings, variables, typed, named, blank] : cases) {
        for (const std::string& text : {typed, std::string()}) {
            empty<Ape, Vsv, Cvr>();
            db.execute(
                Sql("UPDATE EMP SET IND_P_LIQ = ? WHERE EMPLEADO = ?", ape.empleado == "NEW" ? text : "", "NEW"));
            add(Ape{.n_ausencia = "A1", .empleado = "E1", .ausencia = "LR", .f_ini = march(2), .horas = 8}, ape);
            for (const auto& [key, value] : settings) set(key, value);
            for (const auto& [name, value] : variables) set_for("1500", name, value);
            if (ape.empleado == "E1") set_for("1500", "ApeDivisorProm", text);

            std::vector<std::string> rows = amounts(generate(ogen_tnap));
            std::vector<std::string> expected{"1500 8 80000"};
            if (text.empty()) expected.insert(expected.end(), blank.begin(), blank.end());
            EXPECT_THAT(rows, testing::UnorderedElementsAreArray(expected)) << reason << " '" << text << "'";
            if (!text.empty()) {
                EXPECT_THAT(traced(),
                            HasSubstr(fmt::format("NO PROCESADO - Empleado {} registro A2: {}\n", ape.empleado, named)))
                    << reason;
            } else {
                EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << reason;
            }
        }
    }
}

}  // namespace
}  // namespace dezor

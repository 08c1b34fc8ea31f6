/*
 * Runs the generator that turns seizure records (Ebe) into payroll rows (Nvn) and checks both what
 * it deducts and what it says. A test sets up employees, concepts and settings, stores one or more
 * seizures, calls generate, and then compares the returned rows, the trace text, the prompted
 * messages or the totals in glo. Employees and settings stay in place for the whole test, while
 * the looping tests replace the seizures before each run. Most expected amounts follow from E1's
 * salary of 1,000,000, less whatever the concept's Vlr_2 setting shields.
 */
#include "generators/events/seizures.h"

#include "platform/dictionary/seizures.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

// GoogleTest builds a new fixture for each test, so E1 and the concept 5010 are set up afresh
// every time. E1's department, cost centre, CF code and contract number are not arbitrary: later
// tests expect them back in the generated rows.
class Seizures : public PayrollTest {
protected:
    Seizures() {
        hire({.empleado = "E1", .nrocontrato = "C-7", .org = {.dpto = "PRO", .ccosto = "CORTE", .cdg_ccf = "CF"}},
             1'000'000);
        add_concept("5010");
    }

    /// Makes `ebe` the only seizure: E1's, active and on the concept 5010 unless it says otherwise.
    void seize(Ebe ebe) {
        // Only blank fields are filled, so a case can pass the state "a", the concept 9 or another
        // employee and have it kept. The number S1 is set without asking, because the expected
        // trace lines name it.
        if (ebe.empleado.blank()) ebe.empleado = "E1";
        if (ebe.concepto.blank()) ebe.concepto = "5010";
        if (ebe.estado.blank()) ebe.estado = "A";
        ebe.n_embargo = "S1";
        // Emptying the table first lets a loop call this once per case without the earlier
        // seizures being paid again.
        empty<Ebe>();
        add(ebe);
    }
};

// The balance is sld_mxm less pag_acm, here 100 - 90 = 10, and it cuts a fixed 50 down to 10
// unless the form is a capital D. A percentage is taken after the shield: (1,000,000 - 400,000) x
// 20% = 120,000. The case with no form at all shows that a blank one is read as a percentage, and
// its 200,000 that a shield of -5 does not raise the base.
TEST_F(Seizures, AreValuedByTheirFormAndBalance) {
    const struct {
        const char* reason;
        Ebe ebe;
        const char* shielded;
        double value;
    } cases[] = {
        {"a fixed deduction ignores the balance", {.valor = 50, .forma_d = "D", .sld_mxm = 100, .pag_acm = 90}, "", 50},
        {"a fixed value stops at the balance", {.valor = 50, .forma_d = "V", .sld_mxm = 100, .pag_acm = 90}, "", 10},
        {"only the capital D is spared the cap", {.valor = 50, .forma_d = "d", .sld_mxm = 100, .pag_acm = 90}, "", 10},
        {"a percentage is of the whole salary", {.valor = 20, .forma_d = "P"}, "", 200'000},
        {"less what is shielded", {.valor = 20, .forma_d = "P"}, "400000", 120'000},
        {"a negative shield is none", {.valor = 20}, "-5", 200'000},
        {"the period's last day is in time", {.f_ini = Date(2026, 3, 30), .valor = 7, .forma_d = "V"}, "", 7},
    };
    for (const auto& [reason, ebe, shielded, value] : cases) {
        seize(ebe);
        // Set in every case, even to an empty text, so that the shield of one case does not carry
        // over into the next. The name is in capitals here and Vlr_2 elsewhere, and both spellings
        // are expected to take effect.
        set_for("5010", "VLR_2", shielded);
        EXPECT_THAT(each(generate(ogen_tne), &Nvn::valor), ElementsAre(value)) << reason;
    }
}

/// Read as 0, a shield typed with thousands points or a currency sign would seize the whole salary's share.
TEST_F(Seizures, AShieldTypedAsNoNumberIsNamedAndShieldsNoSeizureOfTheSalary) {
    // E2 has a concept and a valid shield of its own, so its (1,000,000 - 400,000) x 20% = 120,000
    // must come out whatever is typed for 5010. That shows an unreadable shield stops one
    // concept's percentages and not the whole run.
    hire({.empleado = "E2"}, 1'000'000);
    add_concept("5020");
    set_for("5020", "Vlr_2", "400000");
    const struct {
        const char* shield;
        std::vector<std::string> paid;  ///< of E1's percentage, E1's fixed value and E2's percentage on another concept
    } cases[] = {
        {"", {"5010 0 200000", "5010 0 7", "5020 0 120000"}},
        {"1.750.905", {"5010 0 7", "5020 0 120000"}},
        {"875452,5", {"5010 0 7", "5020 0 120000"}},
        {"$400000", {"5010 0 7", "5020 0 120000"}},
        {"abc", {"5010 0 7", "5020 0 120000"}},
    };
    for (const auto& [shield, paid] : cases) {
        empty<Ebe>();
        // P1 is a percentage and needs the shield to find its base, so it is the one dropped when
        // the shield cannot be read. V1 is a fixed value of 7 that does not depend on the salary
        // and is still paid.
        add(Ebe{.cnsebe = 1, .empleado = "E1", .n_embargo = "P1", .concepto = "5010", .valor = 20, .estado = "A"},
            Ebe{.cnsebe = 2,
                .empleado = "E1",
                .n_embargo = "V1",
                .concepto = "5010",
                .valor = 7,
                .forma_d = "V",
                .estado = "A"},
            Ebe{.cnsebe = 3, .empleado = "E2", .n_embargo = "P2", .concepto = "5020", .valor = 20, .estado = "A"});
        set_for("5010", "Vlr_2", shield);
        EXPECT_THAT(amounts(generate(ogen_tne)), ElementsAreArray(paid)) << shield;
        const std::string named =
            fmt::format("NO PROCESADO - Empleado E1 registro P1: Vlr_2 '{}' no es un numero\n", shield);
        // An empty shield means none was set, which is no error, so that case must leave no line
        // about a skipped record.
        if (*shield) {
            EXPECT_THAT(traced(), HasSubstr(named)) << shield;
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO")));
        }
        // The counter must start again with each run and count only the rows produced: 3 for the
        // empty shield, then 2 for each unreadable one.
        EXPECT_EQ(glo.numero, std::ssize(paid)) << shield;
    }
}

/// A fixed amount typed without its form reads as a percentage, and taken so it would deduct many salaries.
TEST_F(Seizures, AShareAboveTheWholeSeizableSalaryIsNamedAndDeductsNothing) {
    // The limit is inclusive: 100 per cent pays the full 1,000,000, while 100.5 pays nothing.
    // 150,000 without a form is read as a percentage and refused, yet with the form V it is paid
    // as it stands.
    const struct {
        const char* reason;
        Ebe ebe;
        std::vector<double> paid;
    } cases[] = {
        {"the whole seizable salary may be seized", {.valor = 100, .forma_d = "P"}, {1'000'000}},
        {"an amount without its form", {.valor = 150'000}, {}},
        {"the same amount with its form", {.valor = 150'000, .forma_d = "V"}, {150'000}},
        {"a share just above the whole", {.valor = 100.5, .forma_d = "P"}, {}},
    };
    for (const auto& [reason, ebe, paid] : cases) {
        seize(ebe);
        EXPECT_THAT(each(generate(ogen_tne), &Nvn::valor), ElementsAreArray(paid)) << reason;
        // The line must appear exactly when nothing is paid. The third case follows one that is
        // named, so it also relies on the trace of the earlier run being gone.
        const bool is_named = traced().find("registro S1: EBE:VALOR mayor que 100 por ciento\n") != std::string::npos;
        EXPECT_EQ(is_named, paid.empty()) << reason;
    }
}

/// Left empty, the day from which a seizure applies is no later than any period; a text that is no date could be.
TEST_F(Seizures, WithoutTheirFirstDayApplyButNotWithOneThatIsNoDate) {
    for (const BadDate& bad : bad_dates()) {
        const std::string reason = bad.stored.value_or("NULL");
        // Stored with a valid date first; spoil then puts the bad content into the column itself.
        // The date is within the period, so whatever changes in the outcome comes from the spoiled
        // column.
        seize({.f_ini = Date(2026, 3, 1), .valor = 7, .forma_d = "V"});
        spoil(Ebe::table(), "F_INI", bad, Sql(""));
        // Without this, a line left by an earlier bad date could satisfy the check for this one,
        // or break the check that an empty date leaves none.
        trace.clear();
        const std::vector<Nvn> rows = generate(ogen_tne);
        if (bad.left_empty()) {
            EXPECT_THAT(each(rows, &Nvn::valor), ElementsAre(7)) << reason;
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << reason;
        } else {
            EXPECT_THAT(rows, IsEmpty()) << reason;
            EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro S1: EBE:F_INI no es una fecha"))
                << reason;
        }
    }
}

TEST_F(Seizures, ThatAreSkippedSayWhy) {
    // Each of these employees fails for one reason: POOR earns less than the shield set below
    // (300,000 - 400,000 = -100,000), NONE has no salary, and AWAY belongs to class 02 while the
    // run is for class 01.
    hire({.empleado = "POOR"}, 300'000);
    hire({.empleado = "NONE"}, 0);
    hire({.empleado = "AWAY", .clase_nom = "02"});
    set_for("5010", "Vlr_2", "400000");
    // Each seizure is stopped by one condition. The state is a lower-case "a", which does not
    // count as active; the first day is one day after the period's end; the concept 9 was never
    // added; and 90 - 90 leaves no balance. For AWAY only the general closing message is expected.
    const struct {
        Ebe ebe;
        const char* line;
    } cases[] = {
        {{.valor = 5, .estado = "a"}, " PARA EL EMPLEADO E1 EL EMBARGO S1 NO ESTA ACTIVO \n"},
        {{.f_ini = Date(2026, 3, 31), .valor = 5}, " LA FECHA 31.03.2026 POSTERIOR A  CPR:F_FIN 30.03.2026\n"},
        {{.concepto = "9", .valor = 5}, " PARA EL EMPLEADO E1 EL CONCEPTO 9 NO ENCONTRADO \n"},
        {{.empleado = "NONE", .valor = 5}, "Empleado NONE sin salario definido\n"},
        {{.empleado = "POOR", .valor = 5}, "menor que cero -100000 hsl:salario 300000 Vlr_2 400000\n"},
        {{.valor = 5, .forma_d = "V", .sld_mxm = 90, .pag_acm = 90}, " EL EMBARGO S1 NO TIENE VALOR \n"},
        {{.empleado = "AWAY", .valor = 5}, "Embargos no generados\n"},
    };
    for (const auto& [ebe, line] : cases) {
        seize(ebe);
        EXPECT_THAT(generate(ogen_tne), IsEmpty()) << line;
        EXPECT_THAT(traced(), HasSubstr(line));
        // Exactly one message per run, whatever the reason: the reason itself goes to the trace,
        // and the user is told only that nothing was generated.
        EXPECT_THAT(prompts.messages, ElementsAre("Embargos no generados|Atencion"));
    }
}

/// The payroll adds each deduction to what was paid, and binary sums leave billionths beside the exact total.
TEST_F(Seizures, PaidUpToTheirTotalOweNothingThoughThePaymentsAddUpInBinary) {
    // In decimals these payments add up to exactly 2,037,490.11, the total used in the first two
    // cases. They are summed in a loop, in this order, to get the same kind of binary remainder
    // that a running total collects.
    double paid = 0;
    for (const double payment : {266'789.3, 189'824.0, 485'597.6, 391'275.81, 295'765.0, 183'567.4, 224'671.0}) {
        paid += payment;
    }
    // Guards the premise: if the payments were changed or reordered so that the sum no longer fell
    // short, the cases below would pass without testing anything.
    ASSERT_GT(2'037'490.11 - paid, 0) << "the sum must fall short of the total by its last binary digit";
    const struct {
        const char* forma_d;
        double valor;
        double sld_mxm;
        std::vector<std::string> paid;
    } cases[] = {
        {"V", 150'000, 2'037'490.11, {}},
        {"P", 20, 2'037'490.11, {}},
        {"V", 150'000, 2'037'490.12, {"5010 0 0.01"}},
    };
    // A remainder far below a cent must count as paid up, for a fixed value and a percentage
    // alike. The last case raises the total by one cent and expects that 0.01 to be deducted, so
    // the tolerance must stay smaller than a cent.
    for (const auto& [forma_d, valor, sld_mxm, rows] : cases) {
        seize({.valor = valor, .forma_d = forma_d, .sld_mxm = sld_mxm, .pag_acm = paid});
        EXPECT_THAT(amounts(generate(ogen_tne)), ElementsAreArray(rows)) << forma_d << " " << sld_mxm;
        if (rows.empty()) {
            EXPECT_THAT(traced(), HasSubstr(" EL EMBARGO S1 NO TIENE VALOR \n"));
        }
    }
}

TEST_F(Seizures, StillBindARetiredEmployee) {
    hire({.empleado = "GONE", .estado = "R"});
    seize({.empleado = "GONE", .valor = 5, .forma_d = "V"});
    EXPECT_THAT(amounts(generate(ogen_tne)), ElementsAre("5010 0 5"));
}

TEST_F(Seizures, LeaveOutAnAmountTooLargeToStoreWithALine) {
    seize({.valor = 1e308});
    EXPECT_THAT(generate(ogen_tne), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1"));
}

TEST_F(Seizures, GiveNumberedRowsInTheOrderOfEmployeeAndDate) {
    hire({.empleado = "E0"});
    // Stored in the reverse of the expected order. E0 comes before E1, and within E1 the seizure
    // without a date comes before the one of 2025, which gives 43, 42, 41.
    add(Ebe{.cnsebe = 41, .empleado = "E1", .concepto = "5010", .f_ini = Date(2025, 5, 1), .valor = 1, .estado = "A"},
        Ebe{.cnsebe = 42, .empleado = "E1", .concepto = "5010", .valor = 2, .estado = "A"},
        Ebe{.cnsebe = 43, .empleado = "E0", .concepto = "5010", .valor = 3, .estado = "A"});
    suite.qrt.id_web = 77;

    const std::vector<Nvn> rows = generate(ogen_tne);

    ASSERT_THAT(each(rows, &Nvn::n_prestamo), ElementsAre("43", "42", "41"));
    // The row's own cnsnvn is copied into the expected value, so its number is not checked here.
    // The loan number is the seizure's cnsebe as text, and f_novedad is the first of March 2026,
    // not the seizure's own first day in 2025.
    EXPECT_EQ(rows[2], (Nvn{.cnsnvn = rows[2].cnsnvn,
                            .tipo_nom = "MS",
                            .clase_nom = "01",
                            .numero = 3,
                            .envio = "XX",
                            .ano = "2026",
                            .mes = "03",
                            .periodo = "1",
                            .empleado = "E1",
                            .concepto = "5010",
                            .valor = 10'000,
                            .f_p_liq = Date(2026, 3, 30),
                            .mes_contable = "03",
                            .n_prestamo = "41",
                            .f_novedad = Date(2026, 3, 1),
                            .org = {.dpto = "PRO", .ccosto = "CORTE", .cdg_ccf = "CF"},
                            .nrocontrato = "C-7",
                            .cnskweb = 77,
                            .hrs_dia = 8}));
    EXPECT_EQ(glo.numero, 3);
    // E1 contributes 10,000 + 20,000, which leaves 72,000 for E0: 3% of the 2,400,000 that hire
    // gives when no salary is passed.
    EXPECT_EQ(glo.valores, 102'000);
}

TEST_F(Seizures, AreChargedToTheirAgreementOnlyWhenAsked) {
    // This links E1 to the agreement KNOWN with another department and cost centre. It gives no CF
    // code, and the row is expected to keep E1's own.
    add(Empv{.empleado = "E1", .convenio = "KNOWN", .dpto = "MAQ", .ccosto = "UNIF"});
    seize({.valor = 5, .agreement = {"KNOWN", "text", 9}});
    EXPECT_EQ(generate(ogen_tne).at(0).agreement, Agreement{});

    // Stays on for the rest of the test, so the last seizure below is charged by agreement too.
    glo.ind_convenio = 1;
    const Nvn known = generate(ogen_tne).at(0);
    EXPECT_EQ(known.agreement, (Agreement{"KNOWN", "text", 9}));
    EXPECT_EQ(known.org, (Organisation{.dpto = "MAQ", .ccosto = "UNIF", .cdg_ccf = "CF"}));

    // E1 has no link to OTHER, so the row does not keep that code and carries PRO instead, the
    // same text as E1's department.
    seize({.valor = 5, .agreement = {"OTHER"}});
    EXPECT_EQ(generate(ogen_tne).at(0).agreement.convenio, "PRO");
}

/// Seizures under a code that names no one are named in the same order on either engine: one of no code at all (NULL)
/// first, as on SQLite.
TEST_F(Seizures, OfNoOneAreNamedThoseOfNoCodeFirst) {
    add(Ebe{.cnsebe = 1, .empleado = "GONE", .concepto = "5010", .valor = 5, .estado = "A"},
        Ebe{.cnsebe = 2, .empleado = "LOST", .concepto = "5010", .valor = 5, .estado = "A"});
    // The seizure without a code is stored second, so plain insertion order would name GONE first.
    // The check below uses a single text for both lines, which fixes their order and leaves
    // nothing in between.
    db.execute(Sql("UPDATE EBE SET EMPLEADO = NULL WHERE CNSEBE = 2"));
    generate(ogen_tne);

    EXPECT_THAT(traced(), HasSubstr(" EL EMPLEADO  NO ENCONTRADO\n EL EMPLEADO GONE NO ENCONTRADO\n"));
}

TEST_F(Seizures, SayWhenThereAreNoneAtAll) {
    go_unattended();
    generate(ogen_tne);
    // Compared as a whole, so nothing else may be traced. In an unattended run the notice goes to
    // the trace and no prompt is raised.
    EXPECT_EQ(traced(), "NO HAY EMBARGOS DISPONIBLES Atencion\n");
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(Seizures, DebugLinesShowTheStatementButNoPassword) {
    set("EBE:DEBUG", "1");
    seize({.valor = 50, .forma_d = "V", .sld_mxm = 100, .pag_acm = 90});
    generate(ogen_tne);
    // The tail of the statement shows the run limited to type MS and class 01, and the sort by
    // employee and first day on which the order of the rows depends.
    EXPECT_THAT(traced(),
                HasSubstr("EMP.TIPO_NOM = 'MS' AND  EMP.CLASE_NOM = '01')  ORDER BY EBE.EMPLEADO,EBE.F_INI loc:"));
    EXPECT_THAT(traced(), HasSubstr(" FINAL EMPLEADO E1 w_Valor 10 EBE:Sld_Mxm 100 EBE:Pag_Acm 90\n"));
    EXPECT_THAT(traced(), Not(HasSubstr("@")));
}

}  // namespace
}  // namespace dezor

#include "generators/events/subsidies/subsidies.h"

#include "platform/dictionary/settings.h"
#include "platform/dictionary/subsidies.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Variables = std::vector<std::pair<const char*, const char*>>;

class Subsidies : public PayrollTest {
protected:
    Subsidies() {
        hire({.empleado = "E1", .apellido = "Zea", .org = {.dpto = "PRO", .ccosto = "CORTE", .grupo = "G1"}},
             3'000'000);
        add_concept("1740");
        add(Axt{.auxilio = "ALWAYS", .concepto = "1740"}, Axt{.auxilio = "THIRD", .cond_per = 3, .concepto = "1740"});
    }

    /// What `axe` leaves open is E1's, for all of 2026 and 1,200,000 in instalments of 300,000 unless it says
    /// otherwise.
    void grant(Axe axe) {
        if (axe.empleado.blank()) axe.empleado = "E1";
        if (axe.auxilio.blank()) axe.auxilio = "ALWAYS";
        if (!axe.f_ini.is_set()) axe.f_ini = Date(2026, 1, 1);
        if (!axe.f_fin.is_set()) axe.f_fin = Date(2026, 12, 30);
        if (axe.monto == 0) axe.monto = 1'200'000;
        if (axe.cuota == 0) axe.cuota = 300'000;
        add(axe);
    }

    std::vector<Nvn> pay_only(const Axe& axe, const Variables& variables = {}) {
        empty<Axe, Cvr>();
        grant(axe);
        for (const auto& [name, value] : variables) set_for("1740", name, value);
        return generate(ogen_tnax);
    }

    struct Case {
        const char* reason;
        Axe axe;
        Variables variables;
        double value;
    };

    void expect_instalments(const std::vector<Case>& cases) {
        for (const auto& [reason, axe, variables, value] : cases) {
            EXPECT_THAT(amounts(pay_only(axe, variables)), ElementsAre(fmt::format("1740 0 {}", value))) << reason;
        }
    }
};

TEST_F(Subsidies, ArePaidOnlyWhenApprovedCurrentAndThroughPayroll) {
    hire({.empleado = "GONE", .estado = "R"});
    hire({.empleado = "AWAY", .clase_nom = "02"});
    add(Axt{.auxilio = "WILD", .cond_per = 11, .concepto = "1740"}, Axt{.auxilio = "NOCPT", .concepto = "9"});
    const struct {
        Axe axe;
        std::size_t rows;
        const char* trace = "";
    } cases[] = {
        {{.f_ini = Date(2026, 3, 30), .estadoaxe = "APROBADA", .formapago = "n"}, 1},
        {{.f_fin = Date(2026, 3, 1), .estadoaxe = "aprobado"}, 1},
        {{.f_ini = Date(2026, 3, 31)}, 0},
        {{.f_fin = Date(2026, 2, 28)}, 0},
        {{.estadoaxe = "Negado"}, 0},
        {{.formapago = "T"}, 0},
        {{.acumulado = 1'200'000}, 0},
        {{.empleado = "GONE"}, 0},
        {{.empleado = "AWAY"}, 0},
        {{.auxilio = "NOCPT"}, 0, "NO PROCESADO - Empleado E1 registro : AXT:CONCEPTO no existe\n"},
        {{.auxilio = "WILD"}, 0, "REVISE CONDICION PERIODO EN TIPO AUXILIO WILD\n"},
        {{.auxilio = "?"}, 0, " AXE:empleado E1 TIPO AUXILIO indefinida  CONCEPTO  CONDICIONADOR 0 AXE:CUOTA 300000\n"},
        {{.auxilio = "THIRD"},
         0,
         " Para el empleado AXE:EMPLEADO E1 NO LIQUIDADO POR CONDICIONADOR AXT:COND_PER 3 CON_PER[AXT:COND_PER] \n"},
    };
    for (int number = 0; const auto& [axe, rows, line] : cases) {
        EXPECT_EQ(pay_only(axe).size(), rows) << "case " << ++number;
        EXPECT_EQ(traced(), line);
    }

    set("Axe:CtrolSaldo", "S");
    set("AXE:REVCOND", "N");
    EXPECT_EQ(pay_only({.auxilio = "THIRD", .f_fin = Date(2026, 2, 28)}).size(), 1U);

    // In small letters, as the run's other letters are read: the balance past the end went unpaid without a word.
    set("Axe:CtrolSaldo", "s");
    set("AXE:REVCOND", "n");
    EXPECT_EQ(pay_only({.auxilio = "THIRD", .f_fin = Date(2026, 2, 28)}).size(), 1U) << "in small letters";
}

/// Dates typed the wrong way round paid a whole period's instalment when both fell in it, and never when they did not.
TEST_F(Subsidies, OneThatEndsBeforeItBeginsIsNamedInThePeriodsItsDatesSpan) {
    const Variables daily{{"AuxDia", "Z"}};
    const struct {
        const char* reason;
        Date f_ini;
        Date f_fin;
        std::vector<std::string> paid;
        bool named;
    } cases[] = {
        {"in order, paid by its days", Date(2026, 3, 10), Date(2026, 3, 20), {"1740 0 110000"}, false},
        {"both inside the period", Date(2026, 3, 20), Date(2026, 3, 10), {}, true},
        {"spanning the year", Date(2026, 12, 30), Date(2026, 1, 1), {}, true},
        {"spanning later periods only", Date(2026, 12, 30), Date(2026, 6, 1), {}, false},
    };
    for (const auto& [reason, f_ini, f_fin, paid, named] : cases) {
        EXPECT_THAT(amounts(pay_only({.n_auxilio = "A1", .f_ini = f_ini, .f_fin = f_fin}, daily)),
                    ElementsAreArray(paid))
            << reason;
        const std::string line = "NO PROCESADO - Empleado E1 registro A1: AXE:F_FIN anterior a AXE:F_INI\n";
        EXPECT_EQ(traced().find(line) != std::string::npos, named) << reason;
    }
}

TEST_F(Subsidies, OneWhoseAmountGrantedWasNeverEnteredOrIsBelowNothingIsNamedWhereItIsDue) {
    hire({.empleado = "AWAY", .clase_nom = "02"});
    const struct {
        const char* reason;
        Axe axe;
        bool named;
    } cases[] = {
        {"an instalment", {.n_auxilio = "A1"}, true},
        {"not approved", {.n_auxilio = "A1", .estadoaxe = "Negado"}, false},
        {"through treasury", {.n_auxilio = "A1", .formapago = "T"}, false},
        {"of a later period", {.n_auxilio = "A1", .f_ini = Date(2026, 6, 1)}, false},
        {"of another payroll", {.n_auxilio = "A1", .empleado = "AWAY"}, false},
    };
    for (const auto& [reason, axe, named] : cases) {
        for (const Sql& none : never_entered()) {
            SCOPED_TRACE(none.text());
            pay_only(axe);
            db.execute(Sql("UPDATE AXE SET MONTO = ") + none);
            EXPECT_THAT(generate(ogen_tnax), IsEmpty()) << reason;
            const std::string line = "NO PROCESADO - Empleado E1 registro A1: AXE:MONTO en blanco\n";
            EXPECT_EQ(traced().find(line) != std::string::npos, named) << reason;
        }
    }
    // Granted below nothing, it was passed over as granted nothing, and never paid.
    pay_only({.n_auxilio = "A1"});
    db.execute(Sql("UPDATE AXE SET MONTO = -1200000"));
    EXPECT_THAT(generate(ogen_tnax), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro A1: AXE:MONTO es negativo\n"));

    // Granted nothing, it is passed over.
    pay_only({.n_auxilio = "A1"});
    db.execute(Sql("UPDATE AXE SET MONTO = 0"));
    EXPECT_THAT(generate(ogen_tnax), IsEmpty());
    EXPECT_THAT(traced(), Not(HasSubstr("AXE:MONTO")));

    // One paid by the day out of its amount granted needs no instalment of its own: that amount is all it grants.
    pay_only({.n_auxilio = "A1"}, {{"AuxDia", "S"}});
    db.execute(Sql("UPDATE AXE SET CUOTA = 0"));
    EXPECT_THAT(generate(ogen_tnax), Not(IsEmpty()));
    db.execute(Sql("UPDATE AXE SET MONTO = NULL"));
    EXPECT_THAT(generate(ogen_tnax), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro A1: AXE:MONTO en blanco\n"));
}

/// Treasury pays the whole amount granted of a subsidy sent to it. One whose payment form was turned to payroll
/// afterwards was paid again, in instalments, until payroll too had paid it all.
TEST_F(Subsidies, OneThatTreasuryIsPayingIsNamedAndNotPaidThroughPayrollToo) {
    const struct {
        const char* reason;
        const char* cnsfct;
        std::vector<std::string> paid;
    } cases[] = {
        {"sent to treasury", "20260305101010TNAX", {}},
        {"never sent", "", {"1740 0 300000"}},
    };
    for (const auto& [reason, cnsfct, paid] : cases) {
        EXPECT_THAT(amounts(pay_only({.n_auxilio = "A1", .cnsfct = cnsfct, .formapago = "N"})), ElementsAreArray(paid))
            << reason;
        const std::string line =
            "NO PROCESADO - Empleado E1 registro A1: enviado a Tesoreria AXE:CNSFCT 20260305101010TNAX\n";
        EXPECT_EQ(traced().find(line) != std::string::npos, paid.empty()) << reason;
    }
    db.execute(Sql("UPDATE AXE SET CNSFCT = NULL"));
    EXPECT_THAT(amounts(generate(ogen_tnax)), ElementsAre("1740 0 300000")) << "linked to no commitment";
}

/// A subsidy granted an amount but never an instalment, nor a share of the salary, was written as a novelty of 0 in
/// every period, counted as a subsidy generated, and never paid.
TEST_F(Subsidies, OneWithNoInstalmentOfItsOwnIsNamedAndWritesNoNoveltyOfNothing) {
    const struct {
        const char* reason;
        Axe axe;
        Variables variables;
        std::optional<double> cuota;  ///< none for NULL
        std::vector<std::string> paid;
    } cases[] = {
        {"an instalment never entered", {}, {}, std::nullopt, {}},
        {"an instalment of 0", {}, {}, 0, {}},
        {"by the day", {}, {{"AuxDia", "Z"}}, 0, {}},
        {"limited to a share", {}, {{"Axt:PorcLimite", "80"}}, 0, {}},
        {"an instalment entered", {}, {}, 1000, {"1740 0 1000"}},
        {"a share of the salary", {.porc_auxiilio = 10}, {}, 0, {"1740 0 300000"}},
        {"the amount granted by the day", {.f_fin = Date(2026, 4, 30)}, {{"AuxDia", "S"}}, 0, {"1740 0 300000"}},
    };
    for (const auto& [reason, axe, variables, cuota, paid] : cases) {
        Axe numbered = axe;
        numbered.n_auxilio = "A1";
        pay_only(numbered, variables);
        db.execute(cuota ? Sql("UPDATE AXE SET CUOTA = ?", *cuota) : Sql("UPDATE AXE SET CUOTA = NULL"));
        EXPECT_THAT(amounts(generate(ogen_tnax)), ElementsAreArray(paid)) << reason;
        const std::string line = "NO PROCESADO - Empleado E1 registro A1: AXE:CUOTA es cero\n";
        EXPECT_EQ(traced().find(line) != std::string::npos, paid.empty()) << reason;
    }
}

/// An instalment typed as the share of the salary was taken as that many salaries, and the whole amount granted was
/// paid at once.
TEST_F(Subsidies, AShareAboveTheWholeSalaryIsNamedAndPaysNothing) {
    const struct {
        const char* reason;
        double share;
        Variables variables;
        std::vector<std::string> paid;
    } cases[] = {
        {"the whole salary", 100, {}, {"1740 0 3000000"}},
        {"a share just above it", 100.5, {}, {}},
        {"the instalment typed as the share", 300'000, {}, {}},
        {"by the day", 300'000, {{"AuxDia", "Z"}}, {}},
        {"by the day out of the amount granted, which takes no share", 300'000, {{"AuxDia", "S"}}, {"1740 0 300000"}},
    };
    for (const auto& [reason, share, variables, paid] : cases) {
        EXPECT_THAT(amounts(pay_only({.n_auxilio = "A1", .monto = 3'640'000, .porc_auxiilio = share}, variables)),
                    ElementsAreArray(paid))
            << reason;
        const std::string line = "NO PROCESADO - Empleado E1 registro A1: AXE:PORC_AUXIILIO mayor que 100 por ciento\n";
        EXPECT_EQ(traced().find(line) != std::string::npos, paid.empty()) << reason;
    }
}

TEST_F(Subsidies, AreAShareOfTheSalaryWithinTheirLimits) {
    tnm.dias_p = 15;
    cpr.con_per_03 = "S";
    vsy.sal_min_lega = 50'000;
    vsy.sal_min_empr = 60'000;
    vsy.sal_min_conv = 70'000;
    hire({.empleado = "NONE"}, 0);
    hire({.empleado = "FLEX", .jornada = "P"}, 0);
    add(Hsl{.empleado = "FLEX", .salario = 1'000'000, .tpsalario = "F", .cnsempb = "B"}, Jor{"P", 0.5},
        Empc{.empleado = "FLEX", .cnsempb = "B", .concepto = "F1", .valor = 200'000}, Cad{"FX", "F1"});
    const std::pair limit{"Axt:PorcLimite", "80"};
    expect_instalments({
        {"of the fortnight", {.porc_auxiilio = 10}, {}, 300'000},
        {"of the month, under a conditioner", {.auxilio = "THIRD", .porc_auxiilio = 10}, {}, 600'000},
        {"half days, flexible parts", {.empleado = "FLEX", .porc_auxiilio = 10}, {{"Axe:AgrupEMPC", "FX"}}, 60'000},
        {"no salary", {.empleado = "NONE", .porc_auxiilio = 10}, {}, 0},
        {"scaled", {}, {limit}, 240'000},
        {"one legal minimum", {}, {limit, {"Axt:SalariosTope", "legal"}}, 50'000},
        {"two of the company's", {}, {limit, {"Axt:SalariosTope", "Empresa"}, {"Axt:NSalTope", "2"}}, 120'000},
        {"the agreement's", {}, {limit, {"Axt:SalariosTope", "Convencional"}}, 70'000},
        {"an unknown minimum", {}, {limit, {"Axt:SalariosTope", "Otro"}}, 0},
        {"no cap without a percentage", {}, {{"Axt:SalariosTope", "Legal"}}, 300'000},
        {"the balance", {.acumulado = 1'160'000}, {}, 40'000},
    });
}

/// A grouping of the flexible parts that does not exist, such as one typed in small letters, or that takes in no
/// concept, found nothing: the share was taken of the salary without its flexible parts (50,000 for 60,000), without a
/// word.
TEST_F(Subsidies, OnTheFlexiblePartsOfAGroupingOfNoConceptAreNamedAndPayNothing) {
    tnm.dias_p = 15;
    hire({.empleado = "FLEX", .jornada = "P"}, 0);
    add(Hsl{.empleado = "FLEX", .salario = 1'000'000, .tpsalario = "F", .cnsempb = "B"}, Jor{"P", 0.5},
        Empc{.empleado = "FLEX", .cnsempb = "B", .concepto = "F1", .valor = 200'000}, Cad{"FX", "F1"}, Cad{"EMPT", ""});
    for (const char* grouping : {"fx", "NOPE", "EMPT"}) {
        EXPECT_THAT(
            pay_only({.n_auxilio = "A1", .empleado = "FLEX", .porc_auxiilio = 10}, {{"Axe:AgrupEMPC", grouping}}),
            IsEmpty())
            << grouping;
        EXPECT_THAT(traced(), HasSubstr(fmt::format(
                                  "NO PROCESADO - Empleado FLEX registro A1: Axe:AgrupEMPC {} no existe\n", grouping)));
    }
}

/// Read as 0, a limit typed as "80%" would pay the whole instalment, and a number of minimum salaries in words only
/// one of them.
TEST_F(Subsidies, ALimitTypedAsNoNumberIsNamedAndPaysNoInstalmentThatItLimits) {
    nom.calendario = "C";
    vsy.sal_min_lega = 100'000;
    hire({.empleado = "E2", .apellido = "Arias"});
    add_concept("1750");
    add(Axt{.auxilio = "OTHER", .concepto = "1750"});
    const std::pair limit{"Axt:PorcLimite", "80"};
    const std::pair legal{"Axt:SalariosTope", "Legal"};
    const struct {
        const char* reason;
        Variables variables;
        const char* paid;   ///< E1's instalment; none when it is left out
        const char* named;  ///< the text that leaves it out
    } cases[] = {
        {"a blank limit pays the whole", {{"Axt:PorcLimite", ""}, legal}, "1740 0 300000", ""},
        {"a percentage with its sign", {{"Axt:PorcLimite", "80%"}}, "", "Axt:PorcLimite '80%'"},
        {"a decimal comma", {{"Axt:PorcLimite", "80,5"}, legal}, "", "Axt:PorcLimite '80,5'"},
        {"a blank number of minimum salaries is one", {limit, legal, {"Axt:NSalTope", ""}}, "1740 0 100000", ""},
        {"minimum salaries in words", {limit, legal, {"Axt:NSalTope", "dos"}}, "", "Axt:NSalTope 'dos'"},
        {"no minimum salary caps it, so their number is not read",
         {limit, {"Axt:NSalTope", "dos"}},
         "1740 0 240000",
         ""},
        {"paid by the day, it is not limited", {{"Axt:PorcLimite", "80%"}, {"AuxDia", "S"}}, "1740 0 100000", ""},
    };
    for (const auto& [reason, variables, paid, named] : cases) {
        empty<Axe, Cvr>();
        grant({.n_auxilio = "A1"});
        grant({.n_auxilio = "A2", .empleado = "E2", .auxilio = "OTHER"});
        for (const auto& [name, value] : variables) set_for("1740", name, value);
        std::vector<std::string> expected{"1750 0 300000"};
        if (*paid) expected.emplace_back(paid);

        EXPECT_THAT(amounts(generate(ogen_tnax)), ElementsAreArray(expected)) << reason;
        expect_left_out_for_no_number("E1 registro A1", named, reason);
        EXPECT_EQ(glo.numero, std::ssize(expected)) << reason;
    }
}

/// Compared on the server, an amount granted or paid that another program stored as no plain number was beyond any
/// amount, and the subsidy went unpaid without a line. It is named as any number column that holds no number is, and a
/// blank amount paid is none.
TEST_F(Subsidies, AnAmountThatIsNoNumberIsNamedAndABlankOneIsNone) {
    hire({.empleado = "E2", .apellido = "Arias"});
    const struct {
        const char* reason;
        Sql spoil;
        const char* paid;   ///< E1's instalment; none when it is not paid
        const char* named;  ///< the column that leaves it out
        bool only_on_sqlite = false;
    } cases[] = {
        {"paid NaN", Sql("UPDATE AXE SET ACUMULADO = 'NaN' WHERE N_AUXILIO = 'A1'"), "", "AXE:ACUMULADO"},
        {"paid Infinity", Sql("UPDATE AXE SET ACUMULADO = 'Infinity' WHERE N_AUXILIO = 'A1'"), "", "AXE:ACUMULADO"},
        {"granted -Infinity", Sql("UPDATE AXE SET MONTO = '-Infinity' WHERE N_AUXILIO = 'A1'"), "", "AXE:MONTO"},
        {"paid a word", Sql("UPDATE AXE SET ACUMULADO = 'abc' WHERE N_AUXILIO = 'A1'"), "", "AXE:ACUMULADO", true},
        {"nothing paid yet, blank", Sql("UPDATE AXE SET ACUMULADO = '' WHERE N_AUXILIO = 'A1'"), "1740 0 300000", "",
         true},
    };
    for (const auto& [reason, spoil, paid, named, only_on_sqlite] : cases) {
        if (only_on_sqlite && on_postgresql()) continue;
        empty<Axe>();
        grant({.n_auxilio = "A1"});
        grant({.n_auxilio = "A2", .empleado = "E2"});
        db.execute(spoil);
        std::vector<std::string> expected{"1740 0 300000"};
        if (*paid) expected.emplace_back(paid);

        EXPECT_THAT(amounts(generate(ogen_tnax)), ElementsAreArray(expected)) << reason;
        expect_left_out_for_no_number("E1 registro A1", named, reason);
    }
}

/// The payroll adds each instalment to what was paid, and binary sums leave billionths beside the exact amount granted.
TEST_F(Subsidies, PaidInFullOweNothingThoughTheInstalmentsAddUpInBinary) {
    double paid = 0;
    for (const double instalment : {215'928.35, 263'765.03, 214'524.72, 276'408.5, 119'094.06, 240'471.72, 133'941.7}) {
        paid += instalment;
    }
    ASSERT_GT(1'464'134.08 - paid, 0) << "the sum must fall short of the amount granted by its last binary digit";
    const struct {
        const char* reason;
        double monto;
        Variables variables;
        std::vector<std::string> paid;
    } cases[] = {
        {"paid in full", 1'464'134.08, {}, {}},
        {"paid in full, by the day", 1'464'134.08, {{"AuxDia", "Z"}}, {}},
        {"a cent still owed", 1'464'134.09, {}, {"1740 0 0.01"}},
    };
    for (const auto& [reason, monto, variables, rows] : cases) {
        prompts.messages.clear();
        EXPECT_THAT(amounts(pay_only({.monto = monto, .acumulado = paid}, variables)), ElementsAreArray(rows))
            << reason;
        if (rows.empty()) {
            EXPECT_THAT(prompts.messages, Contains("Novedades de AUXILIOS no generadas|Revise")) << reason;
        }
    }
}

TEST_F(Subsidies, AreProratedByTheDay) {
    nom.calendario = "C";
    cpr.f_ini = Date(2026, 2, 1);
    cpr.f_fin = Date(2026, 2, 28);
    const Variables daily{{"AuxDia", "Z"}, {"Axe:Mnjfebrero", "S"}};
    expect_instalments({
        {"the whole period", {.f_ini = Date(2026, 2, 1)}, daily, 300'000},
        {"14 days and the 2 that February lacks", {.f_ini = Date(2026, 2, 15)}, daily, 160'000},
        {"14 days", {.f_ini = Date(2026, 2, 15)}, {{"AuxDia", "Z"}}, 140'000},
        {"up to its end", {.f_fin = Date(2026, 2, 10)}, daily, 100'000},
        {"all inside", {.f_ini = Date(2026, 2, 5), .f_fin = Date(2026, 2, 11)}, daily, 70'000},
        {"touching the last day", {.f_ini = Date(2026, 2, 28)}, daily, 300'000},
        {"touching the first", {.f_fin = Date(2026, 2, 1)}, daily, 300'000},
        {"the total over 360 days", {}, {{"AuxDia", "S"}}, 100'000},
    });
    nom.calendario = "";
    expect_instalments({
        {"calendar days get no credit", {.f_ini = Date(2026, 2, 15)}, daily, 140'000},
        {"the total over 120 calendar days", {.f_fin = Date(2026, 4, 30)}, {{"AuxDia", "S"}}, 300'000},
    });
}

// A clerk who types the switch in small letters means the same switch.
TEST_F(Subsidies, ReadTheirProrationSwitchesInAnyCase) {
    nom.calendario = "C";
    cpr.f_ini = Date(2026, 2, 1);
    cpr.f_fin = Date(2026, 2, 28);
    expect_instalments({
        {"by the day", {.f_ini = Date(2026, 2, 15)}, {{"AuxDia", "z"}}, 140'000},
        {"by the day, with the days February lacks",
         {.f_ini = Date(2026, 2, 15)},
         {{"AuxDia", "z"}, {"Axe:Mnjfebrero", "s"}},
         160'000},
        {"by the day, February's rule off",
         {.f_ini = Date(2026, 2, 15)},
         {{"AuxDia", "z"}, {"Axe:Mnjfebrero", "n"}},
         140'000},
        {"not prorated", {}, {{"AuxDia", "n"}}, 300'000},
    });
}

TEST_F(Subsidies, ComeBySurnameUnderTheirOwnCodes) {
    hire({.empleado = "E2", .apellido = "Arias"});
    grant({.n_auxilio = "A1", .org = {.dpto = "pro", .ccosto = "BODEGA", .cdg_ccf = "CF"}});
    grant({.n_auxilio = "A2", .empleado = "E2"});
    glo.ind_convenio = 1;

    const std::vector<Nvn> rows = generate(ogen_tnax);
    ASSERT_THAT(each(rows, &Nvn::n_prestamo), ElementsAre("A2", "A1"));
    EXPECT_EQ(rows[1].org, (Organisation{.dpto = "PRO", .ccosto = "BODEGA", .grupo = "G1", .cdg_ccf = "CF"}));
    EXPECT_EQ(rows[1].agreement.convenio, "PRO");

    for (const char* letter : {"S", "s"}) {
        set("AXE:ESTR_EMP", letter);
        EXPECT_EQ(generate(ogen_tnax).at(1).org, (Organisation{.dpto = "PRO", .ccosto = "CORTE", .grupo = "G1"}))
            << letter;
    }
}

/// Other programs store codes blank-padded on either side of the link and gather the tables' statistics; every
/// subsidy still comes, in surname order.
TEST_F(Subsidies, ComeInFullWhenOtherProgramsPadTheEmployeeCode) {
    constexpr int employees = 25'000;
    const auto by_surname = [](const Nvn& left, const Nvn& right) {
        const auto surname = [](const Nvn& nvn) { return std::stoi(nvn.empleado.str().substr(1)) % 10; };
        return std::pair(surname(left), left.empleado) < std::pair(surname(right), right.empleado);
    };
    for (const auto& [emp_blanks, axe_blanks] : {std::pair{"  ", ""}, {"", "   "}}) {
        empty<Emp, Axe>();
        db.engine().run_script(fmt::format(
            "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < {0} - 1) "
            "INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, APELLIDO) "
            "SELECT CAST('P' || I || '{1}' AS text), 'MS', '01', CAST('S' || (I % 10) AS text) FROM N; "
            "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < {0} - 1) "
            "INSERT INTO AXE (N_AUXILIO, EMPLEADO, AUXILIO, F_INI, F_FIN, MONTO, CUOTA, ESTADOAXE) "
            "SELECT CAST('A' || I AS text), CAST('P' || I || '{2}' AS text), 'ALWAYS', '2026-01-01', '2026-12-30', "
            "1000, 10, 'Aprobado' FROM N; ANALYZE",
            employees, emp_blanks, axe_blanks));

        const std::vector<Nvn> rows = generate(ogen_tnax);
        EXPECT_EQ(rows.size(), employees) << "blanks after the employee's code '" << emp_blanks << "'";
        EXPECT_TRUE(std::ranges::is_sorted(rows, by_surname));
    }
}

/// Statistics are anyone's to write. On these (a thousand subsidies of one employee, a hundred employees) SQLite
/// would read subsidies first and look employees up through a Bloom filter, which misses a code padded on one side
/// only. Every subsidy of the payroll still comes, by surname.
TEST_F(Subsidies, ComeInFullWhateverStatisticsOtherProgramsWrite) {
    for (const auto& [emp_blanks, axe_blanks] : {std::pair{"  ", ""}, {"", "   "}}) {
        empty<Emp, Axe>();
        db.engine().run_script(fmt::format(
            "INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, APELLIDO) VALUES ('P1{0}', 'MS', '01', 'Mora'), "
            "('P2{0}', 'MS', '01', 'Abad'), ('P3{0}', 'MS', '02', 'Baez'); "
            "INSERT INTO AXE (N_AUXILIO, EMPLEADO, AUXILIO, F_INI, F_FIN, MONTO, CUOTA, ESTADOAXE) VALUES "
            "('A1', 'P1{1}', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
            "('A2', 'P2{1}', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 20, 'Aprobado'), "
            "('A3', 'P3{1}', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 30, 'Aprobado')",
            emp_blanks, axe_blanks));
        if (!on_postgresql()) {
            db.engine().run_script(
                "ANALYZE; DELETE FROM sqlite_stat1; INSERT INTO sqlite_stat1 VALUES "
                "('AXE', 'AXE_1', '1000 1000 1'), ('AXE', 'sqlite_autoindex_AXE_1', '1000 1'), "
                "('EMP', 'EMP_1', '100 100 100 1'), ('EMP', 'sqlite_autoindex_EMP_1', '100 1'); "
                "ANALYZE sqlite_schema");
        }

        EXPECT_THAT(amounts(generate(ogen_tnax)), ElementsAre("1740 0 20", "1740 0 10"))
            << "blanks after the employee's code '" << emp_blanks << "'";
    }
}

/// The order is the surname's, then the employee code's, then the type's, whichever side of the link other programs
/// pad: a shared surname goes by code, and the subsidies of one employee by type, even under codes padded apart. An
/// employee of no surname at all (NULL) comes first on either engine, and a surname stored with blanks after it goes
/// with the same surname stored without, so that the novelties are numbered alike.
TEST_F(Subsidies, ComeBySurnameCodeAndTypeUnderPaddedCodes) {
    empty<Emp, Axe>();
    add(Axt{.auxilio = "OTHER", .concepto = "1740"});
    db.engine().run_script(
        "INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, APELLIDO) VALUES ('Q1', 'MS', '01', 'Ortiz'), "
        "('Q2  ', 'MS', '01', 'Lara'), ('Q3', 'MS', '01', 'Lara'), ('Q4', 'MS', '01', ''), ('Q5', 'MS', '01', NULL), "
        "('Q0', 'MS', '01', 'Lara '); "
        "INSERT INTO AXE (N_AUXILIO, EMPLEADO, AUXILIO, F_INI, F_FIN, MONTO, CUOTA, ESTADOAXE) VALUES "
        "('S1', 'Q1', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S2', 'Q3 ', 'OTHER', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S3', 'Q3', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S4', 'Q2', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S5', 'Q4', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S6', 'Q5', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S7', 'Q0', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'); ANALYZE");

    // Blanks after a surname do not count, as on the server: the same surname goes by code.
    EXPECT_THAT(each(generate(ogen_tnax), &Nvn::n_prestamo), ElementsAre("S6", "S5", "S7", "S4", "S3", "S2", "S1"));

    // The same, where an employee's code cannot be read whole and every subsidy is read by one statement.
    if (db.engine().joins_padded_keys()) return;
    db.engine().run_script(
        "INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM) VALUES ('Q9' || char(0) || 'x', 'MS', '01')");
    EXPECT_THAT(each(generate(ogen_tnax), &Nvn::n_prestamo), ElementsAre("S6", "S5", "S7", "S4", "S3", "S2", "S1"));
}

/// A subsidy under a code of no employee could never be paid: each one with a balance is named, however many share
/// the code; one under an employee's code stored with blanks after it is that employee's, and paid.
TEST_F(Subsidies, UnderACodeOfNoOneAreNamedEachAndUnderAPaddedCodeArePaid) {
    db.engine().run_script(
        "INSERT INTO AXE (N_AUXILIO, EMPLEADO, AUXILIO, F_INI, F_FIN, MONTO, CUOTA, ESTADOAXE) VALUES "
        "('S1', 'E1  ', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S2', 'ZZ', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S3', 'ZZ ', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 10, 'Aprobado'), "
        "('S4', 'ZZ', 'ALWAYS', '2026-01-01', '2026-12-30', 1000, 1000, 'Aprobado')");
    db.engine().run_script("UPDATE AXE SET ACUMULADO = MONTO WHERE N_AUXILIO = 'S4'");

    EXPECT_THAT(each(generate(ogen_tnax), &Nvn::n_prestamo), ElementsAre("S1"));
    EXPECT_THAT(traced(), HasSubstr("registro S2: AXE:EMPLEADO no existe"));
    EXPECT_THAT(traced(), HasSubstr("registro S3: AXE:EMPLEADO no existe"));
    EXPECT_THAT(traced(), Not(HasSubstr("registro S4:")));
    EXPECT_THAT(traced(), Not(HasSubstr("registro S1:")));
}

TEST_F(Subsidies, ReportAnEmptySourceAndTheirDays) {
    generate(ogen_tnax);
    EXPECT_THAT(prompts.messages,
                ElementsAre("NO HAY AUXILIOS GRABADAS|REVISE", "Novedades de AUXILIOS no generadas|Revise"));

    set("Dezor:Ogen_TNAX", "1");
    grant({.f_ini = Date(2026, 3, 21), .porc_auxiilio = 10});
    set_for("1740", "AuxDia", "Z");
    generate(ogen_tnax);
    EXPECT_THAT(traced(), HasSubstr(" diasaxep$ 10 loc:tipo 10\n"));
}

TEST_F(Subsidies, FailTheWholeRunOnAFailedWriteWithItsLine) {
    grant({.porc_auxiilio = 10});
    refuse_writes_to(Nvn::table());
    generate(ogen_tnax);
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(traced(), HasSubstr(" GRABAR NVN  E1 NVN:CONCEPTO 1740 NVN:VALOR 300000 NVN:CNSKWEB 0"));
}

TEST_F(Subsidies, LeaveOutWithALineOneThatCannotBeDividedByThePeriodsDays) {
    tnm.dias_p = 0;
    EXPECT_THAT(pay_only({.n_auxilio = "A1"}, {{"AuxDia", "Z"}}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro A1"));
}

TEST_F(Subsidies, LeaveOutWithALineOneWhoseInstalmentIsBelowNothing) {
    // Written as it came, a subsidy of -100,000 deducted from the employee's pay.
    EXPECT_THAT(pay_only({.n_auxilio = "A1", .cuota = -100'000}, {}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro A1: cuota de -100,000.00 negativa"));
}

}  // namespace
}  // namespace dezor

/*
 * Runs the savings generator, ogen_tnhe, over small sets of stored plans and compares the
 * novelties it writes, the pending rows it holds back and the text it traces. A case stores its
 * plan and the variables of the plan's concept, generates, and reads the rows back as texts of
 * concept, a middle figure and value. The first fixture covers which rows a plan yields, how an
 * instalment is valued and how a plan that cannot be processed is named. The second adds
 * December's two fortnights and January's periods, where held-back instalments wait as Nvp rows
 * that a repeated run must replace. State is shared through the database and the run's own rows
 * (cpr, tnm, vsy, glo), so the order of changing, storing and generating matters.
 */
#include "generators/events/savings/savings.h"

#include "generators/time/pending_novelties.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/adjustments.h"
#include "platform/dictionary/savings.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Variables = std::vector<std::pair<const char*, const char*>>;
using Lines = std::vector<std::string>;

// E1's salary of 3,000,000 is the base of most figures below: 10% is 300,000 and one day of a
// 30-day month is 100,000. Changing it changes the expected rows of nearly every test.
class Savings : public PayrollTest {
protected:
    Savings() {
        hire({.empleado = "E1", .org = {.dpto = "PRO"}}, 3'000'000);
        for (const char* concepto : {"SAVE", "BACK", "INT", "FIRM"}) add_concept(concepto);
        // Type T refunds under BACK and pays interest under INT, both existing concepts, so a plan
        // that names no type of its own can book all of its rows.
        add(Che{.tipo_ahorro = "T", .cpto_dev = "BACK", .cpto_int = "INT"});
    }

    // Takes the plan by value and fills in only what the case left blank. A case that wants a
    // missing employee, concept or type must therefore name one that does not exist, such as "?";
    // a blank would be replaced by a valid default.
    void open(Ahe ahe) {
        if (ahe.empleado.blank()) ahe.empleado = "E1";
        if (ahe.cpto.blank()) ahe.cpto = "SAVE";
        if (ahe.tipo_ahorro.blank()) ahe.tipo_ahorro = "T";
        add(ahe);
    }

    /// The variables are the plan's concept's, and the interest concept's too.
    Lines generate_only(const Ahe& ahe, const Variables& variables = {}) {
        // Plans and concept variables are cleared first, so that one case of a table does not
        // inherit the last one's. Pending Nvp rows are not cleared here: a test that counts them
        // over several cases empties them itself.
        empty<Ahe, Cvr>();
        open(ahe);
        for (const auto& [name, value] : variables) {
            // Both concepts get every variable, because a plan's interest is booked under INT and
            // not under SAVE; a variable set for SAVE alone would not be there for the interest
            // row.
            set_for("SAVE", name, value);
            set_for("INT", name, value);
        }
        return amounts(generate(ogen_tnhe));
    }
};

TEST_F(Savings, GenerateWhatTheirKindAndStateAskFor) {
    const std::string save = "SAVE 0 1000";
    const std::string back = "BACK 0 500000";
    // 500,000 x 12% x 90/360 = 15,000, a year of 360 days. The plan starts on 1 January, so the 90
    // days are three months of 30.
    const std::string interest = "INT 0 15000";  // 12% for 90 days
    const struct {
        const char* kind;
        const char* state;
        // Matters only in some rows of the table. In state D with a blank kind, interest comes
        // with the refund even under "N"; in state A it needs "S", and kind A in state A pays none
        // even then.
        const char* pays_interest;
        Lines rows;
    } cases[] = {
        {"", "D", "N", {save, back, interest}},
        {"", "D", "S", {save, back, interest}},
        {"", "A", "S", {save, interest}},
        {"", "A", "", {save}},
        {"", "s", "S", {}},
        {"d", "D", "", {back, interest}},
        {"D", "A", "S", {}},
        {"A", "D", "", {save, back, interest}},
        {"A", "A", "S", {save}},
        {"N", "D", "S", {save}},
        {"C", "D", "S", {}},
        {"S", "D", "", {back, interest}},
        {"S", "", "", {save}},
        {"E", "a", "", {save}},
        {"E", "D", "", {back, interest}},
        {"E", "", "", {}},
    };
    // Kind X is a fixed amount, so neither the salary nor absences enter into the 1000, and the
    // cases differ only in kind, state and interest.
    Ahe ahe{.f_inicio = Date(2026, 1, 1), .tipo_cuota = "X", .vr_cuota = 1000, .acumulado = 500'000, .tasa = 12};
    for (const auto& [kind, state, pays_interest, rows] : cases) {
        ahe.estado = state;
        EXPECT_EQ(generate_only(ahe, {{"AheTpGen", kind}, {"AHE:PAGAINTERES", pays_interest}}), rows)
            << "kind " << kind << " state " << state;
    }

    ahe.estado = "D";
    set("KVHE:GenTesoDev", "S");
    // A variable stored with set outlives the clearing in generate_only, which is why it can be
    // set beforehand. The refund and its interest both go, while the instalment is still saved.
    EXPECT_THAT(generate_only(ahe), ElementsAre(save)) << "treasury refunds";
}

TEST_F(Savings, PayNoInterestOnAPlanWithoutAStartDate) {
    // The rate of 12 would earn interest, but without a start date there are no days to count.
    // Only the interest is dropped, and the trace names the plan by its number, 7; instalment and
    // refund are booked as usual.
    const Ahe ahe{
        .n_ahorro = "7", .tipo_cuota = "X", .vr_cuota = 1000, .acumulado = 500'000, .estado = "D", .tasa = 12};
    EXPECT_THAT(generate_only(ahe), ElementsAre("SAVE 0 1000", "BACK 0 500000"));
    EXPECT_THAT(traced(), HasSubstr("Empleado E1 ahorro 7 sin AHE:F_INICIO - intereses no generados\n"));
}

TEST_F(Savings, LeaveOutAPlanThatCannotBeValuedWithALine) {
    // With a month of 0 hours the three days of this plan (300 hundredths) have no value. The plan
    // is left out and named, and no row of 0 is written for it.
    tnm.hors_por_mes = 0;
    store_run_rows();
    EXPECT_THAT(generate_only({.n_ahorro = "7", .tipo_cuota = "D", .vr_cuota = 300}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1"));
}

TEST_F(Savings, CountAbsenceDaysInDecimalsSoThreeShortDaysHoldBack) {
    // The sum 7.6 + 7.6 + 7.6 comes out just below 22.8, so a plain binary division by 7.6 gives
    // less than 3 and would miss the limit.
    tnm.hrs_dia = 7.6;  // in binary, three times 7.6 hours is a shade under three such days
    store_run_rows();
    add(Apt{.ausencia = "NR"});
    for (const int day : {2, 3, 4})
        add(Ape{.empleado = "E1", .ausencia = "NR", .f_ini = Date(2026, 3, day), .horas = 7.6});
    // Reaching the limit is enough: exactly 3 days against an AHE:TopeDias of 3 hold the
    // instalment back.
    EXPECT_THAT(generate_only({.tipo_cuota = "H", .vr_cuota = 10}, {{"AHE:Ausencia", "NR"}, {"AHE:TopeDias", "3"}}),
                IsEmpty());
    // An instalment held back is not lost. It leaves the period's novelties but waits as one
    // pending row.
    EXPECT_EQ(db.count<Nvp>(), 1);
}

TEST_F(Savings, AreLeftOutWithoutTheirEmployeeOrOutsideTheirPeriods) {
    hire({.empleado = "GONE", .estado = "R"});
    hire({.empleado = "AWAY", .clase_nom = "02"});
    hire({.empleado = "NONE"}, 0);
    // This vacation begins before March and ends inside it. Restriction "E" lets the plan in on
    // it, "I" does not; the test of unreadable vacation dates further down has one that begins
    // inside March, which "I" accepts.
    add(Vac{.empleado = "E1", .f_sal_r = Date(2026, 2, 20), .f_reg_r = Date(2026, 3, 5)});
    // Only the period's first conditioner is switched on, so a plan that asks for number 1 runs
    // and one that asks for number 2 does not, unless its vacation restriction lets it in.
    cpr.con_per_01 = "S";
    const std::pair off{"AHE:N_Con_Per", "2"};
    const struct {
        Ahe ahe;
        Variables variables;
        std::size_t rows;
    } cases[] = {
        {{.empleado = "GONE"}, {{"AHE:N_Con_Per", "1"}}, 1},
        {{.empleado = "AWAY"}, {}, 0},
        {{.empleado = "NONE"}, {}, 0},
        {{.cpto = "?"}, {}, 0},
        {{.tipo_ahorro = "?"}, {}, 0},
        {{.f_inicio = Date(2026, 4, 1)}, {}, 1},
        {{.f_inicio = Date(2026, 4, 1)}, {{"AheCtlFDep", "s"}}, 0},
        {{}, {off}, 0},
        {{}, {off, {"AHE:RestVac", "N"}}, 0},
        {{}, {off, {"AHE:RestVac", "I"}}, 0},
        {{}, {off, {"AHE:RestVac", "E"}}, 1},
        {{.empleado = "GONE"}, {off, {"AHE:RestVac", "S"}}, 1},
    };
    // The binding copies each case instead of referring to it, because the table is const and the
    // loop writes the instalment into the plan.
    for (int number = 0; auto [ahe, variables, rows] : cases) {
        // The kind is blank in these cases, and without a cap such a figure is taken as an amount.
        // A plan that is let in therefore yields exactly one row, which makes the row count a yes
        // or no.
        ahe.vr_cuota = 5;
        EXPECT_EQ(generate_only(ahe, variables).size(), rows) << "case " << ++number;
    }
}

/// An employee with no salary at all is not paid the savings kept for him either.
TEST_F(Savings, OfAnEmployeeWithoutSalaryAreNamed) {
    hire({.empleado = "NONE"}, 0);
    // Instalment and refund are both fixed amounts that need no salary to be computed, so it is
    // the missing salary itself that keeps the whole plan out.
    const Ahe refund{
        .empleado = "NONE", .n_ahorro = "7", .tipo_cuota = "X", .vr_cuota = 1000, .acumulado = 500'000, .estado = "D"};
    EXPECT_THAT(generate_only(refund), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("Empleado NONE ahorro 7 sin salario definido - ahorro no generado\n"));
}

/// A vacation of the period whose real departure or return is no date could have begun on any day, so whether it lets
/// the plan in is not known. Only texts that the period's statement chooses reach the plan.
TEST_F(Savings, UnderAVacationRestrictionAreLeftOutWhenTheVacationsDaysAreNoDates) {
    add(Vac{.empleado = "E1", .f_sal_r = Date(2026, 3, 10), .f_reg_r = Date(2026, 3, 20)});
    cpr.con_per_01 = "S";
    // The baseline: with readable dates restriction "I" lets the plan in, so the empty results
    // below come from the spoiled departure and not from the restriction.
    EXPECT_THAT(generate_only({.vr_cuota = 5}, {{"AHE:N_Con_Per", "2"}, {"AHE:RestVac", "I"}}), Not(IsEmpty()));
    for (const BadDate& bad : bad_dates()) {
        if (bad.stored != "1899-12-31" && bad.stored != "2026-02-30") continue;
        // The text is written into the stored row and stays there for both restrictions of the
        // inner loop. Neither "I" nor "E" may let the plan in, as the outcome depends on a day
        // that is not known.
        spoil(Vac::table(), "F_SAL_R", bad, Sql(" WHERE EMPLEADO = ?", "E1"));
        for (const char* restriction : {"I", "E"}) {
            const Variables variables{{"AHE:N_Con_Per", "2"}, {"AHE:RestVac", restriction}};
            EXPECT_THAT(generate_only({.vr_cuota = 5}, variables), IsEmpty()) << *bad.stored << restriction;
            EXPECT_THAT(traced(), HasSubstr("VAC:F_SAL_R no es una fecha")) << *bad.stored << restriction;
        }
    }
}

/// A grouping of the flexible parts that does not exist, such as one typed in small letters, or that takes in no
/// concept, found nothing: the instalment was capped by the salary without its flexible parts (16,000 deducted for
/// 20,000), without a word.
TEST_F(Savings, CappedByTheFlexiblePartsOfAGroupingOfNoConceptAreNamedAndSaveNothing) {
    hire({.empleado = "FLEX"}, 0);
    // The salary hired above is 0, so FLEX is paid by this history row of 800,000 and its flexible
    // part F1 of 200,000. FX takes in F1; EMPT exists but takes in no concept, and is treated like
    // a grouping that does not exist.
    add(Hsl{.empleado = "FLEX", .salario = 800'000, .tpsalario = "F", .cnsempb = "B"},
        Empc{.empleado = "FLEX", .cnsempb = "B", .concepto = "F1", .valor = 200'000}, Cad{"FX", "F1"}, Cad{"EMPT", ""});
    for (const char* grouping : {"fx", "NOPE", "EMPT"}) {
        // The intended cap is 10% of 20% of the salary: (800,000 + 200,000) x 20% x 10% = 20,000.
        // Without the flexible part it would be 800,000 x 20% x 10% = 16,000.
        const Variables cap{{"AHE:PorTope", "10"}, {"AHE:Porcentaje", "20"}, {"Kvhe:AgrupEMPC", grouping}};
        EXPECT_THAT(generate_only({.empleado = "FLEX", .n_ahorro = "7", .vr_cuota = 500'000}, cap), IsEmpty())
            << grouping;
        EXPECT_THAT(traced(), HasSubstr(fmt::format(
                                  "NO PROCESADO - Empleado FLEX registro 7: Kvhe:AgrupEMPC {} no existe\n", grouping)));
    }
}

TEST_F(Savings, ValueEachKindOfInstalment) {
    // An integral salary counts without this share of benefits: BOSS's 1,000,000 is taken as
    // 700,000, and 10% of that is 70,000.
    vsy.fact_prest = 30;
    hire({.empleado = "HALF", .jornada = "P"}, 2'000'000);
    hire({.empleado = "BOSS", .org = {.rel_laboral = "INTEGRAL"}}, 1'000'000);
    for (const char* code : {"LONG", "DAY", "BACK"}) hire({.empleado = code}, 3'000'000);
    hire({.empleado = "FLEX"}, 0);
    // The rows that the cases rely on: working time P counts half, so HALF's 2,000,000 is taken as
    // 1,000,000, and an absence of type NR lasts a day for every 8 hours. LONG's 20 hours are 2.5
    // days, of which two whole ones are taken off; DAY's single day takes nothing off; BACK's 20 -
    // 30 = -10 hours must not add days.
    add(Hsl{.empleado = "FLEX", .salario = 800'000, .ind_moneda = 1, .tpsalario = "F", .cnsempb = "B"},
        Empc{.empleado = "FLEX", .cnsempb = "B", .concepto = "F1", .valor = 200'000}, Cad{"FX", "F1"}, Jor{"P", 0.5},
        Ase{"E1", "AS", "CA", 100'000}, Apt{.ausencia = "NR", .resta_basico = "S", .hor_bas = 8},
        Ape{.empleado = "LONG", .ausencia = "NR", .f_ini = Date(2026, 3, 30), .horas = 20},
        Ape{.empleado = "DAY", .ausencia = "NR", .f_ini = Date(2026, 3, 9), .horas = 8},
        Ape{.empleado = "BACK", .ausencia = "NR", .f_ini = Date(2026, 3, 2), .horas = 20},
        Ape{.empleado = "BACK", .ausencia = "NR", .f_ini = Date(2026, 3, 3), .horas = -30});
    // Up to the ceiling the company pays as much as the employee; above it, 40% of ceiling plus
    // instalment. For 300,000 against 200,000 that is 40% x 500,000 = 200,000. An instalment of
    // 7%, 210,000, must count as equal to its ceiling: if rounding noise put it above, the company
    // would pay 40% x 420,000 = 168,000.
    const auto match = [](const char* ceiling) {
        return Variables{{"AHE:CptEmpresa", "FIRM"}, {"AHE:Tope", ceiling}, {"AHE:Porcentaje", "40"}};
    };
    // The association's amount joins the salary times the multiplier: 10% x (3,000,000 + 2 x
    // 100,000) = 320,000.
    const Variables association{{"AHE:Asociacion", "AS"}, {"AHE:cptASOCIACION", "CA"}, {"AHE:Multiplicador", "2"}};
    // The cap is 10% of the smaller of the plan's figure and 20% of the salary. For E1 the figure
    // of 500,000 is below 600,000, which gives 50,000; for FLEX 20% of 1,000,000 is 200,000, which
    // gives 20,000.
    const Variables cap{{"AHE:PorTope", "10"}, {"AHE:Porcentaje", "20"}, {"Kvhe:AgrupEMPC", "FX"}};
    const struct {
        const char* reason;
        const char* employee;
        const char* kind;
        // The unit depends on the kind: hundredths of a percent under "%" (500 is 5%), hundredths
        // of a day under "D" (300 is three days), whole percent under "H", an amount under "X" or
        // a blank kind. Under "%" it is an amount as well when the salary is in another currency
        // and PorOtrMnd is "S".
        double figure;
        Variables variables;
        Lines rows;
    } cases[] = {
        {"5% of half days", "HALF", "%", 500, {{"PorOtrMnd", "S"}}, {"SAVE 0 50000"}},
        {"an amount in another currency", "FLEX", "%", 500, {{"PorOtrMnd", "S"}}, {"SAVE 0 500"}},
        {"three days, one day's absence aside", "DAY", "D", 300, {}, {"SAVE 0 300000"}},
        {"less two whole days away", "LONG", "d", 300, {}, {"SAVE 0 100000"}},
        {"never less than nothing", "LONG", "D", 100, {}, {}},
        {"a negative balance of absences adds no days", "BACK", "D", 300, {}, {"SAVE 0 300000"}},
        {"matched up to a ceiling that binary noise does not pass",
         "E1",
         "H",
         7,
         match("210000"),
         {"SAVE 0 210000", "FIRM 0 210000"}},
        {"by a share above it", "E1", "H", 10, match("200000"), {"SAVE 0 300000", "FIRM 0 200000"}},
        {"not without a ceiling", "E1", "H", 10, match("0"), {"SAVE 0 300000"}},
        {"with the association", "E1", "H", 10, association, {"SAVE 0 320000"}},
        {"without an integral salary's benefits", "BOSS", "H", 10, {}, {"SAVE 0 70000"}},
        {"fixed, whatever the caps", "E1", "X", 500'000, cap, {"SAVE 0 500000"}},
        {"capped by the plan", "E1", "", 500'000, cap, {"SAVE 0 50000"}},
        {"capped by a flexible salary", "FLEX", "", 500'000, cap, {"SAVE 0 20000"}},
    };
    set("Dezor:Ogen_TnheDebug", "1");
    for (const auto& [reason, employee, kind, figure, variables, rows] : cases) {
        EXPECT_EQ(generate_only({.empleado = employee, .tipo_cuota = kind, .vr_cuota = figure}, variables), rows)
            << reason;
    }
    // Belongs to the last case, FLEX: 50000 is 10% of the plan's 500,000, and 200000 is the
    // flexible part that raised the salary to 1,000,000. Another case added after it would change
    // what is traced here.
    EXPECT_THAT(traced(), HasSubstr(" TOPE AHORRO 50000 Loc:FLEXIBLE 200000\n"));
}

/// An association that does not exist, such as one typed in small letters, or that has no member under its concept,
/// looked like one of which the employee is no member: the instalment went without its share of the association's
/// amount (300,000 for 320,000) without a word. It is named and saves nothing; an employee who is no member of one
/// that exists saves without it.
TEST_F(Savings, WithTheAmountOfAnAssociationThatDoesNotExistAreNamedAndSaveNothing) {
    // E2 earns the same as E1 but has no row in the association, so the difference between 310,000
    // and 300,000 is the association's share alone.
    hire({.empleado = "E2"}, 3'000'000);
    add(Ase{"E1", "AS", "CA", 100'000});
    const struct {
        const char* employee;
        const char* association;
        const char* concepto;
        Lines rows;
        const char* named;
    } cases[] = {
        {"E1", "AS", "CA", {"SAVE 0 310000"}, ""},
        {"E2", "AS", "CA", {"SAVE 0 300000"}, ""},
        {"E1", "as", "CA", {}, "AHE:Asociacion as no existe"},
        {"E1", "AS", "ca", {}, "AHE:cptASOCIACION ca no existe en AHE:Asociacion AS"},
    };
    for (const auto& [employee, association, concepto, rows, named] : cases) {
        // No multiplier is given, so the association's amount counts once: 10% x 100,000 = 10,000
        // on top of 300,000.
        const Variables variables{{"AHE:Asociacion", association}, {"AHE:cptASOCIACION", concepto}};
        EXPECT_EQ(generate_only({.empleado = employee, .n_ahorro = "P1", .tipo_cuota = "H", .vr_cuota = 10}, variables),
                  rows)
            << named;
        if (*named) {
            EXPECT_THAT(traced(), HasSubstr(fmt::format("Empleado {} registro P1: {}\n", employee, named)));
        }
    }
}

/// An amount typed under a percentage kind would be taken as that many percent of the salary.
TEST_F(Savings, AShareAboveTheWholeSalaryIsNamedAndSavesNothing) {
    hire({.empleado = "FLEX"}, 0);
    // A salary in another currency. Together with PorOtrMnd it turns a figure under "%" into an
    // amount, so the limit of 100% must not be applied to it.
    add(Hsl{.empleado = "FLEX", .salario = 800'000, .ind_moneda = 1});
    // Every case carries these terms, yet a company row is expected under "H" alone. For the whole
    // month it is 40% x (100,000 + 3,000,000) = 1,240,000.
    const Variables match{{"AHE:CptEmpresa", "FIRM"}, {"AHE:Tope", "100000"}, {"AHE:Porcentaje", "40"}};
    const struct {
        const char* reason;
        const char* employee;
        const char* kind;
        // The limit is one whole salary in the unit of each kind: 10,000 under "%", 3,000 under
        // "D" and 100 under "H". Exactly the limit is still saved; 40,000 would be 400% of the
        // salary or 400 days.
        double figure;
        Lines rows;
    } cases[] = {
        {"the whole salary, in hundredths of a percent", "E1", "%", 100 * 100, {"SAVE 0 3000000"}},
        {"an amount under the percentage kind", "E1", "%", 40'000, {}},
        {"an amount in another currency is no share", "FLEX", "%", 40'000, {"SAVE 0 40000"}},
        {"the whole month, matched", "E1", "H", 100, {"SAVE 0 3000000", "FIRM 0 1240000"}},
        {"a share above it, neither part", "E1", "H", 100.5, {}},
        {"the whole month, in hundredths of a day", "E1", "D", 30 * 100, {"SAVE 0 3000000"}},
        {"an amount under the days kind", "E1", "D", 40'000, {}},
    };
    for (const auto& [reason, employee, kind, figure, rows] : cases) {
        Variables variables = match;
        variables.emplace_back("PorOtrMnd", "S");
        EXPECT_EQ(
            generate_only({.empleado = employee, .n_ahorro = "P1", .tipo_cuota = kind, .vr_cuota = figure}, variables),
            rows)
            << reason;
        const bool is_named =
            traced().find(fmt::format("Empleado {} registro P1: AHE:VR_CUOTA mayor que 100 por ciento del salario\n",
                                      employee)) != std::string::npos;
        // The name in the trace and the missing rows must go together: a plan that saves is not
        // named, and one that is named books neither the employee's nor the company's part.
        EXPECT_EQ(is_named, rows.empty()) << reason;
    }
}

/// A figure below nothing saved nothing of any kind without a word; what the plan refunds is still refunded.
TEST_F(Savings, AFigureBelowNothingIsNamedAndRefundsStill) {
    for (const char* kind : {"X", "%", "D", "H", ""}) {
        // The plan has neither rate nor start date, so a refund stands alone, without interest.
        // The negative figure drops the instalment only, not the plan.
        const Ahe ahe{.n_ahorro = "7", .tipo_cuota = kind, .vr_cuota = -30'000, .acumulado = 500'000, .estado = "D"};
        EXPECT_THAT(generate_only(ahe), ElementsAre("BACK 0 500000")) << kind;
        EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 7: AHE:VR_CUOTA es negativo\n")) << kind;
    }
}

TEST_F(Savings, ToRefundBelowNothingAreNamedAndTheInstalmentIsStillSaved) {
    const struct {
        const char* reason;
        double acumulado;
        Lines rows;
        // Zero is the boundary: a plan with nothing saved up is ordinary and stays unnamed. Only a
        // balance below zero is named, and it yields neither refund nor interest.
        bool is_named;
    } cases[] = {
        {"savings below nothing refund nothing", -500'000, {"SAVE 0 1000"}, true},
        {"no savings is a refund of none", 0, {"SAVE 0 1000"}, false},
        {"savings are refunded with their interest", 500'000, {"SAVE 0 1000", "BACK 0 500000", "INT 0 15000"}, false},
    };
    for (const auto& [reason, acumulado, rows, is_named] : cases) {
        const Ahe ahe{.n_ahorro = "7",
                      .f_inicio = Date(2026, 1, 1),
                      .tipo_cuota = "X",
                      .vr_cuota = 1000,
                      .acumulado = acumulado,
                      .estado = "D",
                      .tasa = 12};
        EXPECT_EQ(generate_only(ahe), rows) << reason;
        EXPECT_EQ(
            traced().find("NO PROCESADO - Empleado E1 registro 7: AHE:ACUMULADO es negativo\n") != std::string::npos,
            is_named)
            << reason;
    }
}

/// A savings type that refunds, or pays interest, under a concept that does not exist kept the plan's savings, or
/// their interest, from the employee in every period without a word.
TEST_F(Savings, OfATypeWhoseRefundOrInterestConceptDoesNotExistAreNamed) {
    // Each type lacks one concept in its own way: DEV's refund concept differs from BACK in its
    // letter case, NONE has no refund concept at all, and INT's interest concept differs from INT
    // in its letter case.
    add(Che{.tipo_ahorro = "DEV", .cpto_dev = "back", .cpto_int = "INT"}, Che{.tipo_ahorro = "NONE", .cpto_int = "INT"},
        Che{.tipo_ahorro = "INT", .cpto_dev = "BACK", .cpto_int = "int"});
    const std::string refund_line = "NO PROCESADO - Empleado E1 registro 7: CHE:CPTO_DEV no existe\n";
    const std::string interest_line = "NO PROCESADO - Empleado E1 registro 7: CHE:CPTO_INT no existe\n";
    const struct {
        const char* reason;
        const char* type;
        const char* state;
        double tasa;
        Lines rows;
        // Without a refund concept the interest is left out too, even though INT exists and the
        // rate is 12. Without an interest concept the refund is still paid. A concept that the
        // plan's state or rate does not call for is not complained about.
        std::string line;
    } cases[] = {
        {"a refund concept in small letters", "DEV", "D", 12, {"SAVE 0 1000"}, refund_line},
        {"no refund concept at all", "NONE", "D", 12, {"SAVE 0 1000"}, refund_line},
        {"an interest concept in small letters", "INT", "D", 12, {"SAVE 0 1000", "BACK 0 500000"}, interest_line},
        {"no refund is due", "DEV", "A", 12, {"SAVE 0 1000"}, ""},
        {"no interest is due", "INT", "D", 0, {"SAVE 0 1000", "BACK 0 500000"}, ""},
    };
    for (const auto& [reason, type, state, tasa, rows, line] : cases) {
        const Ahe ahe{.tipo_ahorro = type,
                      .n_ahorro = "7",
                      .f_inicio = Date(2026, 1, 1),
                      .tipo_cuota = "X",
                      .vr_cuota = 1000,
                      .acumulado = 500'000,
                      .estado = state,
                      .tasa = tasa};
        EXPECT_EQ(generate_only(ahe), rows) << reason;
        if (line.empty()) {
            EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << reason;
        } else {
            EXPECT_THAT(traced(), HasSubstr(line)) << reason;
        }
    }

    set("KVHE:GenTesoDev", "S");
    EXPECT_THAT(generate_only({.tipo_ahorro = "DEV", .tipo_cuota = "X", .vr_cuota = 1000, .estado = "D"}),
                ElementsAre("SAVE 0 1000"));
    EXPECT_THAT(traced(), Not(HasSubstr("NO PROCESADO"))) << "treasury refunds";
}

/// An absence type that does not exist, such as one typed in small letters, found no absence: the instalment of an
/// employee away past the limit was deducted, and the company's part paid, in the period, not held back, without a
/// word.
TEST_F(Savings, HeldBackByAnAbsenceTypeThatDoesNotExistAreNamedAndBookNothing) {
    // These 24 hours make three days, just enough for the limit of 3. With the type spelled right
    // the instalment is held back, so an unknown type must not let it through.
    add(Apt{.ausencia = "NR"}, Ape{.empleado = "E1", .ausencia = "NR", .f_ini = Date(2026, 3, 2), .horas = 24});
    for (const char* type : {"nr", "XX"}) {
        // Cleared in each turn, so that the count of 0 below speaks for this type alone.
        empty<Nvp>();
        EXPECT_THAT(generate_only({.n_ahorro = "7", .tipo_cuota = "H", .vr_cuota = 10},
                                  {{"AHE:Ausencia", type}, {"AHE:TopeDias", "3"}}),
                    IsEmpty())
            << type;
        EXPECT_EQ(db.count<Nvp>(), 0) << type;
        EXPECT_THAT(traced(), HasSubstr(fmt::format(
                                  "NO PROCESADO - Empleado E1 registro 7: AHE:Ausencia '{}' no existe\n", type)));
    }
    EXPECT_THAT(generate_only({.n_ahorro = "7", .tipo_cuota = "H", .vr_cuota = 10},
                              {{"AHE:Ausencia", "XX"}, {"AHE:TopeDias", "0"}}),
                ElementsAre("SAVE 0 300000"))
        << "never held back, the type is not read";
    // The control: the same plan with the existing type is held back, which shows that it was the
    // name that left the plan out above.
    EXPECT_THAT(generate_only({.n_ahorro = "7", .tipo_cuota = "H", .vr_cuota = 10},
                              {{"AHE:Ausencia", "NR"}, {"AHE:TopeDias", "3"}}),
                IsEmpty());
    EXPECT_EQ(db.count<Nvp>(), 1) << "held back";
}

/// Written under a concept that does not exist, the company's part of a matched instalment was a novelty, or a row held
/// back, that no payroll pays: the company never matched the employee's savings, without a word.
TEST_F(Savings, AMatchUnderACompanyConceptThatDoesNotExistIsNamedAndBooksNeitherPart) {
    // Away for three days, so adding the held-back terms is all it takes to turn a case from paid
    // into pending.
    add(Apt{.ausencia = "NR"}, Ape{.empleado = "E1", .ausencia = "NR", .f_ini = Date(2026, 3, 2), .horas = 24});
    const Variables held_back{{"AHE:Ausencia", "NR"}, {"AHE:TopeDias", "3"}};
    const struct {
        const char* reason;
        const char* company;
        const char* ceiling;
        bool is_held_back;
        Lines rows;
        // A matched instalment that is held back leaves two pending rows, the employee's and the
        // company's. Paid at once, the company's part is 50% x (80,000 + 300,000) = 190,000.
        std::size_t pending;
    } cases[] = {
        {"a company concept that exists", "FIRM", "80000", false, {"SAVE 0 300000", "FIRM 0 190000"}, 0},
        {"one in small letters", "firm", "80000", false, {}, 0},
        {"one that exists nowhere", "GIFT", "80000", false, {}, 0},
        {"one in small letters, held back", "firm", "80000", true, {}, 0},
        {"one held back that exists", "FIRM", "80000", true, {}, 2},
        {"no ceiling, no company part", "firm", "0", false, {"SAVE 0 300000"}, 0},
    };
    for (const auto& [reason, company, ceiling, is_held_back, rows, pending] : cases) {
        // With a ceiling of 0 there is no company part, so its concept is not checked and even a
        // wrong one leaves the employee's 300,000 in place.
        Variables variables{{"AHE:CptEmpresa", company}, {"AHE:Tope", ceiling}, {"AHE:Porcentaje", "50"}};
        if (is_held_back) variables.insert(variables.end(), held_back.begin(), held_back.end());
        empty<Nvp>();
        EXPECT_EQ(generate_only({.n_ahorro = "7", .tipo_cuota = "H", .vr_cuota = 10}, variables), rows) << reason;
        EXPECT_EQ(db.count<Nvp>(), pending) << reason;
        const bool is_named =
            traced().find(fmt::format("NO PROCESADO - Empleado E1 registro 7: AHE:CptEmpresa '{}' no existe\n",
                                      company)) != std::string::npos;
        // Neither booked nor pending is exactly the case that must be named. A held-back plan has
        // no rows either, so the pending count is needed to tell the two apart.
        EXPECT_EQ(is_named, rows.empty() && pending == 0) << reason;
    }
}

/// Read as 0, a ceiling typed with thousands points would leave out the company's part, and a share with its sign
/// would pay the company nothing above the ceiling.
TEST_F(Savings, AFigureTypedAsNoNumberIsNamedAndSavesNothingOfThePlansThatItValues) {
    // E2's plan on KEEP runs alongside each case, to show that a text that is no number leaves out
    // the plan it values and not the rest of the run.
    hire({.empleado = "E2"});
    add_concept("KEEP");
    add(Ase{"E1", "AS", "CA", 100'000});
    const std::pair company{"AHE:CptEmpresa", "FIRM"};
    const std::pair ceiling{"AHE:Tope", "200000"};
    const std::pair absence{"AHE:Ausencia", "NR"};
    const std::pair association{"AHE:Asociacion", "AS"};
    const std::pair association_concept{"AHE:cptASOCIACION", "CA"};
    // A text is judged only where its value is needed. The share is not read while the instalment
    // is within its ceiling, nor the ceiling without a company concept, nor the multiplier without
    // an association, nor the days without an absence type. Moving a check to an earlier step
    // would leave out plans that these cases still pay.
    const struct {
        const char* reason;
        const char* kind;
        double figure;
        Variables variables;
        Lines rows;         ///< E1's plan on SAVE; E2's on KEEP follows
        const char* named;  ///< the text that leaves out E1's plan
    } cases[] = {
        {"a blank conditioner is none", "X", 1000, {{"AHE:N_Con_Per", ""}}, {"SAVE 0 1000"}, ""},
        {"a conditioner in words", "X", 1000, {{"AHE:N_Con_Per", "uno"}}, {}, "AHE:N_Con_Per 'uno'"},
        {"a ceiling with thousands points",
         "H",
         10,
         {company, {"AHE:Tope", "200.000.000"}},
         {},
         "AHE:Tope '200.000.000'"},
        {"no company concept, no ceiling read", "H", 10, {{"AHE:Tope", "x"}}, {"SAVE 0 300000"}, ""},
        {"a share with its sign, and the employee's part goes neither",
         "H",
         10,
         {company, ceiling, {"AHE:Porcentaje", "40%"}},
         {},
         "AHE:Porcentaje '40%'"},
        {"below the ceiling the share is not read",
         "H",
         10,
         {company, {"AHE:Tope", "400000"}, {"AHE:Porcentaje", "40%"}},
         {"SAVE 0 300000", "FIRM 0 300000"},
         ""},
        {"days away in words", "H", 10, {absence, {"AHE:TopeDias", "tres"}}, {}, "AHE:TopeDias 'tres'"},
        {"no absence type, no days read", "H", 10, {{"AHE:TopeDias", "tres"}}, {"SAVE 0 300000"}, ""},
        {"a multiplier in words",
         "H",
         10,
         {association, association_concept, {"AHE:Multiplicador", "dos"}},
         {},
         "AHE:Multiplicador 'dos'"},
        {"a blank multiplier is one", "H", 10, {association, association_concept}, {"SAVE 0 310000"}, ""},
        {"no association, no multiplier read", "H", 10, {{"AHE:Multiplicador", "dos"}}, {"SAVE 0 300000"}, ""},
        {"a cap share with a decimal comma",
         "",
         500'000,
         {{"AHE:PorTope", "10,5"}, {"AHE:Porcentaje", "20"}},
         {},
         "AHE:PorTope '10,5'"},
        {"no cap share, no salary share read", "", 500'000, {{"AHE:Porcentaje", "x"}}, {"SAVE 0 500000"}, ""},
    };
    for (const auto& [reason, kind, figure, variables, rows, named] : cases) {
        // Done by hand instead of through generate_only, which would empty the table and leave
        // room for one plan only.
        empty<Ahe, Cvr>();
        open({.n_ahorro = "1", .tipo_cuota = kind, .vr_cuota = figure});
        open({.empleado = "E2", .cpto = "KEEP", .n_ahorro = "2", .tipo_cuota = "X", .vr_cuota = 700});
        // Set for SAVE alone, so that the plan on KEEP does not read the faulty text.
        for (const auto& [name, value] : variables) set_for("SAVE", name, value);
        Lines paid = rows;
        paid.emplace_back("KEEP 0 700");

        EXPECT_EQ(amounts(generate(ogen_tnhe)), paid) << reason;
        expect_left_out_for_no_number("E1 registro 1", named, reason);
        // The run's counter must agree with the rows written: a plan left out does not use up a
        // number.
        EXPECT_EQ(glo.numero, std::ssize(paid)) << reason;
        EXPECT_EQ(db.count<Nvp>(), 0) << reason;
    }
}

TEST_F(Savings, KeepAnAssociatedConceptToItsOwnPlan) {
    // Yields two rows, the instalment of 5 and the refund of 9, and no interest because there is
    // no rate. Both carry the plan's associated concept and operation 3.
    open({.n_ahorro = "1", .vr_cuota = 5, .acumulado = 9, .estado = "D", .cpto_asoc = "ASOC"});
    // Names the same associated concept, yet its row is expected with neither concept nor
    // operation: nothing of plan 1's rows may linger in it.
    open({.n_ahorro = "2", .tipo_cuota = "X", .vr_cuota = 5, .cpto_asoc = "ASOC", .agreement = {"K", "text", 4}});
    // Under agreement K the employee belongs to department MAQ. The row of the plan made under
    // that agreement must carry MAQ instead of the PRO he was hired with.
    add(Empv{.empleado = "E1", .convenio = "K", .dpto = "MAQ"});
    glo.ind_convenio = 1;

    const std::vector<Nvn> rows = generate(ogen_tnhe);
    EXPECT_THAT(each(rows, &Nvn::n_prestamo), ElementsAre("1", "1", "2"));
    EXPECT_THAT(each(rows, &Nvn::cpto_asoc), ElementsAre("ASOC", "ASOC", ""));
    EXPECT_THAT(each(rows, &Nvn::operacion), ElementsAre("3", "3", ""));
    EXPECT_EQ(rows.at(2).org.dpto, "MAQ");
}

/// A plan of no number at all (NULL), as another module may leave it, comes first among its holder's plans of the
/// concept on either engine, so that both number the same novelties alike.
TEST_F(Savings, OfNoNumberComeFirstOnEitherEngine) {
    // By number P1 would come before P2. Once this plan's number is NULL it must come first, so
    // 2000 ahead of 1000 can only be the work of the rule for NULL.
    open({.cnsahe = 1, .n_ahorro = "P2", .tipo_cuota = "X", .vr_cuota = 2000, .estado = "A"});
    open({.cnsahe = 2, .n_ahorro = "P1", .tipo_cuota = "X", .vr_cuota = 1000, .estado = "A"});
    db.execute(Sql("UPDATE AHE SET N_AHORRO = NULL WHERE CNSAHE = 1"));

    EXPECT_THAT(amounts(generate(ogen_tnhe)), ElementsAre("SAVE 0 2000", "SAVE 0 1000"));
}

TEST_F(Savings, GoOnAfterSayingThatThereAreNone) {
    // With nobody to answer them, the messages go to the trace. Finding both lines shows that the
    // run went on past the first message.
    go_unattended();
    generate(ogen_tnhe);
    EXPECT_EQ(traced(), "NO HAY AHORROS  DISPONIBLE Revise \nModulo de Ahorros no generados Revise \n");
}

/// December's fortnights. AWAY is away for the three days that hold a matched instalment back in each, and E1 is
/// not: 10% of 1,000,000 is 100,000, and above the company's ceiling of 80,000 the company adds half of
/// 80,000 + 100,000, 90,000. E1 saves 10% of 3,000,000, and the company half of 80,000 + 300,000.
class HeldBackSavings : public Savings {
protected:
    // Plans and terms are stored once here, so the tests call generate directly; generate_only
    // would wipe them. The first fortnight is set up before anything else because the run rows
    // must be in place for December.
    HeldBackSavings() {
        fortnight("1");
        hire({.empleado = "AWAY", .org = {.dpto = "PRO"}}, 1'000'000);
        add(Apt{.ausencia = "NR"});
        for (const char* code : {"E1", "AWAY"}) {
            open({.empleado = code, .tipo_cuota = "H", .vr_cuota = 10});
            // Two days for each employee, one short of the limit.
            add(Ape{.empleado = code, .ausencia = "NR", .f_ini = Date(2026, 12, 2), .horas = 16});
        }
        // AWAY's third day is again NR and completes the limit. E1's is of type LR, which the
        // terms do not count, so he stays at two. The last row gives AWAY three days in the second
        // fortnight too.
        add(Ape{.empleado = "AWAY", .ausencia = "NR", .f_ini = Date(2026, 12, 9), .horas = 8},
            Ape{.empleado = "E1", .ausencia = "LR", .f_ini = Date(2026, 12, 9), .horas = 8},
            Ape{.empleado = "AWAY", .ausencia = "NR", .f_ini = Date(2026, 12, 17), .horas = 24});
        const Variables terms{{"AHE:Ausencia", "NR"},
                              {"AHE:TopeDias", "3"},
                              {"AHE:CptEmpresa", "FIRM"},
                              {"AHE:Tope", "80000"},
                              {"AHE:Porcentaje", "50"}};
        for (const auto& [name, value] : terms) set_for("SAVE", name, value);
    }

    // Moves the run to one half of December and stores its rows: "1" is the 1st to the 15th,
    // anything else the 16th to the 30th. The year is left as it stands, so a test that has moved
    // cpr to another year must set it back first.
    void fortnight(const char* periodo) {
        const bool first = std::string_view(periodo) == "1";
        cpr.mes = "12";
        cpr.periodo = periodo;
        cpr.f_ini = first ? Date(2026, 12, 1) : Date(2026, 12, 16);
        cpr.f_fin = first ? Date(2026, 12, 15) : Date(2026, 12, 30);
        store_run_rows();
    }

    // The periods share the same dates and differ in number, state and type only, so the choice
    // among them cannot rest on the dates.
    void add_january(const char* periodo, const char* estado, const char* tipoperiodo) {
        add(Cpr{"MS", "01", "2027", "01", periodo, "", Date(2027, 1, 1), Date(2027, 1, 30), "01", estado, tipoperiodo});
    }

    /// Held back for January's first fortnight.
    static Nvp january(double valor, const char* origen) {
        return {.tipo_nom = "MS",
                .clase_nom = "01",
                .ano = "2027",
                .mes = "01",
                .periodo = "3",
                .cantidad = 99,
                .valor = valor,
                .f_p_liq = Date(2027, 1, 1),
                .origen = origen};
    }

    /// The pending rows, their values to the cent.
    std::vector<Nvp> held_back() {
        std::vector<Nvp> rows = db.all<Nvp>();
        // The values come out of divisions and shares, while the tests compare them exactly.
        for (Nvp& nvp : rows) nvp.valor = rounded(nvp.valor, Unit::cents);
        return rows;
    }

    // What a held-back row keeps as its origin: the payroll type and class padded to four
    // characters, then year, month and period. The two texts differ in the fortnight's digit
    // alone, and that is how a run tells its own rows from its sibling's.
    static constexpr const char* first_fortnight = "MS  01  2026121 XX";
    static constexpr const char* second_fortnight = "MS  01  2026122 XX";
};

// Of January's three periods the first is closed and the second is of type "V". The third is the
// first one left that is open and regular, so the rows must wait there.
TEST_F(HeldBackSavings, WaitInTheFirstOpenRegularPeriodOfTheNextMonth) {
    add_january("1", "C", "");
    add_january("2", "", "V");
    add_january("3", "", "");
    set("Dezor:GenAportesEmpr", "S");

    EXPECT_THAT(amounts(generate(ogen_tnhe)), ElementsAre("SAVE 0 300000", "FIRM 0 190000"));
    const std::vector<Nvp> held = held_back();
    ASSERT_THAT(each(held, &Nvp::valor), ElementsAre(100'000, 90'000));
    // The row is compared whole, with only its key taken from the row itself. Its number is the
    // year of today's date in two digits, not the run's year, followed by a counter of six digits:
    // 000002, as SAVE took 000001.
    EXPECT_EQ(held.back(), (Nvp{.cnsnvp = held.back().cnsnvp,
                                .tipo_nom = "MS",
                                .clase_nom = "01",
                                .numero = fmt::format("{}000002", Date::today().year() % 100),
                                .ano = "2027",
                                .mes = "01",
                                .periodo = "3",
                                .empleado = "AWAY",
                                .concepto = "FIRM",
                                .cantidad = 99,
                                .valor = 90'000,
                                .f_p_liq = Date(2027, 1, 1),
                                .org = {.dpto = "PRO"},
                                .origen = first_fortnight}));
}

/// Another module may leave a period's state NULL: it is open, as a blank one is.
TEST_F(HeldBackSavings, WaitInANextPeriodOfNoStateAsInAnOpenOne) {
    add_january("3", "", "");
    // Only January's periods are touched; the run's own period lies in 2026 and keeps its state.
    db.execute(Sql("UPDATE CPR SET ESTADO = NULL WHERE ANO = '2027'"));
    set("Dezor:GenAportesEmpr", "S");

    EXPECT_THAT(amounts(generate(ogen_tnhe)), ElementsAre("SAVE 0 300000", "FIRM 0 190000"));
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_THAT(each(held_back(), &Nvp::periodo), ElementsAre("3", "3"));
}

TEST_F(HeldBackSavings, ReplaceOnlyWhatTheSameRunHeldBackBefore) {
    add_january("3", "", "");
    // A pending row without an origin belongs to no known run, so no run may remove it.
    add(january(1, ""));
    set("Dezor:GenAportesEmpr", "S");

    generate(ogen_tnhe);
    fortnight("2");
    EXPECT_THAT(amounts(generate(ogen_tnhe)), ElementsAre("SAVE 0 300000", "FIRM 0 190000"));
    // The first fortnight a second time: its two rows are removed and written anew, so they come
    // last in the list, after those of the second fortnight.
    fortnight("1");
    generate(ogen_tnhe);

    const std::vector<Nvp> held = held_back();
    EXPECT_THAT(each(held, &Nvp::valor), ElementsAre(1, 100'000, 90'000, 100'000, 90'000));
    EXPECT_THAT(each(held, &Nvp::origen),
                ElementsAre("", second_fortnight, second_fortnight, first_fortnight, first_fortnight))
        << "a sibling fortnight's rows, and rows of no known run, stay";
}

TEST_F(HeldBackSavings, WithoutCompanyContributionsNeitherLookAheadNorStop) {
    // One row from an earlier try of this same run, worth 7, and one from the other fortnight,
    // worth 8. Only the first may go, although no next period exists yet.
    add(january(7, first_fortnight), january(8, second_fortnight));
    set("Dezor:GenAportesEmpr", "N");

    EXPECT_THAT(amounts(generate(ogen_tnhe)), ElementsAre("SAVE 0 300000", "FIRM 0 190000"))
        << "the employees after a held-back instalment are generated";
    EXPECT_THAT(prompts.messages, IsEmpty());
    std::vector<Nvp> held = held_back();
    ASSERT_THAT(each(held, &Nvp::valor), ElementsAre(8, 100'000, 90'000))
        << "what the same run held back before is replaced, a sibling fortnight's stays";
    // The new rows are kept without year or date, because there is no period to put them in. The
    // older row keeps its own.
    EXPECT_THAT(each(held, &Nvp::ano), ElementsAre("2027", "", ""));
    EXPECT_THAT(each(held, &Nvp::f_p_liq), ElementsAre(Date(2027, 1, 1), Date(), Date()));
    EXPECT_THAT(traced(), HasSubstr(fmt::format("Novedad pendiente sin periodo siguiente EMPLEADO AWAY CONCEPTO FIRM "
                                                "VALOR 90000 NVP:NUMERO {}000002\n",
                                                Date::today().year() % 100)));

    add_january("3", "", "");
    // The undated rows are found again by their origin, not by a period. If the removal searched
    // in the next period, they would stay and the amounts would be deducted twice.
    generate(ogen_tnhe);
    held = held_back();
    EXPECT_THAT(each(held, &Nvp::valor), ElementsAre(8, 100'000, 90'000));
    EXPECT_THAT(each(held, &Nvp::f_p_liq), ElementsAre(Date(2027, 1, 1), Date(2027, 1, 1), Date(2027, 1, 1)))
        << "an open period found is used all the same, and the undated rows of the first try are gone";
}

/// SICK earns 4,800,000 and saves 10 % of it, 480,000, in each fortnight; three days away hold it back both times.
/// Generated again, the first fortnight replaces its own row, so that January's pending novelties deduct 2 x 480,000
/// and not 3 x, whatever the company-contribution switch says.
TEST_F(HeldBackSavings, GeneratedAgainReplaceWhatTheSameRunHeldBackUnderEitherSwitch) {
    hire({.empleado = "SICK"}, 4'800'000);
    add(Ape{.empleado = "SICK", .ausencia = "NR", .f_ini = Date(2026, 12, 2), .horas = 24},
        Ape{.empleado = "SICK", .ausencia = "NR", .f_ini = Date(2026, 12, 17), .horas = 24});
    add_january("3", "", "");
    // Drops the fixture's company terms, so that each fortnight holds back a single row, the
    // employee's.
    empty<Cvr>();
    set_for("SAVE", "AHE:Ausencia", "NR");
    set_for("SAVE", "AHE:TopeDias", "3");

    for (const char* company : {"N", "S", ""}) {
        empty<Ahe, Nvp>();
        open({.empleado = "SICK", .tipo_cuota = "H", .vr_cuota = 10});
        set("Dezor:GenAportesEmpr", company);
        // The previous turn left the run in January 2027, and fortnight does not set the year.
        // Without this line the second turn would run in December 2027.
        cpr.ano = "2026";
        fortnight("1");
        EXPECT_THAT(generate(ogen_tnhe), IsEmpty()) << company;
        fortnight("2");
        generate(ogen_tnhe);
        fortnight("1");
        EXPECT_THAT(generate(ogen_tnhe), IsEmpty()) << "it held everything back, so it can be generated again";
        EXPECT_THAT(each(held_back(), &Nvp::origen), ElementsAre(second_fortnight, first_fortnight)) << company;

        // Moves the run to the period where the rows wait, so that ogen_tnnp turns them into
        // novelties. One row for each fortnight is right; a third would mean that the repeated run
        // had not replaced its own.
        cpr = {.tipo_nom = "MS",
               .clase_nom = "01",
               .ano = "2027",
               .mes = "01",
               .periodo = "3",
               .f_ini = Date(2027, 1, 1),
               .f_fin = Date(2027, 1, 30)};
        EXPECT_THAT(amounts(generate(ogen_tnnp)), ElementsAre("SAVE 0 480000", "SAVE 0 480000")) << company;
    }
}

TEST_F(HeldBackSavings, DebugTheRemovalOfWhatTheSameRunHeldBackUnderEitherSwitch) {
    add_january("3", "", "");
    set("Dezor:Ogen_TnheDebug", "1");
    for (const char* company : {"N", "S", ""}) {
        set("Dezor:GenAportesEmpr", company);
        // Cleared before each run, so no turn starts with rows of the one before. The removal is
        // traced nevertheless: the filter is applied whether or not it finds a row.
        empty<Nvp>();
        generate(ogen_tnhe);
        EXPECT_THAT(traced(), HasSubstr(" FILTRADO NVP  SELECT * FROM NVP  WHERE  NVP.TIPO_NOM = ")) << company;
        EXPECT_THAT(traced(), HasSubstr("NVP.CANTIDAD = 99 AND  NVP.ORIGEN = ")) << company;
    }
}

TEST_F(HeldBackSavings, WithCompanyContributionsLeaveNothingWithoutANextPeriod) {
    set("Dezor:GenAportesEmpr", "S");
    // January was not added. With the switch at "S" the next period is a condition for the whole
    // run, so even E1, whose instalment is not held back, saves nothing.
    EXPECT_THAT(generate(ogen_tnhe), IsEmpty());
    EXPECT_EQ(glo.numero, 0);
    EXPECT_THAT(prompts.messages, ElementsAre("Periodo Siguiente No encontrado - Ahorros no generados|Revise "));
}

/// Read as year 0, a run period's year typed with a letter would look for the next month two thousand years back.
TEST_F(HeldBackSavings, ARunPeriodWhoseYearIsNoNumberIsNamedAndHoldsNothingBack) {
    add_january("3", "", "");
    // The third character is a letter O. The text is stored with the run's rows by the call that
    // follows, which leaves the year alone.
    cpr.ano = "2O26";
    fortnight("1");
    set("Dezor:GenAportesEmpr", "N");
    EXPECT_THAT(amounts(generate(ogen_tnhe)), ElementsAre("SAVE 0 300000", "FIRM 0 190000"));
    // Only the plan that has to wait needs the year to find the next month, so E1 is paid while
    // AWAY is named and gets no pending row. The number is blank in the line because the plan has
    // none.
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado AWAY registro : CPR:ANO no es un numero\n"));
    EXPECT_THAT(held_back(), IsEmpty());

    // With company contributions the next period is looked for before any plan, and the run cannot begin.
    set("Dezor:GenAportesEmpr", "S");
    EXPECT_THAT(generate(ogen_tnhe), IsEmpty());
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("CPR:ANO no es un numero")));
    EXPECT_THAT(held_back(), IsEmpty());
}

TEST_F(HeldBackSavings, WithoutPlansStillTakeBackWhatTheSameRunHeldBack) {
    add_january("3", "", "");
    add(january(7, first_fortnight), january(8, second_fortnight));
    set("Dezor:GenAportesEmpr", "S");
    // The removal does not depend on there being plans: the row of 7 from the same run goes, the
    // sibling's 8 stays, and only then do the messages say that nothing was generated.
    empty<Ahe>();

    EXPECT_THAT(generate(ogen_tnhe), IsEmpty());
    EXPECT_THAT(prompts.messages,
                ElementsAre("NO HAY AHORROS  DISPONIBLE|Revise ", "Modulo de Ahorros no generados|Revise "));
    EXPECT_THAT(each(db.all<Nvp>(), &Nvp::valor), ElementsAre(8));
}

TEST_F(HeldBackSavings, KeepWhatTheyHeldBackBeforeWhenTheRunsOwnPeriodIsMissing) {
    add_january("3", "", "");
    add(january(7, first_fortnight));
    set("Dezor:GenAportesEmpr", "S");
    store_run_rows();
    // Must come after the rows are stored, which would put the period back. The run then finds its
    // own period missing and is refused.
    db.remove(cpr);

    EXPECT_EQ(launch_directly(suite, ogen_tnhe), Outcome::refused);
    EXPECT_THAT(novelties(), IsEmpty());
    EXPECT_THAT(prompts.messages, ElementsAre("Periodo No encontrado no generados|Revise "));
    EXPECT_THAT(each(db.all<Nvp>(), &Nvp::valor), ElementsAre(7)) << "the removal goes back with the run";
}

TEST_F(HeldBackSavings, FailRatherThanNumberAPendingRowBeyondSixDigits) {
    add_january("1", "", "");
    // AWAY needs two numbers. The first would be 999,999, which still fits; the second would be
    // 1,000,000, with seven digits. The failure therefore comes after one row has been numbered,
    // and the checks below show that row and counter both go back.
    add(Cns{"TNNP", 999'998});
    EXPECT_THAT(generate(ogen_tnhe), IsEmpty());
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(db.all<Nvp>(), IsEmpty());
    EXPECT_EQ(db.find<Cns>("TNNP")->consecutivo, 999'998);
}

}  // namespace
}  // namespace dezor

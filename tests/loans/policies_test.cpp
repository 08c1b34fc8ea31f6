/*
 * Runs the loan policies through their exported entry points and compares the payroll rows they
 * leave with amounts worked out by hand. The entry points take no arguments and return nothing, so
 * everything passes through shared state: the suite's buffers, the concept and process variables,
 * the global glo and the database. A test alters the fixture's loan, class or period, and call()
 * copies these into the buffers, empties the row table, runs the policy and renders the rows as
 * text. Tests that check what a policy writes back must add the loan to the table first, since
 * stored() reads it from there. Others examine the trace, the prompts or the list of settings.
 */
#include "loans/policies/policies.h"

#include <span>
#include <tuple>

#include "loans/loan_test.h"
#include "loans/policy_list.h"

extern "C" {
// Turns the shared list into one declaration per entry and drops the other two arguments, since a
// caller from outside needs nothing but the symbol. It stands inside extern "C" so that the
// unmangled names link. A policy added to the list can be called here without a further
// declaration.
#define DEZOR_EXPORTED_POLICY(NAME, function, reads) void NAME();
DEZOR_LOAN_POLICIES(DEZOR_EXPORTED_POLICY)
#undef DEZOR_EXPORTED_POLICY
}

namespace dezor {
namespace {

/// A policy's rows for a loan changed in one way, with the variables of its concepts set.
struct Case {
    // Compared by address as well as called: a table may ask whether its policy is PGIPC before
    // preparing the case.
    void (*policy)();
    // Printed when the case fails. Many of them also state the sum behind the expected rows.
    const char* reason;
    // Assignments separated by spaces, in the form that set_all() takes, so neither a name nor a
    // value may contain a space or an equals sign.
    const char* variables;
    // Runs after the fixture has been restored and the variables set, just before the call. The
    // lambdas capture by reference, so they alter the fixture's own members.
    std::function<void()> change;
    // The exact text that listed() must give. The order of the rows counts, as policies differ in
    // whether interest or capital comes first, and an empty text means that nothing may be
    // charged.
    const char* rows;
};

// Adds to the fixture loan the means to call a policy, to set variables, and to put the loan into
// the usual situations: a given balance, February, commitments, an index or arrears. The helpers
// change members or the database, and nothing reaches a policy's buffers until call().
class LoanPolicies : public LoanTest {
protected:
    /// Calls an exported policy as another module would.
    std::string call(void (*policy)()) {
        // The buffers are filled afresh from the members on each call, so an instalment or a date
        // that a policy wrote into its buffer does not carry over to the next call. A test that
        // wants to go on from a policy's result assigns msp = stored() itself.
        Buffers& buffers = suite.buffers;
        buffers.of<Msp>() = msp;
        buffers.of<Cmp>() = cmp;
        buffers.of<Mam>() = mam;
        // Stays the borrower E1 even where a case gives the loan to E2. That tells apart which of
        // the two a policy goes by: PGVIV is expected to use the salary of the loan's employee,
        // whereas PGPSI finds no salary once the borrower's code is NONE.
        buffers.of<Emp>() = borrower;
        buffers.of<Cpr>() = cpr;
        buffers.of<Tnm>() = tnm;
        // Without this the text would begin with the rows of the previous call. The new rows stay
        // in place afterwards, so a test can still look at their currency or rate until it calls
        // again.
        suite.tab_n.clear();
        policy();
        return listed(suite.tab_n);
    }

    /// "K.Seguro=S" is a variable of the concept K, and "MSP:TpCalcInt=D" a process variable.
    void set_all(std::string_view assignments) {
        // Each part needs a name of at least two characters and an equals sign, because both sides
        // are indexed without a check.
        for (const std::string_view assignment : split(assignments, ' ')) {
            const std::vector<std::string_view> sides = split(assignment, '=');
            // A dot in second place marks a concept's variable, which works because the fixture's
            // concepts have one letter. "I.MSP:TpCalcInt=n" sets MSP:TpCalcInt to n for the
            // concept I, while "MSP:TpCalcInt=D" has an S there and becomes a process variable. A
            // concept with a longer code would be taken for a process variable.
            sides[0][1] == '.' ? set_for(sides[0].substr(0, 1), sides[0].substr(2), sides[1]) : set(sides[0], sides[1]);
        }
    }

    // The balance is not a field but the difference of two, so it is set through the repaid
    // amount: owe(30'000) on 1,200,000 makes that 1,170,000. Change monto_t before calling this,
    // not after, or the balance moves with it.
    void owe(double balance) { msp.acum_pag = msp.monto_t - balance; }

    /// Calls each case's policy on the loan as it stands, each case's variables and change undone before the next.
    void expect_rows(std::span<const Case> cases) {
        // Taken when the method is called, so whatever a test changed beforehand holds for all of
        // its cases. The global glo and the payroll type tnm are not part of it: a case that
        // changed one of them would pass the change on to the next.
        const auto usual = std::tuple(msp, cmp, mam, cpr, borrower);
        for (const auto& [policy, reason, variables, change, rows] : cases) {
            // Declared first in the body so that it spans the variables, the rows that a change
            // adds and whatever the policy stores.
            const Transaction undone(db);
            std::tie(msp, cmp, mam, cpr, borrower) = usual;
            // call() does not fill this buffer, and one case sets it to a period of its own, which
            // would otherwise remain for the cases after it.
            suite.buffers.of<Pcpr>() = {};
            // The variables come before the change, so that a change may override one of them. The
            // case of a cap below the interest relies on it: it sets K.PrcSlrB to 10 after the
            // housing variables made it 500.
            set_all(variables);
            change();
            EXPECT_EQ(call(policy), rows) << reason;
        }
    }

    // A period of 28 days shows which amounts follow the days of the month: insurance falls from
    // 600 to 600 x 28 / 30 = 560, and a month's interest from 20,000 to 18,667 unless the calendar
    // counts 30.
    void in_february() {
        cpr.f_ini = Date(2026, 2, 1);
        cpr.f_fin = Date(2026, 2, 28);
    }

    // Takes the row by value and completes its key from the loan as it stands, so callers give the
    // amounts and dates alone. What remains committed is valor less acum_pag.
    void commit(Lib lib) {
        lib.empleado = msp.empleado;
        lib.n_prestamo = msp.n_prestamo;
        add(lib);
    }

    // Links the class's interest to an index with one useful value. The entries of 99 lie before
    // the loan's start and after the period, so a policy that picked the wrong date would charge
    // an amount far off. The fourth field holds half the value, which tells the two figures apart:
    // with 16 given, a projection is expected to use 8.
    void follow_series(Date day, double value, double points = 0) {
        cmp.tipint = "moneda";
        cmp.monedaint = "DTF";
        cmp.ind_puntos = "s";
        cmp.puntos = points;
        add(Mndc{"DTF", Date(2025, 11, 30), 99, 99}, Mndc{"DTF", day, value, value / 2},
            Mndc{"DTF", Date(2026, 4, 1), 99, 99});
    }

    // Leaves 70,000 - 20,000 = 50,000 overdue from February. The 5,000 due on 1 March must stay
    // out of the arrears: at 24 % a year the charge is 2 % of 50,000, that is 1,000, or 500 where
    // everything is halved, and not 1,100. With the rate type "Moneda" the MOR index replaces the
    // yearly rate, and a test has to add that index itself.
    void fall_behind(double yearly_rate, std::string_view rate_type = "") {
        commit({.tp_cuota = "1", .fecha = Date(2026, 2, 28), .valor = 70'000, .acum_pag = 20'000});
        commit({.tp_cuota = "1", .fecha = Date(2026, 3, 1), .valor = 5'000});
        cmp.tasa_im = yearly_rate;
        cmp.tipint_im = rate_type;
        cmp.monedaintm = "MOR";
    }

    // Reads the table, not the buffer. The loan must have been added before, as call() by itself
    // puts no row there.
    Msp stored() { return db.find<Msp>("L1").value(); }
};

// Percentages in hundredths: 600 is 6 % a year on the first 400,000, and 1200 is 12 % on the rest.
// On 1,000,000 a month costs 2,000 + 6,000 = 8,000. PrcSlrB 500 caps the instalment at 5 % of the
// salary of 2,400,000, that is 120,000, which leaves 112,000 of capital. PrcAplK 1000 is the tenth
// of the interest that is charged as capital when the cap does not even cover the interest.
constexpr const char* housing = "K.ValorBen=400000 K.PrcBen=600 K.PrcPres=1200 K.PrcSlrB=500 K.PrcAplK=1000";

// Each case alters one thing about the fixture loan, so its rows can be followed from the same few
// figures. PGANS, for example, charges 1,000,000 x 24 % x 43 / 360 = 28,667 of interest, and the
// capital is what remains of the instalment: 100,000 - 28,667 = 71,333. Policies that charge
// interest on top keep the whole 100,000 as capital.
TEST_F(LoanPolicies, ChargeTheirHandWorkedAmounts) {
    const auto as_is = [] {};
    // In arrears the capital of the current instalment no longer bears interest. PGCUN by days
    // charges 45 days on 900,000, that is 27,000. Per period it takes 2 % of the 80,000 of capital
    // off the 20,000, which gives 18,400.
    const auto in_arrears = [&] { msp.pag_interes = "V"; };
    // An instalment of 0 makes a policy work one out. Twelve at 2 % on 1,200,000 come to 113,472,
    // of which 20,000 is interest and 93,472 capital.
    const auto no_instalment = [&] { msp.cuota = 0; };
    // Thirty days at 24 % on 1,000,000 give 19,713 over a year of 365.25 days, and 19,726 over the
    // 365 that PGPVR is expected to use.
    const auto actual_days = [&] { msp.calendar = "J"; };
    // PGCCT by days must read the small letter like the capital: 43 days over 365.25 give 28,255.
    // PGCUN is expected to stay at 45 days over 360, that is 30,000.
    const auto small_j = [&] { msp.calendar = "j"; };
    // The period ends on 28 February, yet an instalment due by 2 March still belongs to it: 15
    // February plus 15 days is charged, plus 16 days is not.
    const auto february = [&] { in_february(); };
    const auto whole_february = [&] { in_february(), msp.calendar = "C"; };
    const auto nearly_paid = [&] { owe(30'000); };
    // Sixty days from 15 February end in the middle of April, after the period, so a policy that
    // checks the date has nothing to charge. The cases differ in whether the check stops the
    // capital alone, as in PGIGU by default, or the whole loan.
    const auto two_monthly = [&] { msp.amortizacion = 60; };
    // The closest date that is not yet due: 1 March plus 30 days is 31 March, one day after the
    // period ends.
    const auto just_charged = [&] { msp.f_ult_int = Date(2026, 3, 1); };
    // Places the loan exactly on the insurance threshold, where the policies differ: PGANU still
    // insures it and PGCUN does not.
    const auto at_threshold = [&] { cmp.vlr_min_seg = msp.valor; };
    // Of the 1,000,000 owed, 960,000 - 10,000 = 950,000 is reserved, so 50,000 is left for the
    // instalment to collect.
    const auto committed = [&] { commit({.tp_cuota = "2", .valor = 960'000, .acum_pag = 10'000}); };
    // Also leaves 50,000, but by way of an associated concept. PGFIN is expected to respect it,
    // while PGKSI goes on charging 80,000.
    const auto pledged = [&] { commit({.valor = 950'000, .cpto_asoc = "PRI"}); };
    // An interval of 242 days lies between the two ways to count from 30 July to 30 March: 243
    // calendar days, but eight months of 30, or 240. PGKSI therefore finds the instalment due and
    // PGTKP does not.
    const auto since_july = [&] { msp.f_ult_dscto = Date(2025, 7, 30), msp.amortizacion = 242; };
    // The order matters, since owe() reads monto_t. With 1,150,000 repaid of a loan whose valor is
    // 1,200,000, only 50,000 is still capital. The instalment, 5 % of the salary or 120,000, has
    // 70,000 beyond that, which is booked as interest.
    const auto beyond_the_loan = [&] { msp.cuota = 5, msp.pag_interes = "P", msp.monto_t = 1'500'000, owe(350'000); };
    // Adds two appraisals so that the choice of the latest shows: 1.8 per thousand a year on
    // 4,000,000 is 600 a month, where the older 3,000,000 would give 450. Recorded for L2 they
    // must not count at all, which leaves the life insurance of 300.
    const auto appraise = [&](const char* loan) {
        add(Dcpt{0, "A7", loan, Date(2026, 1, 9), 4'000'000}, Dcpt{0, "A7", loan, Date(2024, 1, 9), 3'000'000});
        msp.suf_cava = "1";
    };
    // Life is insured at 3.6 per thousand a year on the balance, so 1,000,000 x 0.0036 / 12 = 300.
    // CAVA1 names the concept under which the appraisals are recorded.
    const char* life_and_property = "S.Fct_Seg_Vida=3.6 S.Fct_Seg_Inm=1.8 S.CAVA1=A7";

    // clang-format off
    const Case cases[] = {
        {PGANS, "43 actual days over a year of 360", "", as_is, "I 28667, K 71333"},
        {PGANS, "life 300, latest appraisal 600", life_and_property,
         [&] { appraise("L1"); }, "I 28667, K 71333, S 900"},
        {PGANS, "never another loan's appraisal", life_and_property,
         [&] { appraise("L2"); }, "I 28667, K 71333, S 300"},
        {PGANS, "a fixed insurance ignores the threshold", "", [&] { msp.vlr_seguro = 50, cmp.vlr_min_seg = 9e6; },
         "I 28667, K 71333, S 50"},
        {PGANS, "interest not yet due", "", just_charged, "K 100000"},
        {PGANS, "on the balance: ten left, no reduction", "MSP:GenNomina=c", [&] { no_instalment(), in_arrears(); },
         "I 20000, K 91327"},

        {PGANU, "the interest of one interval", "", as_is, "I 20000, K 80000, S 600"},
        {PGANU, "on the loan's value: twelve at 2 %, 113,472", "", no_instalment, "I 20000, K 93472, S 600"},
        {PGANU, "the type renews the annuity", "", [&] { mam.gen_cuota = "g"; }, "I 20000, K 93472, S 600"},
        {PGANU, "millions of instalments: the interest alone", "",
         [&] { no_instalment(), msp.plazo = 99'999'999; }, "I 20000, K 4000, S 600"},
        {PGANU, "no rate: eight equal parts", "",
         [&] { no_instalment(), msp.i = 0, msp.plazo = 240; }, "K 150000, S 600"},
        {PGANU, "everything is halved", "K.Msp:FactorQui=2",
         [&] { fall_behind(24); }, "I 10000, K 40000, S 300, M 500"},
        {PGANU, "a rate per instalment", "K.Msp:TipInterespc=L", [&] { msp.i = 3; }, "I 30000, K 70000, S 600"},
        {PGANU, "checked: 43 days", "I.Msp:VerificaPerI=S", as_is, "I 28667, K 71333, S 600"},
        {PGANU, "nothing repaid: the period, both ends", "I.Msp:VerificaPerI=S", [&] { msp.acum_pag = 0; },
         "I 24000, K 76000, S 600"},
        {PGANU, "the threshold itself is insured", "", at_threshold, "I 20000, K 80000, S 600"},
        {PGANU, "not due", "K.Msp:VerificaPag=S", two_monthly, ""},
        {PGANU, "arrears at an index of 8: 0.006757", "",
         [&] { fall_behind(24, "Moneda"), add(Mndc{"MOR", Date(2026, 3, 31), 8}); }, "I 20000, K 80000, S 600, M 337.85"},
        {PGANU, "no index, no arrears", "", [&] { fall_behind(8, "Moneda"); }, "I 20000, K 80000, S 600"},
        {PGANU, "a negative index with its points: 8", "",
         [&] {
             // The points are added to the index before the test for a usable rate: -2 + 10 = 8,
             // so the arrears equal those of a plain index of 8. The yearly rate of 24 plays no
             // part here.
             fall_behind(24, "Moneda"), cmp.ind_puntos_im = "s", cmp.puntos_im = 10;
             add(Mndc{"MOR", Date(2026, 3, 31), -2});
         },
         "I 20000, K 80000, S 600, M 337.85"},

        {PGCCT, "interest on top", "", as_is, "K 100000, I 20000, S 600"},
        {PGCCT, "a constant total", "K.Msp:CTTConstante=S", as_is, "I 20000, K 80000, S 600"},
        {PGCCT, "three overdue", "K.Msp:VerificaPag=S K.Msp:CuotasAtrasadas=S", [&] { msp.f_ult_dscto = {}; },
         "K 300000, I 20000, S 600"},
        {PGCCT, "overdue ones to charge without an interval: the loan is skipped",
         "K.Msp:VerificaPag=S K.Msp:CuotasAtrasadas=S", [&] { msp.amortizacion = 0; }, ""},
        {PGCCT, "a small j: 43 days of 365.25", "MSP:TpCalcInt=D", small_j, "K 100000, I 28255, S 600"},
        {PGCCT, "February has 28 days", "", february, "K 100000, I 18667, S 560"},
        {PGCCT, "but 30 of interest on the calendar C", "", whole_february, "K 100000, I 20000, S 560"},
        {PGCCT, "the days of the instalment", "K.Msp:PerInt=P",
         [&] { msp.amortizacion = 15; }, "K 100000, I 10000, S 600"},

        {PGCUN, "by days unless told: 45", "", small_j, "K 100000, I 30000, S 600"},
        {PGCUN, "by days in arrears: on 900,000", "", in_arrears, "K 100000, I 27000, S 600"},
        {PGCUN, "per period in arrears: less 2 % of 80,000", "I.MSP:TpCalcInt=n", in_arrears,
         "K 100000, I 18400, S 600"},
        {PGCUN, "a flat rate", "I.MSP:TpCalcInt=F", [&] { in_february(), msp.i = 2; }, "K 100000, I 20000, S 560"},
        {PGCUN, "an exempt part", "", [&] { cmp.vlr_i_exc = 400'000; }, "K 100000, I 18000, S 600"},
        {PGCUN, "capital stops at the balance", "", nearly_paid, "K 30000, I 900, S 600"},
        {PGCUN, "and leaves room for commitments", "", committed, "K 50000, I 30000, S 600"},
        {PGCUN, "the threshold itself is not insured", "", at_threshold, "K 100000, I 30000"},
        {PGCUN, "overdue ones are only counted", "K.Msp:VerificaPag=S K.Msp:CuotasAtrasadas=S",
         [&] { msp.f_ult_dscto = {}; }, "K 100000, I 30000, S 600"},
        {PGCUN, "even without an interval", "K.Msp:VerificaPag=S K.Msp:CuotasAtrasadas=S",
         [&] { msp.amortizacion = 0; },
         "K 100000, I 30000, S 600"},
        {PGCUN, "February reaches 2 March", "K.Msp:VerificaPag=S",
         [&] { in_february(), actual_days(), msp.amortizacion = 15; }, "K 100000, S 560"},
        {PGCUN, "and no further", "K.Msp:VerificaPag=S",
         [&] { in_february(), actual_days(), msp.amortizacion = 16; }, ""},

        {PGDTA, "annuity of twelve at the class's 1 %", "",
         [&] { no_instalment(), cmp.tasa_i = 1; }, "I 10000, K 78848.79"},
        {PGDTA, "10 % and 2 points: 0.963889 % a month", "",
         [&] { no_instalment(), msp.plazo = msp.amortizacion, follow_series(msp.f_inicio, 10, 2); },
         "I 9638.89, K 1000000"},
        {PGDTA, "no days between instalments: not the balance at once", "",
         [&] { no_instalment(), msp.amortizacion = 0, follow_series(msp.f_inicio, 10, 2); }, ""},
        {PGDTA, "the stored instalment and rate", "", [&] { msp.i = 1.5; }, "I 15000, K 85000"},
        {PGDTA, "no rate, no rows", "", [&] { no_instalment(), cmp.tasa_i = 0; }, ""},
        {PGDTA, "a capital of a ten-millionth is none", "", [&] { msp.i = 10, msp.cuota = 100'000.0000001; },
         "I 100000"},
        {PGDTA, "nor is one short of a millionth", "", [&] { msp.i = 10, msp.cuota = 100'000.00000085; }, "I 100000"},

        {PGDTF, "the class's 12 %, with nothing exempt", "",
         [&] { cmp.vlr_i_exc = 400'000; }, "I 10000, K 90000, S 600"},
        {PGDTF, "a shortfall", "", [&] { msp.cuota = 4'000; }, "I 10000, N 6000, S 600"},

        {PGDTV, "a tenth of the balance", "", as_is, "K 100000, I 10000, S 1000"},
        {PGDTV, "6 and 2 points, in advance: 0.006757", "", [&] { follow_series(Date(2026, 3, 9), 6, 2); },
         "K 100000, I 6757, S 1000"},
        {PGDTV, "a missing month converts the class rate", "",
         [&] { follow_series(Date(2026, 2, 28), 5), cmp.tasa_i = 8; },
         "K 100000, I 6757, S 1000"},
        {PGDTV, "and so does the arrears rate", "",
         [&] { fall_behind(8, "Moneda"); }, "K 100000, I 10000, S 1000, M 337.85"},
        {PGDTV, "an index of 0 leaves the class rate", "", [&] { follow_series(Date(2026, 3, 9), 0); },
         "K 100000, I 10000, S 1000"},
        {PGDTV, "half a month since the 16th", "",
         [&] { suite.buffers.of<Pcpr>() = {cpr.f_ini, cpr.f_fin}, msp.f_ult_dscto = Date(2026, 3, 16); },
         "K 50000, I 10000, S 500"},
        {PGDTV, "no dates at all: a whole month", "",
         [&] { msp.f_ult_dscto = msp.f_ult_int = {}; }, "K 100000, I 10000, S 1000"},
        {PGDTV, "none left", "", [&] { msp.cuotas_pag = "12"; }, ""},
        {PGIPC, "0.5 and a twelfth of 12 points", "", [&] { follow_series(Date(2026, 3, 9), 0.5, 12); },
         "K 100000, I 15000, S 1000"},
        {PGIPC, "an index of 0 charges nothing", "", [&] { follow_series(Date(2026, 3, 9), 0); }, ""},

        {PGFGE, "by days unless told", "", as_is, "I 30000, K 70000, S 600"},
        {PGFGE, "a shortfall", "", [&] { msp.cuota = 20'000; }, "I 30000, N 10000, S 600"},
        {PGFGE, "a given rate, insured on the balance", "I.MSP:TipInt=E S.Seguro=S", [&] { msp.i_r = 0.015; },
         "I 15000, K 85000, S 500"},
        {PGFGE, "30 days of 365.25", "I.MSP:TpCalcInt=N", actual_days, "I 19713, K 80287, S 600"},
        {PGFGE, "per period caps the instalment", "I.MSP:TpCalcInt=N", nearly_paid, "I 600, K 30000, S 600"},
        {PGFGE, "an unknown insurance concept", "", [&] { cmp.cpto_s = "?"; }, "I 30000, K 70000"},
        {PGFGE, "not due", "K.Msp:CtlPag=S", two_monthly, ""},

        {PGFHC, "43 days stop at the interval", "", in_arrears, "I 18400, K 100000, S 600"},
        {PGFHC, "by days stops at the balance, and has no compound rate", "MSP:TpCalcInt=D I.MSP:TipInt=A",
         nearly_paid, "I 900, K 30000, S 600"},
        {PGFHC, "the twelfth root of 1.12", "I.MSP:TipInt=A I.MSP:NPer=12",
         [&] { msp.i = 12; }, "I 9489, K 100000, S 600"},
        {PGFHC, "or its square root", "I.MSP:TipInt=Anual", [&] { msp.i = 12; }, "I 58301, K 100000, S 600"},
        {PGFHC, "the square root of 1.010025 is 1.005, and 4,999.5 is 5,000", "I.MSP:TipInt=A",
         [&] { msp.i = 1.0025, cmp.vlr_i_exc = 100; }, "I 5000, K 100000, S 600"},
        {PGFHC, "interest not yet due", "", just_charged, "K 100000, S 600"},
        {PGFHN, "no date is checked", "K.Msp:VerificaPag=S",
         [&] { just_charged(), two_monthly(); }, "I 20000, K 100000, S 600"},
        {PGFHN, "no reduction, and no given rate", "I.MSP:TipInt=E", in_arrears, "I 20000, K 100000, S 600"},

        {PGFIN, "102,000 in a month are worth 100,000", "",
         [&] { no_instalment(), commit({.fecha = Date(2026, 1, 30), .valor = 102'000, .cpto_asoc = "PRI"}); },
         "I 20000, K 84016, S 600"},
        {PGFIN, "no interval, no rate: twelve parts", "", [&] { no_instalment(), msp.per_i = 0, msp.pag_interes = ""; },
         "K 100000, S 600"},
        {PGFIN, "pledges cap the capital", "", pledged, "I 20000, K 50000, S 600"},
        {PGFIN, "not due", "K.Msp:VerificaPag=s", two_monthly, ""},

        {PGIGU, "eight equal parts", "", [&] { no_instalment(), msp.plazo = 240; }, "K 150000, I 20000, S 600"},
        {PGIGU, "only the capital waits", "", two_monthly, "I 20000, S 600"},
        {PGIGU, "or everything", "K.Msp:VerificaPag=S", two_monthly, ""},
        {PGMCI, "2 % of the instalment, which stops at the balance", "", [&] { nearly_paid(), msp.i = 2; },
         "K 30000, I 600, S 600"},
        {PGMCI, "no capital, no interest", "", [&] { cmp.cpto_k = ""; }, "S 600"},
        {PGPPG, "the step just completed", "", [&] { add(Cep{"L1", 1, 200'000, 80'000}, Cep{"L1", 2, 1e6, 90'000}); },
         "K 80000, I 20000, S 600"},
        {PGPPG, "the next step", "", [&] { add(Cep{"L1", 1, 199'999, 80'000}, Cep{"L1", 2, 1, 90'000}); },
         "K 90000, I 20000, S 600"},
        {PGPPG, "a plan that reaches the repaid amount only to the cent", "",
         [&] { msp.acum_pag = 0.8, add(Cep{"L1", 1, 0.7, 80'000}, Cep{"L1", 2, 0.1, 90'000}); },
         "K 90000, I 24000, S 600"},
        {PGPPG, "another loan's plan", "", [&] { add(Cep{"L2", 1, 1e6, 80'000}); }, "I 20000, S 600"},

        {PGKSI, "pledges do not cap it", "", pledged, "I 20000, K 80000, S 600"},
        {PGKSI, "by days, less 3 % of 70,000", "MSP:TpCalcInt=D", in_arrears, "I 27900, K 72100, S 600"},
        {PGTKP, "by days, on 900,000", "MSP:TpCalcInt=D", in_arrears, "I 27000, K 73000, S 600"},
        {PGKSI, "243 plain days are enough", "K.Msp:CtlPag=S", since_july, "I 20000, K 80000, S 600"},
        {PGTKP, "240 commercial ones are not", "K.Msp:CtlPag=S", since_july, ""},
        {PGTKP, "nor 60 commercial that are 59 plain", "K.Msp:VerificaPag=S",
         [&] { two_monthly(), msp.f_ult_dscto = Date(2026, 1, 30); }, ""},
        {PGTKP, "never deducted: from the start", "K.Msp:CtlPag=S", [&] { two_monthly(), msp.f_ult_dscto = {}; },
         "I 20000, K 80000, S 600"},

        {PGPSI, "5 % of the salary", "", [&] { msp.cuota = 5; }, "K 100000, I 20000, S 600"},
        {PGPSI, "150 is 1.5 %", "", [&] { msp.cuota = 150; }, "K 16000, I 20000, S 600"},
        {PGPSI, "interest on top", "I.MSP:TipoCuota=N", [&] { msp.cuota = 5; }, "K 120000, I 20000, S 600"},
        {PGPSI, "interest stops at the share", "", [&] { msp.cuota = 0.5; }, "I 12000, S 600"},
        {PGPSI, "what passes the loan is interest", "", beyond_the_loan, "K 50000, I 70000, S 600"},
        {PGPSI, "no salary", "", [&] { borrower.empleado = "NONE"; }, ""},
        {PGP96, "what passes the loan is interest", "", beyond_the_loan, "K 50000, I 70000"},
        {PGP96, "accrued insurance is owed too", "",
         [&] { msp.cuota = 5, msp.acum_seg = 700, nearly_paid(); }, "K 30700"},

        {PGSCM, "by days unless told, and not reduced", "S.Seguro=s", in_arrears, "I 30000, S 500"},
        {PGSCM, "30 days of 365.25", "I.MSP:TpCalcInt=N", actual_days, "I 19713, S 600"},
        {PGSCM, "a whole February", "I.MSP:TpCalcInt=N", whole_february, "I 20000, S 560"},
        {PGPVR, "30 days of 365, insured on the loan", "S.Seguro=S", actual_days, "I 19726, S 600"},
        {PGPVR, "February as it is", "", whole_february, "I 18667, S 560"},

        {PGVIV, "2,000 and 6,000 of a cap of 120,000", housing, as_is, "K 112000, I 8000"},
        {PGVIV, "a cap below the interest: a tenth of it", housing, [&] { set_all("K.PrcSlrB=10"); }, "K 800, I 8000"},
        {PGVIV, "a salary of 1,000 at 4,000 each", housing,
         [&] {
             // The rate of the period's last day applies: 1,000 x 4,000 = 4,000,000, whose 5 % is
             // 200,000, less 8,000 of interest. The next day's 5,000 would give a capital of
             // 242,000.
             add(Mndc{"USD", Date(2026, 3, 30), 4'000}, Mndc{"USD", Date(2026, 3, 31), 5'000},
                 Emp{.empleado = "E2", .tipo_nom = "MS"}, Hsl{9, "E2", Date(2026, 1, 1), 1'000, 1, "USD", "TRM"});
             msp.empleado = "E2";
         },
         "K 192000, I 8000"},
        {PGVIV, "a failed conversion leaves the salary as it is stated", housing,
         [&] {
             // No rate for EUR is added, so the salary counts as 1,000. Its cap of 50 does not
             // cover the interest of 8,000, and the capital becomes a tenth of that interest, 800.
             add(Emp{.empleado = "E2", .tipo_nom = "MS"}, Hsl{9, "E2", Date(2026, 1, 1), 1'000, 1, "EUR", "TRM"});
             msp.empleado = "E2";
         },
         "K 800, I 8000"},
        {PGVIV, "a cap short of the interest by arithmetic alone leaves no capital", housing,
         [&] {
             // Five per cent of this salary is 8,000 but for the last binary digits. The cap must
             // count as equal to the interest, which leaves no capital. Taken as smaller, it would
             // bring in the tenth of the interest, 800.
             add(Emp{.empleado = "E2", .tipo_nom = "MS"}, Hsl{9, "E2", Date(2026, 1, 1), 159'999.99999999997});
             msp.empleado = "E2";
         },
         "I 8000"},
        {PGVIV, "a payroll type without days skips the loan", housing,
         [&] { add(Emp{.empleado = "E2", .tipo_nom = "Z"}, Tnm{.tipo_nom = "Z"}), msp.empleado = "E2"; }, ""},
        {PGVIV, "not due", housing, two_monthly, ""},
    };
    // clang-format on

    expect_rows(cases);
}

/// A loan's way of paying interest typed by hand in small letters was read as none: its interest went uncharged, or
/// what it repaid beyond the loan was taken for capital, without a word.
TEST_F(LoanPolicies, TakeAWayOfPayingInterestInSmallLettersForItsCapital) {
    // Leaves pag_interes alone, so that the case can set it to the small letter. monto_t has to
    // change before owe() is called.
    const auto owed_beyond_the_loan = [&] { msp.cuota = 5, msp.monto_t = 1'500'000, owe(350'000); };
    // clang-format off
    const Case cases[] = {
        {PGCUN, "a small a is interest in advance", "", [&] { msp.pag_interes = "a"; }, "K 100000, I 30000, S 600"},
        {PGCUN, "a small v, in arrears: on 900,000", "", [&] { msp.pag_interes = "v"; }, "K 100000, I 27000, S 600"},
        {PGPSI, "a small p: what passes the loan is interest", "",
         [&] { owed_beyond_the_loan(), msp.pag_interes = "p"; }, "K 50000, I 70000, S 600"},
    };
    // clang-format on
    expect_rows(cases);
}

// Where the term, the count of paid instalments or the caller's figures leave nothing to spread
// the debt over, the policy must not divide by it: it forms a single instalment of the principal
// and one interval's interest, and says so in the trace.
TEST_F(LoanPolicies, AnAnnuityWithNoInstalmentLeftCollectsWhatIsOwedAtOnce) {
    add(msp);
    const struct {
        void (*policy)();
        const char* reason;
        std::function<void()> change;
        const char* rows;
        // 0 marks a case that must leave the table alone: the row then still has the instalment of
        // 100,000 with which it was added.
        double stored_cuota;
    } cases[] = {
        // 1,000,000 x 1.02: the balance with one interval of interest.
        {PGANU, "on the balance, past the last instalment", [&] { set("MSP:GenNomina", "C"), msp.cuotas_pag = "13"; },
         "I 20000, K 1000000, S 1000", 1'020'000},
        // 1,200,000 x 1.02; 43 days of interest; the capital stops at the balance.
        {PGANS, "a term shorter than its grace", [&] { msp.plazo = 0, msp.per_gr_k = 30; }, "I 28667, K 1000000",
         1'224'000},
        // 500,000 x 1.02, of which 20,000 is interest on the loan's own balance; a projection stores nothing.
        {PGANU, "a projection with no instalment left",
         [&] { glo.string = "P", glo.valores = 500'000, glo.numero = 0; }, "I 20000, K 490000, S 600", 0},
    };
    // Includes the fields of glo, which no transaction covers. Left in place, the figures of a
    // projection would turn the cases after it into projections too.
    const auto usual = std::tuple(msp, glo.string, glo.valores, glo.numero);
    for (const auto& [policy, reason, change, rows, stored_cuota] : cases) {
        const Transaction undone(db);
        std::tie(msp, glo.string, glo.valores, glo.numero) = usual;
        trace.clear();
        // Clears the instalment in the member alone, to force the calculation. The row added at
        // the start keeps its 100,000, and that is how an unwanted write is told from none.
        msp.cuota = 0;
        change();
        EXPECT_EQ(call(policy), rows) << reason;
        EXPECT_EQ(stored().cuota, stored_cuota == 0 ? std::get<0>(usual).cuota : stored_cuota) << reason;
        EXPECT_THAT(traced(), HasSubstr(" Sin cuotas pendientes: se cobra en una cuota\n")) << reason;
    }
}

// Instalments are stored in whole units, and a half goes up. The principals are chosen so that the
// exact result ends in .5, where a binary product can fall just short of the half and round down:
// 38,734,000 x 1.01475 = 39,305,326.5 must become 39,305,327.
TEST_F(LoanPolicies, StoreAnAnnuityThatIsAnExactHalfRoundedUp) {
    add(msp);
    const struct {
        void (*policy)();
        const char* generation;
        double principal;
        // The term in days. With 30 days between instalments, 30, 60 and 90 stand for one, two and
        // three of them.
        Whole plazo;
        double i;
        double cuota;
    } cases[] = {
        // One instalment, at I x 30 / 36,000 for its 30 days: 17,140,000 x 1.014275 = 17,384,673.5.
        {PGANU, "C", 17'140'000, 30, 17.13, 17'384'674},
        {PGANU, "C", 38'734'000, 30, 17.7, 39'305'327},
        {PGANU, "C", 32'134'000, 30, 5.7, 32'286'637},
        {PGANS, "C", 45'875'000, 30, 16.68, 46'512'663},
        {PGANS, "N", 17'140'000, 30, 17.13, 17'384'674},
        // 160,600 x 1.0075^2 / 2.0075 = 81,204.5.
        {PGANU, "N", 160'600, 60, 9, 81'205},
        // 1,515,050 x 0.01 x 1.01^3 / (1.01^3 - 1) = 515,150.5.
        {PGANS, "N", 1'515'050, 90, 12, 515'151},
    };
    for (const auto& [policy, generation, principal, plazo, i, cuota] : cases) {
        const Transaction undone(db);
        set("MSP:GenNomina", generation);
        // Value and amount are the same and nothing is repaid, so the annuity has one principal
        // whether the generation works from the loan's value or from its balance.
        msp.valor = msp.monto_t = principal;
        msp.acum_pag = 0;
        msp.cuota = 0;
        msp.cuotas_pag = "0";
        msp.plazo = plazo;
        msp.i = i;
        // The rows are not looked at, because the rounding under test shows in the stored
        // instalment.
        call(policy);
        EXPECT_EQ(stored().cuota, cuota) << principal;
    }
}

// Sums such as balance x 1.12 must come out as the decimal that one would write down, both in the
// loan table and in the rows. Digits that a given instalment already has must stay, however, so
// cleaning up may not simply cut everything to a fixed number of places.
TEST_F(LoanPolicies, StoreAndChargeNoBinaryNoise) {
    add(msp);
    // Each amount in its shortest exact form, so that a neighbour of the decimal shows as such.
    const auto exactly = [](double amount) { return fmt::format("{}", amount); };
    const struct {
        const char* reason;
        double balance;
        // The instalment that the loan brings along. 0 makes the policy work it out, and another
        // value must reach the table digit for digit.
        double stored_cuota;
        // Text instead of a number, so that a failure shows the stray digits themselves.
        const char* cuota;
        const char* rows;
    } cases[] = {
        // One instalment at the class's 12 %: the balance x 1.12, that is 12 % of it as interest and all of it as
        // capital.
        {"not 584,511,198.1071995 and 521,884,998.3099996", 521'884'998.31, 0, "584511198.1072",
         "I 62626199.7972, K 521884998.31"},
        {"not 883,467,572.6463994 and 788,810,332.7199993", 788'810'332.72, 0, "883467572.6464",
         "I 94657239.9264, K 788810332.72"},
        // 8.5e-7 beyond 12 % of the balance: digits of the instalment's own, and a capital of nothing.
        {"an instalment's own digits stay", 18'537'744.95, 2'224'529.3940008543, "2224529.3940008543", "I 2224529.394"},
    };
    for (const auto& [reason, balance, stored_cuota, cuota, rows] : cases) {
        const Transaction undone(db);
        msp.valor = msp.monto_t = balance;
        msp.acum_pag = 0;
        msp.cuota = stored_cuota;
        // PGDTA takes this as a rate per instalment, not per year: 12 charges 12 % at once, just
        // as 1.5 charged 15,000 on 1,000,000 in the table of worked amounts.
        msp.i = 12;
        msp.plazo = 30;
        call(PGDTA);
        EXPECT_EQ(exactly(stored().cuota), cuota) << reason;
        std::string charged;
        // The rows are written out here because listed() rounds to the cent, which would hide the
        // very noise that this test looks for.
        for (const Tbn& tbn : suite.tab_n) {
            charged += fmt::format("{}{} {}", charged.empty() ? "" : ", ", tbn.concepto, exactly(tbn.valor));
        }
        EXPECT_EQ(charged, rows) << reason;
    }
}

// With less than one instalment left, dividing the balance by that fraction gives more than the
// balance: 1,000,000 / (1/6) would be 6,000,000. The divisor must therefore not fall below one,
// while one and a sixth still divides as it is.
TEST_F(LoanPolicies, IndexLinkedChargeNoMoreThanTheBalanceInTheLastPartOfAnInstalment) {
    add(msp);
    // A year of 365 days is 12 instalments of 30 and a sixth of one.
    const struct {
        void (*policy)();
        const char* reason;
        const char* paid;
        const char* rows;
        double stored_cuota;
    } cases[] = {
        // Spread over the sixth, the balance was charged six times over.
        {PGDTV, "a sixth of an instalment left", "12", "K 1000000, I 10000, S 1000", 1'000'000},
        {PGIPC, "a sixth of an instalment left", "12", "K 1000000, I 15000, S 1000", 1'000'000},
        // 1,000,000 / (1 + 1/6).
        {PGDTV, "one and a sixth left", "11", "K 857142.86, I 10000, S 1000", 857'142.857143},
    };
    msp.plazo = 365;
    // follow_series() links the class to the index, and a transaction does not bring a member
    // back, so the class is copied here and restored for each case.
    const Cmp usual = cmp;
    for (const auto& [policy, reason, paid, rows, stored_cuota] : cases) {
        const Transaction undone(db);
        cmp = usual;
        msp.cuotas_pag = paid;
        // PGIPC charges nothing without an index above 0. With 0.5 and a twelfth of 12 points it
        // charges 1.5 %, or 15,000. PGDTV manages with the class's own 12 % a year, 10,000 a
        // month.
        if (policy == PGIPC) follow_series(Date(2026, 3, 9), 0.5, 12);
        EXPECT_EQ(call(policy), rows) << reason;
        // This instalment is stored with its decimals, not in whole units as the annuities are,
        // hence the tolerance.
        EXPECT_NEAR(stored().cuota, stored_cuota, 0.001) << reason;
    }
}

// The limit applies to the capital, not to the instalment. A balance of 99,600 shows the
// difference: it is below the instalment of 100,000, yet after 996 of interest the capital of
// 99,004 fits within it and must not be cut.
TEST_F(LoanPolicies, AnAnnuityOrHousingLoanChargesNoMoreCapitalThanIsOwed) {
    const Case cases[] = {
        // A stored instalment of 100,000 at 1 % of the balance.
        {PGDTA, "an instalment above what is owed", "", [&] { owe(50'000); }, "I 500, K 50000"},
        {PGDTA, "an instalment within the balance", "", [&] { owe(99'600); }, "I 996, K 99004"},
        // A cap of 120,000 less 1 % of the balance as interest.
        {PGVIV, "a cap above what is owed", housing, [&] { set_all("K.ValorBen=0"), owe(110'000); },
         "K 110000, I 1100"},
        // The benefit part beyond the balance takes 1,500 off the interest, which the cap would add to the capital.
        {PGVIV, "a benefit part above the balance", housing, [&] { owe(50'000); }, "K 50000"},
        {PGVIV, "a cap within the balance", housing, [&] { set_all("K.ValorBen=0"), owe(130'000); },
         "K 118700, I 1300"},
    };
    // Both values are set before expect_rows() takes its copy, so they hold for each case.
    msp.cuota = 100'000;
    msp.i = 1;
    expect_rows(cases);
}

// The capital is the instalment less its interest and stops at the balance. A shortfall is
// something else, interest that the instalment does not cover: 1,000 - 1,500 books 500 under N,
// which the limit on capital must leave alone.
TEST_F(LoanPolicies, AFixedInstalmentLessItsInterestChargesNoMoreCapitalThanIsOwed) {
    // An instalment of 100,000, of which the interest is 1 % of the balance for the class's rate and 3 % by days.
    const Case cases[] = {
        {PGDTF, "an instalment above what is owed", "", [&] { owe(50'000); }, "I 500, K 50000, S 600"},
        {PGDTF, "an instalment within the balance", "", [&] { owe(99'600); }, "I 996, K 99004, S 600"},
        {PGFGE, "interest by days", "", [&] { owe(50'000); }, "I 1500, K 50000, S 600"},
        {PGFGE, "no interest due, the whole instalment is capital", "",
         [&] { owe(50'000), msp.f_ult_int = Date(2026, 3, 20); }, "K 50000, S 600"},
        {PGFGE, "a shortfall is still booked whole", "", [&] { owe(50'000), msp.cuota = 1'000; },
         "I 1500, N 500, S 600"},
    };
    expect_rows(cases);
}

// A grace of 400 days in a term of 360 leaves a negative number of instalments. That must be
// treated as none left: PGIGU asks for the value itself, PGFIN for the value with one interval of
// interest, 1,200,000 x 1.02 = 1,224,000.
TEST_F(LoanPolicies, EqualInstalmentsOrAnAnnuityWithAGraceLongerThanTheTermCollectTheLoanAtOnce) {
    add(msp);
    msp.per_gr_k = 400;
    // The whole value, as for a grace as long as the term; the capital stops at the balance.
    const struct {
        void (*policy)();
        const char* rows;
        double cuota;
    } cases[] = {
        {PGIGU, "K 1000000, I 20000, S 600", 1'200'000},
        {PGFIN, "I 20000, K 1000000, S 600", 1'224'000},
    };
    const Msp usual = msp;
    for (const auto& [policy, rows, cuota] : cases) {
        // The previous round ended with msp taken from the table, so the loan has to be put back
        // before the next policy works out its own instalment.
        msp = usual;
        msp.cuota = 0;
        // The trace keeps growing over the calls, so its length is noted and only what follows is
        // searched. Otherwise the line of the first policy would also satisfy the second.
        const std::size_t traced_before = traced().size();
        const std::string first = call(policy);
        EXPECT_EQ(first, rows);
        EXPECT_EQ(stored().cuota, cuota);
        EXPECT_THAT(traced().substr(traced_before), HasSubstr(" Sin cuotas pendientes: se cobra en una cuota\n"));
        // The next run, or this one generated again, reads the stored instalment and charges the same.
        msp = stored();
        EXPECT_EQ(call(policy), first);
    }
}

TEST_F(LoanPolicies, AFinancialAnnuityWhoseCommitmentsRepayTheLoanStoresNoInstalmentBelowNothing) {
    // 1,500,000 due in June is worth about 1,330,000 on the first day, more than the 1,200,000 lent.
    add(msp);
    // Discounted at 2 % a month over six months. Taken off the value lent, it would leave an
    // annuity on about -130,000, hence a negative instalment, where 0 is expected.
    commit({.tp_cuota = "1", .fecha = Date(2026, 6, 30), .valor = 1'500'000});
    msp.cuota = 0;
    const std::string first = call(PGFIN);
    EXPECT_EQ(first, "I 20000, S 600");
    // An instalment of 0 is also the sign to work one out, so the next run does the whole sum
    // again and has to arrive at the same result.
    EXPECT_EQ(stored().cuota, 0);
    // The next run, or this one generated again, charges the same.
    msp = stored();
    EXPECT_EQ(call(PGFIN), first);
}

TEST_F(LoanPolicies, AFixedSalaryLoanInstalmentIgnoresTheBalanceAndTheCommitments) {
    // Per period the instalment would stop at the balance and its interest, 30,600; fixed, it stands.
    set_for("K", "MSP:BaseDev", "S");
    // Sets the second limit: 950,000 stays committed, far more than the 30,000 owed. Neither may
    // lower the fixed 100,000, while the interest still follows the balance: 2 % of 30,000 is 600.
    commit({.tp_cuota = "2", .valor = 960'000, .acum_pag = 10'000});
    owe(30'000);
    EXPECT_EQ(call(PGPSI), "K 100000, I 600, S 600");
}

TEST_F(LoanPolicies, NameASalaryLoanOfAnEmployeeWithNoSalary) {
    // Even a fixed instalment, its interest on the balance and its insurance go uncharged.
    empty<Hsl>();
    set_for("K", "MSP:BaseDev", "S");
    for (void (*policy)() : {PGPSI, PGP96}) {
        // Everything traced after this point is compared as a whole, so each policy must write
        // that one line and nothing else.
        const std::size_t traced_before = traced().size();
        EXPECT_EQ(call(policy), "");
        EXPECT_EQ(traced().substr(traced_before), "Empleado E1 prestamo L1 sin salario definido - cuota no generada\n");
    }
}

// When the dates of the last charges are missing, policies count from the loan's start. With that
// missing as well, a policy that needs a date must skip the loan entirely and name the field,
// whereas one that works per period needs none and charges as usual.
TEST_F(LoanPolicies, CountNoInterestNorOverdueInstalmentsFromADayThatTheLoanDoesNotHave) {
    // A loan recorded with neither a start nor a last charge has nothing to count from; counted from the calendar's
    // first day, a fortnight's interest or its overdue instalments would be centuries of them.
    const auto as_is = [] {};
    // clang-format off
    const Case cases[] = {
        {PGCUN, "interest by days", "", as_is, ""},
        {PGCUN, "interest per period needs no date", "I.MSP:TpCalcInt=n", as_is, "K 100000, I 20000, S 600"},
        {PGANS, "interest since the last interval", "", as_is, ""},
        {PGANU, "checked interest of a loan partly repaid", "I.Msp:VerificaPerI=S", as_is, ""},
        {PGANU, "nothing repaid counts from the period's start", "I.Msp:VerificaPerI=S", [&] { msp.acum_pag = 0; },
         "I 24000, K 76000, S 600"},
        {PGCCT, "overdue instalments charged", "K.Msp:VerificaPag=S K.Msp:CuotasAtrasadas=S", as_is, ""},
        {PGCUN, "whether an instalment is due", "K.Msp:VerificaPag=S I.MSP:TpCalcInt=n", as_is, ""},
        {PGFGE, "under payment control", "K.Msp:CtlPag=S I.MSP:TpCalcInt=n", [&] { msp.amortizacion = 60; }, ""},
        {PGFGE, "nor where every period has an instalment", "K.Msp:CtlPag=S I.MSP:TpCalcInt=n", as_is,
         "I 20000, K 80000, S 600"},
        {PGCCT, "nor when nothing is checked, interest per period", "", as_is, "K 100000, I 20000, S 600"},
        {PGFIN, "commitments worth what they were on the first day", "I.MSP:TpCalcInt=n",
         [&] { msp.cuota = 0, commit({.fecha = Date(2026, 1, 30), .valor = 102'000, .cpto_asoc = "PRI"}); }, ""},
        {PGFIN, "nor with none to discount", "I.MSP:TpCalcInt=n", [&] { msp.cuota = 0; }, "I 20000, K 93472, S 600"},
    };
    // clang-format on
    const auto usual = std::tuple(msp, cmp, mam);
    for (const auto& [policy, reason, variables, change, rows] : cases) {
        const Transaction undone(db);
        std::tie(msp, cmp, mam) = usual;
        // The dates are emptied after the restore and before the change, so each case starts
        // without them. expect_rows() cannot be used here because the trace has to be checked case
        // by case too.
        msp.f_inicio = {}, msp.f_ult_int = {}, msp.f_ult_dscto = {};
        set_all(variables);
        change();
        const std::size_t traced_before = traced().size();
        EXPECT_EQ(call(policy), rows) << reason;
        const std::string line = traced().substr(traced_before);
        // No rows and the message belong together: a skipped loan must be explained by exactly
        // this line, and a loan that is charged must leave no trace.
        if (*rows == '\0') {
            EXPECT_EQ(line, "NO PROCESADO - Empleado E1 registro L1: MSP:F_INICIO sin fecha\n") << reason;
        } else {
            EXPECT_EQ(line, "") << reason;
        }
    }
}

// Capital and interest are charged separately here, so an instalment limited to the balance plus
// its interest would take 600 too much capital. With 10,000 exempt, the limit is the 20,000 that
// bears interest plus its 400.
TEST_F(LoanPolicies, FixedCapitalWithInterestOfItsOwnStopsAtTheBalance) {
    const struct {
        void (*policy)();
        const char* reason;
        double exempt;
        const char* rows;
    } cases[] = {
        // The balance and a month of its interest would be 30,600.
        {PGFHC, "checked interest per period", 0, "I 600, K 30000, S 600"},
        {PGFHN, "unchecked interest per period", 0, "I 600, K 30000, S 600"},
        // Interest on 20,000 is 400, and the instalment stops at 20,400, below the balance.
        {PGFHC, "an exempt part lowers it further", 10'000, "I 400, K 20400, S 600"},
    };
    owe(30'000);
    for (const auto& [policy, reason, exempt, rows] : cases) {
        // Assigned in each case, zero included, so the loop needs no restoring.
        cmp.vlr_i_exc = exempt;
        EXPECT_EQ(call(policy), rows) << reason;
    }
}

// The limit on the capital must not depend on interest having been worked out. These loans have
// none to charge, because it is not yet due, because the loan bears none, or because nothing is
// owed.
TEST_F(LoanPolicies, FixedCapitalChargesNoMoreThanIsOwedWhereNoInterestCapsIt) {
    // An instalment of 100,000 with 30,000 still owed.
    const Case cases[] = {
        {PGFHC, "interest per period not yet due", "", [&] { msp.f_ult_int = Date(2026, 3, 1); }, "K 30000, S 600"},
        {PGFHN, "a loan that bears no interest", "", [&] { msp.pag_interes = "P"; }, "K 30000, S 600"},
        {PGMCI, "nothing owed, neither capital nor interest", "", [&] { owe(0); }, ""},
    };
    // Part of the state to which expect_rows() returns before each case. The last case then lowers
    // the balance to 0.
    owe(30'000);
    expect_rows(cases);
}

// The trace must show the empty date and the interval of 0 as the loan has them, not the start
// date and the 30 days with which the policy goes on to calculate.
TEST_F(LoanPolicies, TraceTheInterestIntervalAsTheLoanRecordsIt) {
    set_all("MSP:TpCalcInt=D K.Msp:DEBUGpgigu=1");
    msp.f_ult_int = {};
    msp.per_i = 0;
    call(PGIGU);
    EXPECT_THAT(traced(), HasSubstr("Prestamo L1 empleado E1 MSP:F_Ult_Int  + MSP:Per_I 0  CPR:F_Fin 30.03.2026"));
}

// Small letters and trailing blanks do not matter, but the name must be complete: PGAN is the
// beginning of several policies and finds none of them.
TEST_F(LoanPolicies, AreFoundByTheNameOfTheirType) {
    EXPECT_EQ(loans::find_policy("pgans  "), &loans::pgans);
    EXPECT_EQ(loans::find_policy("PGVIV"), &loans::pgviv);
    EXPECT_EQ(loans::find_policy("PGAN"), nullptr);
}

TEST_F(LoanPolicies, ShowTheSharedSettingsTheyRead) {
    Tables tables(db);
    const auto described = [&](std::string_view procedure) {
        std::vector<std::string> lines;
        for (const Vsv& vsv : o_llenacolavsv(tables, procedure)) {
            // A procedure may list variables of its own as well, so only the two shared settings
            // are kept. Their descriptions are compared too, since the same MSPDEBUGINT is
            // described differently for PGCUN and PGANS.
            if (vsv.idvariable.is("MSP:TpCalcInt") || vsv.idvariable.is("MSPDEBUGINT")) {
                lines.push_back(fmt::format("{} {}", vsv.idvariable, vsv.descripcion));
            }
        }
        return lines;
    };
    EXPECT_THAT(described("PGCCT"), ElementsAre("MSP:TpCalcInt Tipo de Calculo De Interses N-Normal , D-Dias"));
    EXPECT_THAT(described("PGCUN"), ElementsAre("MSPDEBUGINT Visualizar Generacion de Intereses"));
    EXPECT_THAT(described("PGANS"), ElementsAre("MSPDEBUGINT Visualiza en PGANU los Intereses"));
    EXPECT_THAT(described("PGPVR"), ElementsAre("MSP:TpCalcInt Tipo de Calculo De Interses N-Normal , D-Dias",
                                                "MSPDEBUGINT Visualizar Generacion de Intereses"));
    EXPECT_THAT(described("PGDTV"), IsEmpty());
    EXPECT_THAT(described("Tnp:Tp_nv"), ElementsAre("MSP:TpCalcInt Tipo de Calculo De Interses N-Normal , D-Dias",
                                                    "MSPDEBUGINT Visualizar Generacion de Intereses"));
}

// In a projection the caller's glo replaces the loan's own figures: 500,000 owed and two
// instalments left. The arrears prepared here produce no row, and the loan in the table must come
// out unchanged.
TEST_F(LoanPolicies, ProjectOnTheCallersFiguresAndStoreNothing) {
    mam.gen_cuota = "G";
    fall_behind(24);
    follow_series(Date(2026, 3, 9), 16);
    add(msp);
    set("MSP:GenNomina", "C");
    glo.string = "p";
    glo.valores = 500'000;
    glo.numero = 2;

    // 500,000 x 0.02 x 1.0404 / 0.0404
    EXPECT_EQ(call(PGANU), "I 10000, K 247525, S 500");
    // The calculated instalment, 10,000 + 247,525, is handed back in the buffer alone.
    EXPECT_EQ(suite.buffers.of<Msp>().cuota, 257'525);

    // The forecast is 8.
    EXPECT_EQ(call(PGDTV), "K 250000, I 3378.5, S 500");
    // These checks read the rows of the PGDTV call and so must come before the next one, which
    // empties the table. The second row is the interest, which records the index and the rate
    // applied, and the third the insurance with the class's factor.
    EXPECT_EQ(suite.tab_n[1].moneda, "DTF");
    EXPECT_NEAR(suite.tab_n[1].tasa, 8.10835, 1e-5);
    EXPECT_EQ(suite.tab_n[2].tasa, 1.2);

    // Here the caller supplies the rate as well: 3 % of 500,000 is 15,000, whatever the index
    // says.
    glo.string = "PF";
    glo.tasa = 3;
    EXPECT_EQ(call(PGIPC), "K 250000, I 15000, S 500");
    EXPECT_EQ(stored(), msp);
}

TEST_F(LoanPolicies, ComputeOnlyStoresTheInstalmentAsOfADate) {
    add(msp);
    cmp.tasa_i = 1;
    glo.string = "C";
    // After 95 days three intervals of 30 are complete, which the policy reports in glo.numero.
    // Nine of the twelve instalments remain, and 1,000,000 over nine at 1 % gives 116,740.36.
    glo.f_id = msp.f_inicio + 95;

    EXPECT_EQ(call(PGDTA), "");
    EXPECT_EQ(glo.numero, 3);
    EXPECT_NEAR(stored().cuota, 116'740.36, 0.005);
    // The rate used, the class's 1 %, is stored along with the instalment and replaces the loan's
    // 24.
    EXPECT_EQ(stored().i, 1);
}

TEST_F(LoanPolicies, LeaveFilledInDatesInTheBufferButNotInTheTable) {
    add(msp);
    msp.cuota = 0;
    msp.plazo = 240;
    msp.per_i = 0;
    msp.f_ult_dscto = msp.f_ult_int = {};
    // Both settings need a date that the loan does not have: one for the days of interest, the
    // other to see whether an instalment is due. Counted from the start on 30 December, 90 days of
    // 30-day months give 60,000 of interest.
    set_all("MSP:TpCalcInt=D K.Msp:VerificaPag=S");
    EXPECT_EQ(call(PGIGU), "K 150000, I 60000, S 600");

    // The expected state is built up in two steps. The table may differ from the loan as added by
    // the new instalment alone, 1,200,000 / 8.
    msp.cuota = 150'000;
    EXPECT_EQ(stored(), msp);
    // The buffer additionally has the interval and the two dates that were filled in for the
    // calculation.
    msp.per_i = 30;
    msp.f_ult_dscto = msp.f_ult_int = msp.f_inicio;
    EXPECT_EQ(suite.buffers.of<Msp>(), msp);
}

TEST_F(LoanPolicies, PauseOnlyForSomeoneWhoMayStopThem) {
    set_all(housing);
    set_all("K.Debug=1 MSP:TpCalcInt=D MSPDEBUGINT=s");
    EXPECT_EQ(call(PGVIV), "K 112000, I 8000");
    EXPECT_THAT(prompts.stops, Contains(" Concepto del abono K Cuota 112000 Cpto Interes I Interes 8000"));

    // Whoever declines to go on at a pause ends the policy: no row may remain, and the outcome
    // tells the caller that it was refused.
    prompts.goes_on = false;
    msp.f_ult_int = Date(2026, 3, 1);
    for (const auto policy : {PGVIV, PGTKP, PGPPG, PGPVR}) {
        EXPECT_EQ(call(policy), "");
        EXPECT_EQ(suite.outcome, Outcome::refused);
    }

    // With nobody to ask, the policy must neither wait nor stop. What would have been shown goes
    // to the trace, and the insurance is charged, the interest not yet being due.
    go_unattended();
    EXPECT_EQ(call(PGPVR), "S 600");
    EXPECT_THAT(traced(), HasSubstr("Prestamo L1 empleado E1 Intereses No Generados  MSP:F_Ult_Int 01.03.2026 + "
                                    "MSP:Per_I 30 Mayor que CPR:F_Fin 30.03.2026 +  DiasExc# 0\n"));
}

// The switches are not uniform, and the table pins down how each is read: K.Msp:DEBUG at 0
// silences PGANU but not PGCUN, MSPDEBUGINT at 1 is enough for PGCUN while PGFHC wants S, and the
// switch of PGDTV holds a loan number, matched without regard to case.
TEST_F(LoanPolicies, TraceUnderTheirOwnSwitches) {
    const struct {
        void (*policy)();
        const char* variables;
        const char* line;  ///< empty for none at all
    } cases[] = {
        {PGCUN, "K.Msp:DEBUG=0", " MSP:EMPLEADO E1 Msp:VerificaPag  CMP:Cpto_K concepto capital K"},
        {PGANU, "K.Msp:DEBUG=0", ""},
        {PGANU, "K.Msp:DEBUG=1 K.Msp:VerificaPag=S", " Msp:CtlPag S MSP:ACUM_PAG 200000\n"},
        {PGCUN, "MSPDEBUGINT=1", " Intereses No Generados "},
        {PGFHC, "MSPDEBUGINT=1", ""},
        {PGFHC, "MSPDEBUGINT=S", " Intereses No Generados "},
        {PGFIN, "MSP:TpCalcInt=D", " Intereses No Generados "},
        {PGCCT, "I.MSP:DebugInt=1", " ----- FIN PGCCT -----MSP:EMPLEADO E1 MSP:N_PRESTAMO L1\n"},
        {PGDTV, "MSP:DEBUGPGDTVPRE=l1", " INICIA PGDTVL1 EMPLEADO E1"},
        {PGDTV, "MSP:DEBUGPGDTVPRE=L2", ""},
    };
    // Makes the interest not yet due, without which the lines about interest that is not generated
    // would not appear.
    msp.f_ult_int = Date(2026, 3, 1);
    for (const auto& [policy, variables, line] : cases) {
        const Transaction undone(db);
        trace.clear();
        set_all(variables);
        call(policy);
        EXPECT_THAT(traced(), HasSubstr(line)) << variables;
        // Needed beside the search, because an empty text is found in any trace: this is the check
        // that the silent cases really write nothing.
        EXPECT_EQ(traced().empty(), *line == '\0') << variables;
    }
}

}  // namespace
}  // namespace dezor

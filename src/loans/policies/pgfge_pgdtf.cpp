/*
 * Turns a loan into its charges for a run under two policies: interest, capital and, where it
 * applies, insurance. Both take the interest first, because the capital is what
 * interest.capital_part() leaves of the instalment, and capital_or_shortfall then picks the
 * concept it is booked under. pgfge can end without charges at its control and lets the interest
 * concept choose between interest per period and by days; pgdtf has no such control and takes its
 * rate from the class.
 */
#include "loans/computations/due_check.h"
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

/// Non-zero: the debug lines of PGFGE; where it is 0, the class's own switch on the interest concept decides.
constexpr ConceptVariable msp_debug_pgfge{.key = "Msp:DebugPGFGE"};

/// Interest that the instalment does not cover is booked, as a positive amount, under a concept of its own. The last
/// instalment repays what is still owed and no more.
Charge capital_or_shortfall(const Loan& loan, double capital) {
    const Cmp& cmp = loan.cmp;
    if (cmp.cpto_k.blank()) return {};
    // With 100 owed, a capital of 150 is booked as 100 under cpto_k, and one of -30 as 30 under
    // cpto_kneg; exactly zero stays with cpto_k. A blank cpto_k has already returned, so it
    // suppresses the shortfall row as well.
    return capital < 0 ? Charge{cmp.cpto_kneg, -capital} : Charge{cmp.cpto_k, std::min(capital, loan.balance())};
}

Interest by_days(Loan& loan, const RateTerms& terms, const Answer& tp_calc_int, const Debug& debug) {
    const Interest interest = interest_by_days(loan, terms, loan.msp.cuota);
    if (!debug) return interest;

    // Read just for the trace, hence after the early return; the interest is already settled at
    // this point.
    const Text<1> tip_int = loan.interest_variable(msp_tip_int);
    trace_days_and_rate(debug, loan, interest, " MSP:TIPINT " + tip_int.str());
    trace_amount(debug, loan, interest, interest.accrued);
    if (!interest.period.due) {
        debug("Calcula Intereses por Dias {} LOC:TpCalcInt {}", not_due_text(loan, interest.period), tp_calc_int);
    }
    return interest;
}

Interest per_period(const Loan& loan, const RateTerms& terms, const Answer& tp_calc_int, const Debug& debug) {
    const Msp& msp = loan.msp;
    const Whole dia_prd = days_of_instalment_or(loan, period_days(loan));
    const Interest interest = interest_per_period(loan, terms, dia_prd, msp.cuota);

    const Rate& rate = interest.rate;
    debug(" MSP:EMPLEADO {} SldTtl$ {} CMP:Vlr_I_Exc {}", msp.empleado, interest.sld_ttl, loan.cmp.vlr_i_exc);
    debug(" MSP:EMPLEADO {} PrcInt$ {} WINT {} MSP:I {} MSP:NPER {} DiaAno$ {} DiaInt$ {} MSP:I_R {}", msp.empleado,
          rate.prc_int, rate.wint, msp.i, rate.nper, rate.dia_ano, rate.dia_int, msp.i_r);
    trace_amount(debug, loan, interest, interest.accrued);
    trace_instalment(debug, loan, interest, msp.cuota);
    debug(" MSP:EMPLEADO {} CuotaK$ {} VlrInt$ {} PrcInt$ {}", msp.empleado, interest.cuota_k,
          interest.before_reduction(), rate.prc_int);
    trace_normal_interest(debug, loan, interest, tp_calc_int);
    return interest;
}

Interest interest_of(Loan& loan, const Debug& debug) {
    if (!bears_interest(loan)) return no_interest(loan, loan.msp.cuota);
    const Answer tp_calc_int = loan.interest_variable(msp_tp_calc_int_of_concept);
    trace_calculation_type(debug, loan, tp_calc_int);

    RateTerms terms = rate_terms_of_concept(loan, YearLength::days_365_25);
    // Drops any fraction of nper before either calculation sees the terms, so 12.17 counts as 12.
    terms.nper = static_cast<double>(truncated(terms.nper));
    return is_per_period(tp_calc_int) ? per_period(loan, terms, tp_calc_int, debug)
                                      : by_days(loan, terms, tp_calc_int, debug);
}

}  // namespace

Charges pgfge(Loan& loan) {
    const Msp& msp = loan.msp;
    const Cmp& cmp = loan.cmp;
    const Debug debug =
        loan.debug_if(is_on(loan.capital_variable(msp_debug_pgfge)) || is_on(loan.interest_variable(msp_debug)));
    debug(" Loc:CtlPag {} MSP:EMPLEADO {} CMP:Cpto_I {} Prestamo {} tnm:dias_p {}", loan.capital_variable(msp_ctl_pag),
          msp.empleado, cmp.cpto_i, msp.n_prestamo, loan.tnm.dias_p);
    // Must stay ahead of the interest: a loan that fails here gets an empty list, so insurance is
    // not charged either.
    if (!passes_control(loan, Control::plain_days, debug, debug)) return {};

    const Interest interest = interest_of(loan, debug);
    debug("Calcula Capital Prestamo {} empleado {} saldo$ {} CMP:Cpto_K {} CuotaK$ {}", msp.n_prestamo, msp.empleado,
          loan.balance(), cmp.cpto_k, interest.capital_part());
    // cpto_s must have a row in the Cpt table; without it an empty charge takes the place of the
    // insurance, and insurance() is not called.
    return {{cmp.cpto_i, interest.vlr_int},
            capital_or_shortfall(loan, interest.capital_part()),
            loan.tables.find<Cpt>(cmp.cpto_s) ? insurance(loan, Insured::balance_if_set) : Charge{}};
}

Charges pgdtf(Loan& loan) {
    // Decides both the check and the calculation: a negative tasa_i throws only on a loan that
    // bears interest, while on one that bears none the rate is not applied.
    const bool with_interest = bears_interest(loan);
    // The class's rate below nothing charged no interest, and the whole instalment went to the capital in its place.
    if (with_interest && loan.cmp.tasa_i < 0) throw BadData("CMP:TASA_I es negativo");
    const Rate rate = simple_rate(loan.cmp.tasa_i, days_of_year(YearLength::days_365_25, loan), loan.msp.per_i);
    const Interest interest =
        with_interest ? plain_interest(loan.balance(), rate, loan.msp.cuota) : no_interest(loan, loan.msp.cuota);
    return {{loan.cmp.cpto_i, interest.vlr_int}, capital_or_shortfall(loan, interest.capital_part()), insurance(loan)};
}

}  // namespace dezor::loans

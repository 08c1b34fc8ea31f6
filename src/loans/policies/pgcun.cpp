/*
 * Charges a single instalment as capital and adds interest and insurance on top. The capital is
 * capped first, because the interest calculation takes the capped amount as input. Interest is
 * either flat or left to calcular_int, according to the interest concept's calculation type.
 */
#include "loans/computations/capital.h"
#include "loans/computations/due_check.h"
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

// Traces the amount in stages, as accrued, before reduction and final; the caller keeps only the
// final vlr_int.
Interest flat_interest(const Loan& loan, double capital, const Debug& debug) {
    const Interest interest = interest_per_period(loan, {.form = RateForm::flat}, period_days(loan), capital);
    const double sld_ttl = interest.sld_ttl;
    const double prc_int = interest.rate.prc_int;
    debug("SldTtl$ {}", loan.balance());
    debug("SldTtl$ - CMP:Vlr_I_Exc {} CMP:Vlr_I_Exc {} MSP:I {}", sld_ttl, loan.cmp.vlr_i_exc, loan.msp.i);
    debug("VlrInt$ {} SldTtl$ {} PrcInt$ {}", interest.accrued, sld_ttl, prc_int);
    debug("VlrInt$ {} SldTtl$ {} CuotaK$ {}", interest.before_reduction(), sld_ttl, capital);
    debug("VlrInt$ FINAL {} SldTtl$ {} CuotaK$ {} PrcInt$ {} MSP:Pag_Interes {}", interest.vlr_int, sld_ttl,
          interest.cuota_k, prc_int, loan.msp.pag_interes);
    return interest;
}

// Zero for a loan without interest, which pgcun still lists as a charge of 0.
double interest_of(Loan& loan, double capital) {
    if (!bears_interest(loan)) return 0;
    const Answer tp_calc_int = loan.interest_variable(msp_tp_calc_int_of_concept);
    // Any answer that is not blank turns the trace on, unlike PGCCT, which asks is_on.
    const Debug debug = loan.debug_if(!loan.interest_variable(msp_debug_int).blank());
    if (debug) debug("LOC:TpCalcInt {}", upper(tp_calc_int));
    if (tp_calc_int.is("F")) return flat_interest(loan, capital, debug).vlr_int;

    const Interest interest = calcular_int(loan, tp_calc_int, {.year = YearLength::days_365_25}, capital);
    if (is_per_period(tp_calc_int)) {
        trace_per_period(debug, loan, interest, capital);
    } else {
        // Only interest by days is checked for being due here. That report is not passed the debug
        // switch.
        trace_days_and_rate(debug, loan, interest);
        trace_amount(debug, loan, interest, interest.vlr_int);
        report_if_not_due(loan, interest.period, "1");
    }
    return interest.vlr_int;
}

}  // namespace

Charges pgcun(Loan& loan) {
    const Debug debug = loan.debug_if(!loan.capital_variable(msp_debug).blank());
    debug(" MSP:EMPLEADO {} Msp:VerificaPag {} CMP:Cpto_K concepto capital {} CMP:Cpto_I {} Msp:CuotasAtrasadas {}",
          loan.msp.empleado, loan.capital_variable(msp_verifica_pag), loan.cmp.cpto_k, loan.cmp.cpto_i,
          loan.capital_variable(msp_cuotas_atrasadas));
    // The count matters only as zero or not: a count of 3 still charges one msp.cuota, where PGCCT
    // would multiply.
    if (veri_pag(loan, {}, debug) == 0) return {};

    const double capital = capped_capital(loan, loan.msp.cuota, loan.balance());
    return {{loan.cmp.cpto_k, capital}, {loan.cmp.cpto_i, interest_of(loan, capital)}, insurance(loan)};
}

}  // namespace dezor::loans

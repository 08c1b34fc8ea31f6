/*
 * Charges interest and insurance but no capital under two policies, so the interest calculations
 * are given an instalment of zero. pgscm reads the calculation type from the interest concept and
 * picks the calculation itself; pgpvr leaves that choice to calcular_int, with the type from
 * calculation_type. A loan that bears no interest skips both and gets a zero interest row beside
 * the insurance.
 */
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

constexpr double no_capital = 0;

double interest_by_concept(Loan& loan) {
    // Shared by both branches, so interest per period and by days rest on the same year length.
    constexpr RateTerms terms{.year = YearLength::days_365_25};
    const Answer tp_calc_int = loan.interest_variable(msp_tp_calc_int_of_concept);
    const Debug debug = loan.debug_if(is_on(loan.interest_variable(msp_debug_int)));
    trace_calculation_type(debug, loan, tp_calc_int);

    if (is_per_period(tp_calc_int)) {
        const Interest interest = interest_per_period(loan, terms, whole_period_days(loan), no_capital);
        debug(" MSP:EMPLEADO {} DiaPrd# {} TNM:Dias_P {}", loan.msp.empleado, interest.rate.dia_int, loan.tnm.dias_p);
        trace_per_period(debug, loan, interest, no_capital);
        return interest.vlr_int;
    }
    const Interest interest = interest_by_days(loan, terms, no_capital);
    trace_days_and_rate(debug, loan, interest);
    trace_amount(debug, loan, interest, interest.vlr_int);
    trace_if_not_due(debug, loan, interest.period);
    return interest.vlr_int;
}

double interest_by_installation(Loan& loan) {
    const Interest interest = calcular_int(loan, calculation_type(loan), {.year = YearLength::actual}, no_capital);
    pause_if_not_due(loan, interest.period);
    return interest.vlr_int;
}

}  // namespace

Charges pgscm(Loan& loan) {
    return {{loan.cmp.cpto_i, bears_interest(loan) ? interest_by_concept(loan) : 0},
            insurance(loan, Insured::balance_if_set)};
}

Charges pgpvr(Loan& loan) {
    return {{loan.cmp.cpto_i, bears_interest(loan) ? interest_by_installation(loan) : 0}, insurance(loan)};
}

}  // namespace dezor::loans

#include "loans/computations/capital.h"
#include "loans/computations/due_check.h"
#include "loans/computations/instalments.h"
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"
#include "platform/payroll/calendar.h"

namespace dezor::loans {
namespace {

/// Non-zero: the debug lines of PGIGU.
constexpr ConceptVariable msp_debug_pgigu{.key = "Msp:DEBUGpgigu"};

Interest interest_of(Loan& loan, double cuota_k) {
    if (!bears_interest(loan)) return no_interest(loan, cuota_k);
    return calcular_int(loan, calculation_type(loan), {.year = YearLength::actual}, cuota_k);
}

bool is_capital_due(Loan& loan, const Answer& verifica_pag, const Debug& debug) {
    if (has_instalment_every_period(loan) && !verifica_pag.is("S")) return true;

    const Msp& msp = loan.msp;
    const bool due = is_due_in_plain_days(loan);
    debug(
        "Prestamo {} empleado {} MSP:F_Ult_Dscto {} + MSP:Amortizacion {} CPR:F_Fin {} +  DiasExc# {} PAGAR# {:d} "
        "Msp:VerificaPag {}",
        msp.n_prestamo, msp.empleado, msp.f_ult_dscto, msp.amortizacion, loan.cpr.f_fin,
        february_excess(loan.cpr.f_fin), due, verifica_pag);
    return due;
}

/// The interest interval as the loan records it, before the check fills in what is missing.
struct RecordedInterval {
    Date f_ult_int;
    Whole per_i = 0;
};

void trace_interest_period(const Debug& debug, const Loan& loan, const RecordedInterval& recorded,
                           const InterestPeriod& period) {
    if (!debug || !bears_interest(loan) || is_per_period(calculation_type(loan))) return;
    debug("Prestamo {} empleado {} MSP:F_Ult_Int {} + MSP:Per_I {}  CPR:F_Fin {} +  DiasExc# {}", loan.msp.n_prestamo,
          loan.msp.empleado, recorded.f_ult_int, recorded.per_i, loan.cpr.f_fin, period.dias_exc);
    trace_if_not_due(debug, loan, period);
}

/// The instalment of the step that repayment has reached; 0 beyond the end of the plan.
double planned_instalment(const Loan& loan) {
    double planned = 0;
    for (const Cep* step : loan.tables.having<&Cep::n_prestamo>(loan.msp.n_prestamo)) {
        planned += step->valor;
        if (rounded(planned - loan.msp.acum_pag, Unit::cents) >= 0) return step->cuota;
    }
    return 0;
}

}  // namespace

Charges pgigu(Loan& loan) {
    const Msp& msp = loan.msp;
    const Debug debug = loan.debug_if(is_on(loan.capital_variable(msp_debug_pgigu)));
    if (msp.cuota <= 0) loan.store_instalment(msp.valor / instalments_in_term_or_one(loan));

    // Unless the class asks for the check, interest and insurance do not wait for the capital.
    const Answer verifica_pag = loan.capital_variable(msp_verifica_pag);
    const bool due = is_capital_due(loan, verifica_pag, debug);
    if (!due && verifica_pag.is("S")) return {};

    const double cuota_k = due ? capped_capital(loan, msp.cuota, loan.balance()) : msp.cuota;
    const RecordedInterval recorded{msp.f_ult_int, msp.per_i};
    const Interest interest = interest_of(loan, cuota_k);
    trace_interest_period(debug, loan, recorded, interest.period);
    return {{loan.cmp.cpto_k, due ? cuota_k : 0}, {loan.cmp.cpto_i, interest.vlr_int}, insurance(loan)};
}

Charges pgppg(Loan& loan) {
    if (loan.balance() <= 0) return {};

    const double capital = std::min(planned_instalment(loan), loan.balance());
    const Interest interest = interest_of(loan, capital);
    pause_if_not_due(loan, interest.period);
    return {{.concepto = loan.cmp.cpto_k, .valor = capital, .even_without_concept = true},
            {loan.cmp.cpto_i, interest.vlr_int},
            insurance(loan)};
}

Charges pgmci(Loan& loan) {
    // The last instalment repays what is still owed and no more, and its interest is on that.
    const double capital = std::min(loan.msp.cuota, loan.balance());
    // Beside instalment commitments of capital the run charges only what they leave owed, and the interest is on that.
    const double charged = loan.capital_left ? std::min(capital, *loan.capital_left) : capital;
    const bool with_interest = !loan.cmp.cpto_k.blank() && charged > 0 && bears_interest(loan);
    return {{loan.cmp.cpto_k, capital},
            {loan.cmp.cpto_i, with_interest ? in_units(charged * rate_of_loan(loan.msp) / 100) : 0},
            insurance(loan)};
}

}  // namespace dezor::loans

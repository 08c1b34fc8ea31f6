/*
 * Charges interest, capped capital and insurance under two policies that run the same steps: pass
 * the control, compute the interest, deal with interest that is not due, build the rows. They
 * differ in the control, in the style given to interest by days and in how interest not yet due is
 * handled.
 */
#include "loans/computations/capital.h"
#include "loans/computations/due_check.h"
#include "loans/computations/insurance.h"
#include "loans/computations/interest_trace.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

/// Non-zero: the debug lines of PGKSI.
constexpr ConceptVariable msp_debug_pgksi{.key = "Msp:DebugPgKSI"};

Interest interest_of(Loan& loan, Style style_by_days) {
    if (!bears_interest(loan)) return no_interest(loan, loan.msp.cuota);
    return calcular_int(loan, calculation_type(loan), {.year = YearLength::actual}, loan.msp.cuota,
                        {.style = style_by_days});
}

Charges charges_with(const Loan& loan, const Interest& interest) {
    return {{loan.cmp.cpto_i, interest.vlr_int},
            {loan.cmp.cpto_k, capped_capital(loan, interest.capital_part(), loan.balance())},
            insurance(loan)};
}

}  // namespace

Charges pgksi(Loan& loan) {
    const Debug debug = loan.debug_if(is_on(loan.capital_variable(msp_debug_pgksi)));
    debug(" INICIA PGKSI {} EMPLEADO {} msp:f_inicio {}", loan.msp.n_prestamo, loan.msp.empleado, loan.msp.f_inicio);
    if (!passes_control(loan, Control::plain_days, debug)) return {};

    const Interest interest = interest_of(loan, Style::per_period);
    // The run goes on after this line: with interest not yet due, the capital and insurance rows
    // are still built.
    trace_if_not_due(debug, loan, interest.period);
    return charges_with(loan, interest);
}

Charges pgtkp(Loan& loan) {
    if (!passes_control(loan, Control::commercial_date)) return {};

    const Interest interest = interest_of(loan, Style::by_days);
    pause_if_not_due(loan, interest.period);
    return charges_with(loan, interest);
}

}  // namespace dezor::loans

#include "platform/payroll/loan_balance.h"

namespace dezor {

bool counts_insurance(std::string_view saldomsp) {
    return characters(saldomsp, 1, 1) == "S";
}

double o_sldmsp(const Msp& msp, std::string_view saldomsp) {
    // Unrounded instalments add up to a billionth short of the loan, which must not count as a debt.
    return without_noise(msp.monto_t - msp.acum_pag + (counts_insurance(saldomsp) ? msp.acum_seg : 0));
}

double overdue_balance(std::span<const Lib* const> commitments, Date period_start) {
    double overdue = 0;
    for (const Lib* lib : commitments) {
        if (lib->tp_cuota == "1" && lib->fecha < period_start) overdue += std::max(lib->valor - lib->acum_pag, 0.0);
    }
    return overdue;
}

}  // namespace dezor

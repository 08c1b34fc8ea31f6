/*
 * Reads the run's mode from its letters and gives the loan's balance, rates and stored instalment,
 * refusing negative stored figures with BadData before they reach a calculation.
 */
#include "loans/computations/loan.h"

#include <cmath>

#include "platform/payroll/loan_balance.h"

namespace dezor::loans {

Mode Mode::of(const Glo& glo) {
    const Text<1> first = glo.string;
    const Text<1> second = characters(glo.string, 1, 1);
    return {.letter = first, .projection = first.is("P"), .compute_only = first.is("C"), .rate_given = second.is("F")};
}

double Loan::balance() const {
    // The check comes first, so a negative accrued insurance can't slip into the balance
    // unnoticed.
    if (counts_insurance(suite.glo.saldomsp)) check_insurance_accrued(msp);
    return o_sldmsp(msp, suite.glo.saldomsp);
}

void Loan::store_instalment(double cuota) {
    msp.cuota = cuota;
    stores = true;
}

void check_insurance_accrued(const Msp& msp) {
    if (msp.acum_seg < 0) throw BadData("MSP:ACUM_SEG es negativo");
}

double rate_of_loan(const Msp& msp) {
    if (msp.i < 0) throw BadData("MSP:I es negativo");
    return msp.i;
}

double periodic_rate_of_loan(const Msp& msp) {
    if (msp.i_r < 0) throw BadData("MSP:I_R es negativo");
    return msp.i_r;
}

double compounded_less_one(double rate, double periods) {
    // A rate of minus 100 % or below is no real rate, but the power still gives the figure it always gave.
    if (rate <= -1) return std::pow(1 + rate, periods) - 1;
    // Subtracting 1 from a power close to 1 would lose a small rate's last digits. Negative
    // periods work too: 0.01 over -12 gives about -0.11255, from which annuity gets its factor of
    // 0.08885.
    return std::expm1(periods * std::log1p(rate));
}

void Loan::pause(const std::string& figures) const {
    if (!suite.stop(figures)) throw Cancelled();
}

}  // namespace dezor::loans

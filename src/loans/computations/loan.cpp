#include "loans/computations/loan.h"

#include "platform/payroll/loan_balance.h"

namespace dezor::loans {

Mode Mode::of(const Glo& glo) {
    const Text<1> first = glo.string;
    const Text<1> second = characters(glo.string, 1, 1);
    return {.letter = first, .projection = first.is("P"), .compute_only = first.is("C"), .rate_given = second.is("F")};
}

double Loan::balance() const {
    return o_sldmsp(msp, suite.glo.saldomsp);
}

void Loan::store_instalment(double cuota) {
    msp.cuota = cuota;
    stores = true;
}

void Loan::pause(const std::string& figures) const {
    if (!suite.stop(figures)) throw Cancelled();
}

}  // namespace dezor::loans

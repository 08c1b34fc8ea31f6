/*
 * Tries the three obligations in turn for a module code; the announced one must also match
 * exactly, so "tnp" finds the loans but announces the subsidies.
 */
#include "windows/treasury/obligation.h"

namespace dezor::treasury {

const Obligation* obligation_of(const Text<8>& modulo) {
    for (const Obligation* obligation : {&loan_disbursements, &subsidies, &partial_severance}) {
        if (modulo.is(obligation->modulo)) return obligation;
    }
    return nullptr;
}

const Obligation& announced_obligation(const Text<8>& modulo) {
    const Obligation* obligation = obligation_of(modulo);
    return obligation && modulo == obligation->modulo ? *obligation : subsidies;
}

}  // namespace dezor::treasury

#include "loans/computations/capital.h"

namespace dezor::loans {

std::span<const Lib* const> commitments_of(Tables& tables, const Msp& msp, const FailureForm& form) {
    tables.load<Lib>(form);
    return tables.having<&Lib::empleado, &Lib::n_prestamo>(msp.empleado, msp.n_prestamo);
}

std::span<const Lib* const> commitments_of(const Loan& loan, const FailureForm& form) {
    return loan.commitments ? *loan.commitments : commitments_of(loan.tables, loan.msp, form);
}

double pending_commitments(const Loan& loan, const FailureForm& form) {
    double pending = 0;
    for (const Lib* lib : commitments_of(loan, form)) {
        if (!lib->tp_cuota.blank() && lib->valor > 0) pending += unpaid(*lib);
    }
    return pending;
}

double capped_capital(const Loan& loan, double cuota_k, double sld_ttl, const FailureForm& form) {
    const double owed = std::min(cuota_k, sld_ttl);
    return loan.cmp.cpto_k.blank() ? owed : leaving_room_for(pending_commitments(loan, form), owed, sld_ttl);
}

}  // namespace dezor::loans

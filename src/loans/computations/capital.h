#pragma once

#include "loans/computations/loan.h"

// The caps on the capital of an instalment.

namespace dezor::loans {

inline constexpr FailureForm commitments_failure{.prompt = "{error} LIB  {detail}", .clipboard = true};

std::span<const Lib* const> commitments_of(Tables& tables, const Msp& msp,
                                           const FailureForm& form = commitments_failure);

/// The same for the loan in hand, looked up only when its caller has not done so.
std::span<const Lib* const> commitments_of(const Loan& loan, const FailureForm& form = commitments_failure);

inline double unpaid(const Lib& lib) {
    return lib.valor - lib.acum_pag;
}

/// What the loan's instalment commitments have still to collect.
double pending_commitments(const Loan& loan, const FailureForm& form = commitments_failure);

/// The capital must leave enough of the balance for what is pending. It may come out below zero.
inline double leaving_room_for(double pending, double cuota_k, double sld_ttl) {
    return std::min(cuota_k, sld_ttl - pending);
}

/// The capital, capped by the balance and then, in a class that charges capital, by the pending commitments.
double capped_capital(const Loan& loan, double cuota_k, double sld_ttl, const FailureForm& form = commitments_failure);

}  // namespace dezor::loans

#pragma once

#include "loans/computations/loan.h"
#include "loans/policy_list.h"

// The amortization policies of loans/policy_list.h. Each is a short list of the steps in loans/computations, and names
// the variant it takes.

namespace dezor::loans {

#define DEZOR_DECLARE_POLICY(NAME, function, reads) Charges function(Loan& loan);
DEZOR_LOAN_POLICIES(DEZOR_DECLARE_POLICY)
#undef DEZOR_DECLARE_POLICY

/// The policy of that name, in any case; null when there is none.
Policy find_policy(std::string_view name);

/// Whether the policy charges the instalment stored with the loan, which it never works out itself.
bool charges_stored_instalment(Policy policy);

}  // namespace dezor::loans

/*
 * Finds a policy by name in a table expanded from DEZOR_LOAN_POLICIES, so a line added to that
 * list is found here with no further change.
 */
#include "loans/policies/policies.h"

#include <algorithm>

namespace dezor::loans {

Policy find_policy(std::string_view name) {
    static constexpr std::pair<std::string_view, Policy> policies[] = {
#define DEZOR_NAMED_POLICY(NAME, function, reads) {#NAME, function},
        DEZOR_LOAN_POLICIES(DEZOR_NAMED_POLICY)
#undef DEZOR_NAMED_POLICY
    };
    for (const auto& [policy_name, policy] : policies) {
        if (same_in_any_case(name, policy_name)) return policy;
    }
    return nullptr;
}

bool charges_stored_instalment(Policy policy) {
    // Unlike the table above, this list is kept by hand: a policy left out of it counts as one
    // without a stored instalment.
    static constexpr Policy stored[] = {pgfge, pgdtf, pgksi, pgtkp, pgcct, pgcun, pgfhc, pgfhn, pgmci, pgpsi, pgp96};
    return std::ranges::find(stored, policy) != std::end(stored);
}

}  // namespace dezor::loans

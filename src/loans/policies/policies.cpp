#include "loans/policies/policies.h"

namespace dezor::loans {

Policy find_policy(std::string_view name) {
    static constexpr std::pair<std::string_view, Policy> policies[] = {
        {"PGANS", pgans}, {"PGANU", pganu}, {"PGCCT", pgcct}, {"PGCUN", pgcun}, {"PGDTA", pgdta}, {"PGDTF", pgdtf},
        {"PGDTV", pgdtv}, {"PGFGE", pgfge}, {"PGFHC", pgfhc}, {"PGFHN", pgfhn}, {"PGFIN", pgfin}, {"PGIGU", pgigu},
        {"PGIPC", pgipc}, {"PGKSI", pgksi}, {"PGMCI", pgmci}, {"PGP96", pgp96}, {"PGPPG", pgppg}, {"PGPSI", pgpsi},
        {"PGPVR", pgpvr}, {"PGSCM", pgscm}, {"PGTKP", pgtkp}, {"PGVIV", pgviv},
    };
    for (const auto& [policy_name, policy] : policies) {
        if (same_in_any_case(name, policy_name)) return policy;
    }
    return nullptr;
}

}  // namespace dezor::loans

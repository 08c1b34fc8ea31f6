#pragma once

#include "platform/database/engine.h"
#include "platform/dictionary/codes.h"

// What several time generators have in common.

namespace dezor {

inline constexpr Sender adding_novelty{{.prompt = "{error} ADD(NVN)"}};
inline constexpr FailureForm reading_schedules{.prompt = "{error} {statement} {detail}", .clipboard = true};

/// Schedules and time lines know nothing of product, contract type and compensation fund.
inline Organisation without_contract_codes(Organisation org) {
    org.producto = {};
    org.tp_contr = {};
    org.cdg_ccf = {};
    return org;
}

}  // namespace dezor

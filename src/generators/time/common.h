#pragma once

#include "platform/database/engine.h"

// What several time generators have in common.

namespace dezor {

inline constexpr Sender adding_novelty{{.prompt = "{error} ADD(NVN)"}};
inline constexpr FailureForm reading_schedules{.prompt = "{error} {statement} {detail}", .clipboard = true};

}  // namespace dezor

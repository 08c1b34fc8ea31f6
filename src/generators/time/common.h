#pragma once

#include "platform/database/engine.h"

// What several time generators have in common.

namespace dezor {

/// The system's words alone do not tell the clerk why the novelty could not be written: the engine's reason follows.
inline constexpr Sender adding_novelty{{.prompt = "{error} ADD(NVN): {detail}"}};
inline constexpr FailureForm reading_schedules{.prompt = "{error} {statement} {detail}", .clipboard = true};

}  // namespace dezor

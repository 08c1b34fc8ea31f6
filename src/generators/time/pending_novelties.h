#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Carries into the run each pending novelty whose date has come.
void ogen_tnnp(Run& run);

}  // namespace dezor

#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Passes on the hour totals of the clock file that GLO:STRING names.
void ogen_tnca(Run& run);

}  // namespace dezor

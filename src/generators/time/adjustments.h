#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays or deducts the pending adjustments of earlier periods.
void ogen_tnaj(Run& run);

}  // namespace dezor

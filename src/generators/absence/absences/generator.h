#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays the hours of each open absence that fall to the run.
void ogen_tnap(Run& run);

}  // namespace dezor

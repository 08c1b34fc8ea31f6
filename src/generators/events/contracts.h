#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays this run's hours of each contract that still has some, shared among the concepts of its grouping.
void ogen_ecnc(Run& run);

}  // namespace dezor

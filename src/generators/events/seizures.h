#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Deducts each active wage seizure of the run's employees.
void ogen_tne(Run& run);

}  // namespace dezor

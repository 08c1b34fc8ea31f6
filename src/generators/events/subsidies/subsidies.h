#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays this run's instalment of each approved subsidy that goes through payroll and still has a balance.
void ogen_tnax(Run& run);

}  // namespace dezor

#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays the final settlements that are ready, and retires the employees whom they pay.
void ogen_vin(Run& run);

}  // namespace dezor

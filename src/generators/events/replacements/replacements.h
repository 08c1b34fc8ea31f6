#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays employees who cover a better-paid post the difference, for the days that they cover it.
void ogen_tnr(Run& run);

}  // namespace dezor

#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Asks which severance to pay and who pays it, and launches the generator. Refused when the user cancels.
Outcome dezor_wingences(Suite& suite, const Launch& launch);

}  // namespace dezor

#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Asks which loan novelties to generate, and launches the generator. Refused when the user cancels.
Outcome tnp_tp_nv(Suite& suite, const Launch& launch);

}  // namespace dezor

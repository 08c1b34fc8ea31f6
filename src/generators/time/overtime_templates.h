#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Passes on the overtime typed into the three templates, and the time lines that are not yet authorised.
void ogen_tnk(Run& run);

}  // namespace dezor

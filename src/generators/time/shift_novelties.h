#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays the shift novelties of the period: as they stand, or by laying their schedule over its days.
void ogen_tnt(Run& run);

}  // namespace dezor

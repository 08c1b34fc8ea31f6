#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Values, by the unit, the work that another shipment of the period has recorded as hours.
void ogen_dest(Run& run);

}  // namespace dezor

#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Values the authorised hours of the period's time lines at each employee's salary.
void ogen_ptlq(Run& run);

}  // namespace dezor

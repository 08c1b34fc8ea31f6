#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Shares the entries and exits of the clock file that GLO:STRING names among the bands of each employee's schedule,
/// and lists the records that it cannot use.
void ogen_tnca_val(Run& run);

}  // namespace dezor

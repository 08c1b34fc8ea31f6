#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Deducts the instalments of the savings plans of the run's employees, and pays their refunds and interest.
void ogen_tnhe(Run& run);

}  // namespace dezor

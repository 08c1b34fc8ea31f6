#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays the final settlements that are ready, and retires the employees whom they pay.
void ogen_vin(Run& run);

/// What the settlement runs of one payroll take turns on: runs of two of its periods on two workstations could each
/// pay a settlement of the same employee, and each would retire the employee, unaware of the other.
std::string settlements_lock(const RunKey& key);

}  // namespace dezor

#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Turns the rows that were imported from flat files into novelties and, where they ask for it, into absences and
/// changes to their employees.
void ogen_imp(Run& run);

}  // namespace dezor

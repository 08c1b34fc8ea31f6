#pragma once

#include "generators/absence/absences/absence.h"

namespace dezor::absence {

/// Writes a stretch's novelty and, where its type has them, its readjustment and its compensation with a control row.
void write_stretch(Run& run, const Absence& absence, const Days& days, const Rates& rates, const Stretch& stretch);

}  // namespace dezor::absence

#pragma once

#include "generators/absence/absences/absence.h"

namespace dezor::absence {

/// Lays the absence's hours out on the employee's working days. Throws BadData when a day has no hours.
Days days_of(Tables& tables, const Absence& absence);

/// What the run pays of the absence: one stretch, two around a change of salary, or none.
std::vector<Stretch> stretches_of(const Absence& absence, const Days& days, const Rates& rates);

}  // namespace dezor::absence

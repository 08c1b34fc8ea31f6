#pragma once

#include <optional>

#include "generators/absence/absences/absence.h"

namespace dezor::absence {

/// The rates at which the absence is valued, `hsl` being the salary in force. An average that cannot be found leaves
/// the rate 0, for payroll to value; a basic salary by subject whose subjects cannot be found gives none, with its
/// line. Throws BadData when the payroll type has no hours.
std::optional<Rates> rates_of(Run& run, const Absence& absence, const Hsl& hsl);

/// The hourly contribution base of the employee's affiliation to social security; 0 when there is none.
double salario_ama(Run& run, const Absence& absence);

}  // namespace dezor::absence

#pragma once

#include "generators/absence/absences/absence.h"

namespace dezor::absence {

/// The rates at which the absence is valued, `hsl` being the salary in force. An average that cannot be found leaves
/// the rate 0, for payroll to value. Throws BadData when the payroll type has no hours.
Rates rates_of(Run& run, const Absence& absence, const Hsl& hsl);

/// The hourly contribution base of the employee's affiliation to social security; 0 when there is none.
double salario_ama(Run& run, const Absence& absence);

}  // namespace dezor::absence

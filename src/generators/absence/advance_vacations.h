#pragma once

#include "frame/run/run.h"

namespace dezor {

/// A run that pays a vacation starting after its period is the employee's last pay until the return. Where the
/// installation asks for it, that run also pays absences and incapacities up to the eve of the vacation.
class AdvanceVacations {
public:
    /// Reads the vacations that the run pays and that start after `period_end`.
    AdvanceVacations(Run& run, Date period_end, const Debug& debug, const FailureForm& form = prompted_and_traced);

    /// The eve of the employee's first such vacation after `window_end`; without one, `window_end` itself.
    Date revisa_vacant(const Text<20>& empleado, Date window_end) const;

private:
    std::unordered_map<Text<20>, std::vector<Date>> departures_;
};

}  // namespace dezor

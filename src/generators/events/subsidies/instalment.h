#pragma once

#include "frame/run/run.h"
#include "platform/dictionary/subsidies.h"

namespace dezor::subsidies {

/// A subsidy with a balance left, its type and its employee.
struct Subsidy {
    const Axe& axe;
    const Axt& axt;
    const Emp& emp;
};

/// What is still owed of the amount granted. The payroll adds each instalment to what was paid, so a subsidy paid in
/// full may leave billionths over that nobody owes.
double balance(const Axe& axe);

/// What the run pays of it. Throws BadData when the payroll type has no days or hours to divide by.
double instalment(Run& run, const Subsidy& subsidy, const Debug& debug);

}  // namespace dezor::subsidies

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

/// What the run pays of it. Throws BadData when the payroll type has no days or hours to divide by.
double instalment(Run& run, const Subsidy& subsidy, const Debug& debug);

}  // namespace dezor::subsidies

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

/// Whether its type pays it by the day out of the amount granted, which it then needs, whatever instalment it has.
bool is_paid_out_of_amount(Run& run, const Axt& axt);

/// What the run pays of it. Throws BadData when the payroll type has no days or hours to divide by.
double instalment(Run& run, const Subsidy& subsidy, const Debug& debug);

}  // namespace dezor::subsidies

#pragma once

#include "generators/time/authorised/entries.h"
#include "generators/time/authorised/stretches.h"

namespace dezor::authorised {

/// Values the time of one stretch as the kind of its salary asks. Throws BadData when the payroll has no hours.
void value_stretch(const Timesheet& sheet, const Stretch& stretch, Entries& entries);

/// Passes on the wildcard concepts of the whole window, day by day and without a value.
void carry_wildcards(const Timesheet& sheet, Entries& entries);

}  // namespace dezor::authorised

#pragma once

#include "generators/time/authorised/timesheet.h"
#include "platform/payroll/calendar.h"

namespace dezor::authorised {

/// The days of the period's time window that one salary values.
struct Stretch {
    const Hsl* hsl;
    DateRange days;
    double hours;      ///< the working hours of those days, whole
    double share = 1;  ///< of the window's working hours; 1 where it stands for the period, of whatever length
};

DateRange time_window(const Cpr& cpr);

/// The working hours of one period of the payroll, whole.
double period_hours(const Tnm& tnm);

/// A stretch for each salary of the window, where the employee is marked for that; otherwise the whole window at the
/// `current` salary.
std::vector<Stretch> stretches_of(const Timesheet& sheet, const Hsl& current);

}  // namespace dezor::authorised

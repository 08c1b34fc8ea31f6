#pragma once

#include "frame/run/run.h"

namespace dezor {

/// The general calendar DNH, or the calendar of shift work DNT, which marks no holidays.
enum class DayCalendar { general, shifts };

struct DayType {
    Text<2> clase_dia{};
    bool is_holiday = false;
    bool is_listed = false;  ///< the calendar has a row for the date
};

/// The calendar that an employee follows.
const Text<4>& calendar_class(const Vsy& vsy, const Emp& emp);

/// The type of a date for an employee. A date that the calendar does not list has the system's default class.
DayType hallartipdia(Run& run, const Emp& emp, Date date, DayCalendar calendar = DayCalendar::general);

/// The day class of a date for the run's payroll class, whoever works it.
Text<2> o_tomtip(Run& run, Date date);

}  // namespace dezor

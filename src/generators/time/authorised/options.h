#pragma once

#include "generators/time/employee_debug.h"

namespace dezor::authorised {

/// The settings of a run of authorised times.
struct Options {
    static Options of(Run& run);

    EmployeeDebug debug;
    bool pays_programmed_days;  ///< a salary by subject and hour is paid from PTUD, not from its time lines
    bool hours_with_minutes;    ///< a programmed day of seven hours and a half counts as 7.30
    bool sums_by_cost_centre;   ///< only cost centre and location keep two sums apart
    Text<10> date_picture;
    Text<20> wildcard_grouping;  ///< the concepts that are passed on as hours, for payroll to value
    Text<4> sunday_concept;
    Text<20> rate_grouping;  ///< the subjects that make the rate of a salary by subject and hour
    Text<4> basic_concept;
    double basic_hours;  ///< above 0: paid to everybody without clocking in
};

}  // namespace dezor::authorised

#pragma once

#include "generators/absence/absences/options.h"
#include "platform/payroll/calendar.h"

namespace dezor::absence {

/// One open absence, with the rows and rules under which it is paid.
struct Absence {
    const Ape& ape;
    const AbsenceType& type;
    const Emp& emp;
    const Tnm& tnm;
    const Options& options;
    DateRange period;  ///< the run's
    Date f_final;      ///< the end of the window: the last day on which this run pays the employee's absences
};

/// How the hours of an absence lie on the calendar.
struct Days {
    double factor = 1;     ///< the share of a full day that the employee works
    double fct = 1;        ///< the share of a full day by which the base and the 31sts are scaled
    double day_hours = 0;  ///< the hours that one day of the period or of a stretch is worth
    Date w_fin_aus{};      ///< the last day of the absence
    DateRange paid{};      ///< its days within the period
};

/// Pay for an hour.
struct Rates {
    double w_sal_hr = 0;
    double w_sal_hr_ant = 0;  ///< before a change of salary within the period; 0 when there was none
    double in_force = 0;      ///< the plain salary, against which a readjustment is measured
    Date change{};            ///< the day the salary last changed, when that came after the period began
};

/// Hours of an absence that are paid at one rate.
struct Stretch {
    double hours = 0;
    double rate = 0;
};

}  // namespace dezor::absence

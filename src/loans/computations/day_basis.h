#pragma once

#include "loans/computations/loan.h"

// How many days a period and a year have, for interest and insurance.

namespace dezor::loans {

Whole calendar_days(const Cpr& cpr);

/// The days of the period, but no more than its payroll type has: a month of 31 days counts 30.
Whole period_days(const Loan& loan);

/// The same, except that a loan on the calendar "C" pays for a whole period even in February.
Whole whole_period_days(const Loan& loan);

/// The year of a loan on actual days. On 30-day months it always has 360.
enum class YearLength {
    actual,  ///< 365 or 366, by the year in which the period ends
    days_365,
    days_365_25,
};

double days_of_year(YearLength length, const Cpr& cpr, bool on_actual_days);

inline double days_of_year(YearLength length, const Loan& loan) {
    return days_of_year(length, loan.cpr, loan.on_actual_days());
}

/// The days from one date to another, the first not counted.
int days_between(Date from, Date to, bool on_actual_days);

}  // namespace dezor::loans

#pragma once

#include "loans/computations/loan.h"

// Rates that follow a series, and the interest on overdue amounts. All rates here are percentages.

namespace dezor::loans {

/// One of a class's two rates.
struct ClassRate {
    static ClassRate of_interest(const Cmp& cmp);
    static ClassRate of_arrears(const Cmp& cmp);

    double fixed = 0;
    bool follows_series = false;
    Text<3> series{};
    double points = 0;  ///< the spread on top of the series
};

/// The run's year and month as the number yyyymm.
Whole month_of_run(const Glo& glo);

/// The first value of the series in the run's month; in a projection, its forecast.
std::optional<double> index_of_month(const Loan& loan, std::string_view series);

std::optional<double> index_of_day(const Loan& loan, std::string_view series, Date day);

/// A yearly rate quoted quarterly in advance, as the yearly rate that compounds monthly.
double from_quarterly_in_advance(double tasa, const Debug& debug);

/// The yearly arrears rate that an index gives; none unless it is positive both without and with its points.
std::optional<double> arrears_rate_from(double index, const ClassRate& rate, const Debug& debug);

/// A month of interest at a yearly rate.
struct MonthlyRate {
    explicit MonthlyRate(double yearly_percent);

    double wint;  ///< the yearly rate, to four decimals
    double wfact;
};

/// What is overdue on the loan as the period begins.
double arrears_balance(const Loan& loan);

/// The class's fixed arrears rate, `rate` of its arrears. Throws BadData for one below nothing where it would charge.
double fixed_arrears_rate(const Loan& loan, const ClassRate& rate);

}  // namespace dezor::loans

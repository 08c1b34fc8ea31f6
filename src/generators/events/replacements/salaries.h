#pragma once

#include "generators/events/replacements/options.h"

namespace dezor::replacements {

/// The replacing employee's pay for an hour.
struct OwnRates {
    double bas_hr = 0;
    double flex_sal = 0;   ///< the flexible components that count as salary
    double flex_nsal = 0;  ///< and those that do not
};

/// What a post pays for one payroll period.
struct PostPay {
    double salary = 0;
    double non_salary = 0;
};

/// Reads what the two functions below consult, so that a failure is reported in this generator's words.
void load_salary_tables(Run& run, const Options& options);

/// Throws BadData when the period has no hours.
OwnRates own_rates(Run& run, const Options& options, const Hsl& hsl);

/// The first salary of the office that applies to the employee, with its template; all 0 when none does.
PostPay post_pay(Run& run, const Options& options, const Emp& emp, const Text<20>& office);

}  // namespace dezor::replacements

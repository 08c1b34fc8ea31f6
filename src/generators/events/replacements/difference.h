#pragma once

namespace dezor::replacements {

/// How the gap between two hourly rates is paid.
enum class DifferenceRule {
    plain,       ///< all of it, for each day
    percentage,  ///< a part of it, for each day
    time_lines,  ///< all of it, for the hours actually worked
};

/// What an hour pays the employee, and what it pays in the post that is covered.
struct Rates {
    double own = 0;
    double post = 0;
};

/// What each hour of a day row is worth; 0 for someone who already earns the post's rate.
double day_rate(DifferenceRule rule, Rates rates);

/// What each hour of a time line is worth in a particular office.
double time_line_rate(Rates rates);

/// The general office has no gap to close: it pays a percentage of the higher rate.
double general_office_rate(Rates rates, double percentage);

}  // namespace dezor::replacements

#include "generators/events/replacements/difference.h"

#include <algorithm>

#include "platform/values/number.h"

namespace dezor::replacements {
namespace {

/// A gap of up to 30 % of the own rate is paid at 40 %, a larger one at 30 %. Rounding keeps a gap of exactly 30 %
/// from being tipped over by the division of salaries into hours.
double percentage_paid(double gap, double own) {
    const bool is_small = own != 0 && rounded(gap / own * 100, Unit{8}) <= 30;
    return is_small ? 40 : 30;
}

/// Rates equal as decimals leave no gap, though an own rate summed from the basic and flexible parts and a post's rate
/// of its salary and template together may differ in their last binary digit: that would pay days of nothing.
double gap_between(Rates rates) {
    const double gap = rates.post - rates.own;
    return without_noise(gap) > 0 ? gap : 0;
}

}  // namespace

double day_rate(DifferenceRule rule, Rates rates) {
    const double gap = gap_between(rates);
    return rule == DifferenceRule::percentage ? gap * percentage_paid(gap, rates.own) / 100 : gap;
}

// Time lines raise only what the employee already earns: without an own rate they pay nothing.

double time_line_rate(Rates rates) {
    return rates.own > 0 ? gap_between(rates) : 0;
}

double general_office_rate(Rates rates, double percentage) {
    return rates.own > 0 ? std::max(rates.own, rates.post) * (percentage / 100) : 0;
}

}  // namespace dezor::replacements

#pragma once

#include "generators/absence/incapacity/payment.h"

// Some employers make incapacity pay up to the basic salary, for all its hours or for a number of days.

namespace dezor::incapacity {

/// Adds the adjustment of a row, if it has one. `wvlrbnf` is the bonus that the row has just earned.
void verajuste(Payment& payment, const PayPart& row, double wvlrbnf);

}  // namespace dezor::incapacity

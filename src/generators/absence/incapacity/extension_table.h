#pragma once

#include "generators/absence/incapacity/payment.h"

// A long chain may be paid by a range table, which gives a percentage for each stretch of days since the illness began.

namespace dezor::incapacity {

struct PaidByTable {
    double value = 0;  ///< of the rows added, bonuses and adjustments aside
    bool has_ranges = false;
    std::optional<PayPart> left{};  ///< the days that no range covers, still to be paid as an ordinary part
};

/// Adds a row for each range that the part's days fall in, each with its own bonus and adjustment.
PaidByTable tabla_impuesto_prorroga(Payment& payment, const PayPart& part);

}  // namespace dezor::incapacity

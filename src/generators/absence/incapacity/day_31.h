#pragma once

#include "generators/absence/incapacity/payment.h"

namespace dezor::incapacity {

/// The row that stands for a 31st after the opening days, on the terms of the last part; none where the type asks for
/// none.
std::optional<PayPart> row_of_31st(const Payment& payment);

}  // namespace dezor::incapacity

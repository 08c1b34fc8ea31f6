#pragma once

#include "generators/absence/incapacity/day_vector.h"
#include "generators/absence/incapacity/pay_part.h"

namespace dezor::incapacity {

/// The bonus that is paid once on an employee's days in `window`, when the last part paid, of `episode`, is of a type
/// that leaves its bonus for the end.
std::optional<PayPart> bonificacion_al_final(const Episode& episode, const PayPart& last_part, const DayVector& inev,
                                             DateRange window);

}  // namespace dezor::incapacity

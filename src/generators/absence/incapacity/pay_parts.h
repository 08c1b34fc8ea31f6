#pragma once

#include "generators/absence/incapacity/payment.h"

namespace dezor::incapacity {

/// Works out every row of an episode. Throws BadData when it cannot be valued.
Payment pay_episode(const Episode& episode, const Salary& salary, DayVector& inev);

}  // namespace dezor::incapacity

#pragma once

#include "generators/absence/incapacity/episode.h"

namespace dezor::incapacity {

/// The two hourly salaries of an episode.
struct Salary {
    double w_sal_bh = 0;  ///< basic: what an hour of work earns
    double w_sal_hr = 0;  ///< what an hour of incapacity is a percentage of
};

/// None, with a trace line that says why, for an episode that cannot be paid.
std::optional<Salary> salary_of(const Episode& episode);

}  // namespace dezor::incapacity

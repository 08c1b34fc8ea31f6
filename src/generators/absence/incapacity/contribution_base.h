#pragma once

#include "generators/absence/incapacity/episode.h"

// Hourly salaries taken from the contribution base: the pay on which the employee contributed to the social-security
// service that covers the incapacity.

namespace dezor::incapacity {

/// Reads the services and their parameters, so that a failure shows before anybody is paid.
void load_social_security(Run& run, const Debug& debug);

/// The base of the months that the service's case for the type names; 0 without an affiliation, a case or a base.
double busca_ese(const Episode& episode);

/// The base of the month, or the year, before the illness; the basic salary `w_sal_bh` when nothing was contributed.
/// None for an employee who is not affiliated.
std::optional<double> autol_mes(const Episode& episode, double w_sal_bh);

/// What the type prefers to that month's base: "A" the year's, "S" an average of what was paid.
Answer promedio(const Episode& episode);

}  // namespace dezor::incapacity

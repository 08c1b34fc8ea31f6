#pragma once

#include "generators/absence/incapacity/episode.h"
#include "platform/payroll/averages.h"

// Hourly salaries averaged from what payroll has paid the employee. Each is 0 when there is nothing to average.

namespace dezor::incapacity {

/// Over the type's number of days, up to the episode or to the end of the month before it.
double average_before_episode(const Episode& episode);

/// Over the closed periods of the last month or months.
double average_of_closed_periods(const Episode& episode);

/// The parameters of the payroll library's average, from the variables of `concepto`, up to `f_fin`. A type without a
/// calendar of its own for the average takes the episode's.
Prs prs_of(Run& run, const Text<4>& concepto, Date f_fin, const Text<4>& calendario, const Debug& debug);

/// Over the days and concepts that the variables of `concepto` name, for the episode had it begun on `f_ini`.
double opromsal(const Episode& episode, const Text<4>& concepto, Date f_ini);

}  // namespace dezor::incapacity

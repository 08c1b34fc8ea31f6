#pragma once

#include "generators/absence/incapacity/payment.h"

// An adjustment by days first has to know how many: each employer's agreement counts them in its own way.

namespace dezor::incapacity {

enum class DayCount {
    by_table,              ///< "T": as a range table says for the length of the illness
    under_ceiling,         ///< "P": the row's, while the chain is short enough
    above_lower_limit,     ///< "E": the episode's, beyond its first few
    less_first_days,       ///< "C": the row's, less the first few of a new illness
    remaining_days,        ///< "I": those after the opening days, against the pay of an average day of the run
    remaining_days_alone,  ///< "A": the same, against their own pay
    by_seniority,          ///< "AN": the row's, for those who have served long enough
    whole_run,             ///< "DT": all the run's hours, against what the remaining days earn an hour
    all_days,              ///< any other: all the run's days, against the row's pay
};

/// A variable of the adjustment concept.
inline Answer adjustment_variable(const Episode& episode, const ConceptVariable& variable) {
    return episode.run.variable(episode.inc.cpto_b, variable);
}

bool adjusts_by_days(const Episode& episode);

DayCount day_count_of(const Episode& episode);

/// Whether a table gives the days for the illness as a whole, so that those given before have to be taken off.
bool adjusts_whole_illness(const Episode& episode);

/// The days to adjust after a row of `row_hours`; 0 or less for none.
double adjustment_days(const Payment& payment, DayCount count, double row_hours);

}  // namespace dezor::incapacity

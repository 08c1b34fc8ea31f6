#pragma once

#include "frame/run/run.h"
#include "generators/events/replacements/difference.h"

namespace dezor::replacements {

struct Options {
    Debug debug;
    Text<1> state_setting;  ///< as it was typed, for debug lines
    bool selects_by_state;  ///< rather than by the replacement's end date
    bool complements_basic;
    DifferenceRule rule;
    Text<4> salary_grouping;  ///< the components that count as salary
    Text<4> non_salary_grouping;
    Text<4> time_line_grouping;
    bool time_lines_of_period_only;
};

/// Reads the settings and opens the trace log with them.
Options announce_options(Run& run);

/// The words for a failed statement on the table that `label` names.
FailureForm failure_on(const Run& run, std::string_view label);

}  // namespace dezor::replacements

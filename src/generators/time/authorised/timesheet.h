#pragma once

#include "generators/time/authorised/options.h"
#include "platform/dictionary/times.h"

namespace dezor::authorised {

/// One employee's recorded time, with what it takes to value it.
struct Timesheet {
    Run& run;
    const Options& options;
    const Emp& emp;
    std::span<const Ptlq> lines;  ///< by concept and date
    std::span<const Ptud> programmed_days;
    Debug debug;
};

}  // namespace dezor::authorised

#pragma once

#include "frame/run/employee_rules.h"

namespace dezor::imports {

/// Whether a run marks the rows it has paid, so that no later run pays them again.
enum class Consumption {
    none,
    by_period,       ///< of the rows imported for the run's period
    by_period_type,  ///< each employee's rows going to the vacation, settlement or regular period that pays them
};

struct Options {
    Debug debug;
    Debug timing;
    Retired retired;
    Consumption consumption;
    bool only_own_period;  ///< rows imported for another period are not read
    bool records_absences;
    bool handles_modules;  ///< the module that produced a row says what is done with it
    bool fills_hierarchy;
};

Options read_options(Run& run);

}  // namespace dezor::imports

#pragma once

#include "frame/console/dispatcher.h"

namespace dezor {

inline constexpr std::string_view console_procedure = "ztgen:WinNovedades";

enum class Generation {
    generated,
    already_generated,
    refused,  ///< a check of the run key failed
    nothing_written,
    failed,  ///< and rolled back
};

Outcome outcome_of(Generation generation);

/// What the console does on opening, with or without its window: sets the clocks and reads parameters and settings.
ConsoleOptions prepare_console(Suite& suite);

/// Checks the run key in the globals, runs its generator and books its totals. `shipment` is the kind that the user
/// typed, which must be the one the console was opened for.
Generation generate(Suite& suite, const Text<2>& shipment, const ConsoleOptions& options);

/// The console under the unattended launcher.
Outcome generate_unattended(Suite& suite, const Text<3>& inces, const Text<1>& inpre);

}  // namespace dezor

#pragma once

#include "host/options.h"
#include "platform/suite/suite.h"

// Each throws Failure for what it cannot even begin with, such as a missing database.

namespace dezor {

Outcome init_command(const Options& options);
Outcome open_command(const Options& options);
Outcome generate_command(const Options& options);
Outcome vacations_command(const Options& options);

}  // namespace dezor

#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// Shows the help text of a procedure, which is filed under its name with "_" for ":".
void o_traertf(Suite& suite, std::string_view procedure);

}  // namespace dezor

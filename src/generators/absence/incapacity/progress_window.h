#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Asks where the report is to go, generates behind a window that can cancel the run, and delivers the report once
/// the run is committed. Unattended, it only launches ogen_tnic.
Outcome start_incapacities(Suite& suite, const Launch& launch);

}  // namespace dezor

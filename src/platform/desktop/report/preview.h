#pragma once

#include "platform/desktop/report/report.h"
#include "platform/suite/suite.h"

namespace dezor {

/// Shows a report that has pages, one at a time and maximised, until the user prints or discards it.
void preview(Suite& suite, const Report& report);

}  // namespace dezor

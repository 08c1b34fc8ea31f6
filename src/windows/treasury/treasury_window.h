#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// DEZOR:WINFCT: sends what the module in GLO:MODULO owes to treasury, lists it there and takes it back.
Outcome winfct(Suite& suite);

}  // namespace dezor

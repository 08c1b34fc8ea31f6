#pragma once

#include "platform/database/tables.h"
#include "platform/dictionary/ranges.h"

namespace dezor {

/// The lowest range of a table that holds `number`, both ends included. Null when none does.
const Tim* o_tabimp(Tables& tables, std::string_view tabla, double number);

}  // namespace dezor

#pragma once

#include "platform/database/tables.h"

namespace dezor {

/// The next consecutive of a module, from 1. The action's first draw locks the module's counter until the action
/// ends, so no two actions get the same number and one that fails gives its numbers back.
Whole ogencns(Tables& tables, std::string_view module);

/// The next document number of a prefix, which has a counter of its own: "FCTP00000012".
std::string ogengcss(Tables& tables, std::string_view prefix);

}  // namespace dezor

#pragma once

#include "platform/database/engine.h"

namespace dezor {

/// The statements that create the table and its indexes under `name`. Every column has a default, so that other
/// programs insert only the columns they know.
std::string definition_of(const Table& table, std::string_view name, const Engine& engine);

}  // namespace dezor

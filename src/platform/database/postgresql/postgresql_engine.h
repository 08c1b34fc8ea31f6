/*
 * Opens a PostgreSQL database as a caller-owned Engine, keeping the concrete class hidden.
 */
#pragma once

#include "platform/database/engine.h"

namespace dezor {

std::unique_ptr<Engine> open_postgresql(const std::string& address);

}  // namespace dezor

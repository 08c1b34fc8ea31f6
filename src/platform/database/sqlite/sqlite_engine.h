/*
 * Opens a SQLite database and gives the caller sole ownership.
 */
#pragma once

#include "platform/database/engine.h"

namespace dezor {

std::unique_ptr<Engine> open_sqlite(const std::string& path, bool create_if_missing);

}  // namespace dezor

#pragma once

#include "platform/database/engine.h"

namespace dezor {

enum class IfMissing { fail, create };

/// `address` is a postgresql:// server or the path of an SQLite file. Throws Failure, whose text holds no password.
std::unique_ptr<Engine> connect(const std::string& address, IfMissing if_missing = IfMissing::fail);

}  // namespace dezor

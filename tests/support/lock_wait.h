#pragma once

#include <functional>
#include <string>
#include <thread>

#include "platform/database/database.h"

namespace dezor {

/// Commits `transaction`, which holds what another workstation has done and not yet committed, on a thread of its own
/// once some connection waits for a lock of `kind` ("advisory"; blank for any): the action under test has then read
/// what it read before the other's commit, and waits for the rest. `then` runs after the commit. Join the thread once
/// the action has ended.
std::thread commit_once_another_waits(Database& db, Transaction& transaction, std::string kind = "advisory",
                                      std::function<void()> then = {});

}  // namespace dezor

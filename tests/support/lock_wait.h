#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/database/connect.h"
#include "platform/database/database.h"

namespace dezor {

/// Commits `transaction`, which holds what another workstation has done and not yet committed, on a thread of its own
/// once some connection waits for a lock of `kind` ("advisory"; blank for any): the action under test has then read
/// what it read before the other's commit, and waits for the rest. `then` runs after the commit. Join the thread once
/// the action has ended.
std::thread commit_once_another_waits(Database& db, Transaction& transaction, std::string kind = "advisory",
                                      std::function<void()> then = {});

/// Runs `action` while another workstation, connected to `address` and holding `locks`, deletes by `deletion` under
/// the transaction `named`, and commits it once the action waits: what an import's deletion does to a run under way.
void run_while_another_workstation_deletes(const std::string& address, const std::vector<std::string_view>& locks,
                                           std::string_view named, const Sql& deletion,
                                           const std::function<void()>& action);

}  // namespace dezor

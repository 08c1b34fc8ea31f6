#include "support/lock_wait.h"

#include <chrono>

namespace dezor {

std::thread commit_once_another_waits(Database& db, Transaction& transaction, std::string kind,
                                      std::function<void()> then) {
    return std::thread([&db, &transaction, kind = std::move(kind), then = std::move(then)] {
        const Sql waiting = kind.empty()
                                ? Sql("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")
                                : Sql("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND locktype = ?", kind);
        for (int tries = 0; tries < 300 && db.number(waiting) == 0; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        transaction.commit();
        if (then) then();
    });
}

}  // namespace dezor

/*
 * Arranges a race between two database sessions in a fixed order: one holds uncommitted work, the
 * other runs into its locks, and only then does the first commit. A helper thread polls the
 * server's lock table for the waiter.
 */
#include "support/lock_wait.h"

#include <chrono>

namespace dezor {

std::thread commit_once_another_waits(Database& db, Transaction& transaction, std::string kind,
                                      std::function<void()> then) {
    // The database and the transaction are captured by reference and must outlive the thread,
    // which uses their connection until it is joined.
    return std::thread([&db, &transaction, kind = std::move(kind), then = std::move(then)] {
        // Only a session of this test's database: the tests of other databases on the server wait for their own.
        const Sql waiting =
            kind.empty() ? Sql("SELECT COUNT(*) FROM pg_locks JOIN pg_stat_activity USING (pid) WHERE NOT granted AND "
                               "datname = current_database()")
                         : Sql("SELECT COUNT(*) FROM pg_locks JOIN pg_stat_activity USING (pid) WHERE NOT granted AND "
                               "datname = current_database() AND locktype = ?",
                               kind);
        // Gives up after 300 pauses of 10 ms, about three seconds, and commits anyway, so an
        // action that never waits cannot hang the test.
        for (int tries = 0; tries < 300 && db.number(waiting) == 0; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        transaction.commit();
        if (then) then();
    });
}

void run_while_another_workstation_deletes(const std::string& address, const std::vector<std::string_view>& locks,
                                           std::string_view named, const Sql& deletion,
                                           const std::function<void()>& action) {
    Database workstation(connect(address));
    Transaction deleting(workstation, named);
    for (const std::string_view lock : locks) workstation.engine().also_lock(lock);
    // The deletion is done but uncommitted before the action starts, so the action meets its
    // locks.
    workstation.execute(deletion);
    std::thread committing = commit_once_another_waits(workstation, deleting);
    action();
    committing.join();
}

}  // namespace dezor

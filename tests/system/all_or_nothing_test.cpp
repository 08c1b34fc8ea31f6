#include <csignal>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/shipments/exchange_record.h"
#include "frame/shipments/remote_export.h"
#include "platform/database/connect.h"
#include "platform/suite/kept_files.h"
#include "support/loopback_proxy.h"
#include "support/scratch.h"
#include "support/traced_child.h"
#include "system/demo_payroll.h"

namespace dezor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// The names whose contents differ.
std::set<std::string> changed(const Contents& before, const Contents& after) {
    Contents differing;
    std::ranges::set_symmetric_difference(before, after, std::inserter(differing, differing.end()));
    std::set<std::string> names;
    for (const auto& [name, contents] : differing) names.insert(name);
    return names;
}

class AllOrNothing : public testing::TestWithParam<DemoAction> {
protected:
    AllOrNothing() {
        load_demo_into(database.address());
        DemoSeat seat(database.address());
        action.prepare(seat.suite);
        tables_before = table_contents(seat.db);
        files_before = file_contents();
    }

    /// Where the action's transaction lies among the statements that it sends, counted from 1.
    struct Places {
        int begin = 0;
        int commit = 0;
        bool commits = false;
    };

    Places transaction() const {
        DemoSeat seat(database.address());
        int sent = 0;
        Places places;
        seat.engine.watcher = [&](const std::string& statement) {
            ++sent;
            if (places.commits) return;
            if (statement == "BEGIN") places.begin = sent;
            // An action that writes no row, such as an export, ends its turn with its last statement.
            places.commit = sent;
            places.commits = statement == "COMMIT";
            if (places.commits) throw Cancelled();
        };
        action.perform(seat.suite);
        put_back_the_files();
        EXPECT_GT(places.commit, 0);
        return places;
    }

    /// An action that commits nothing still leaves its file.
    void put_back_the_files() const {
        for (const auto& [name, contents] : file_contents()) {
            if (!files_before.contains(name)) std::filesystem::remove(name);
        }
        for (const auto& [name, contents] : files_before) write_file(name, contents);
    }

    static void before_statement(DemoSeat& seat, int nth, std::function<void()> mishap) {
        seat.suite.buffers = {};  // A row left from the last attempt would spare this one a statement.
        seat.engine.watcher = [nth, mishap = std::move(mishap)](const std::string&) mutable {
            if (--nth == 0) mishap();
        };
    }

    void expect_success(DemoSeat& seat) const {
        seat.engine.watcher = nullptr;
        EXPECT_EQ(action.perform(seat.suite), Outcome::done) << contents_of("RRU.txt");
        EXPECT_TRUE(table_contents(seat.db) != tables_before || file_contents() != files_before);
    }

    const DemoAction& action = GetParam();
    ScratchFolder folder;
    ScratchDatabase database;
    Contents tables_before;
    Contents files_before;
};

TEST_P(AllOrNothing, WhicheverStatementFails) {
    DemoSeat seat(database.address());
    ErrorHandler errors;
    seat.suite.services.errors = &errors;
    testing::internal::CaptureStderr();

    for (int nth = transaction().commit; nth > 0 && !HasFailure(); --nth) {
        SCOPED_TRACE(nth);
        errors.last_failure.clear();
        before_statement(seat, nth, [] { throw DatabaseError("0", "made to fail"); });

        EXPECT_EQ(seat.suite.reporting_failure([&] { return action.perform(seat.suite); }), Outcome::failed);
        EXPECT_EQ(errors.last_failure, "made to fail");
        EXPECT_THAT(changed(tables_before, table_contents(seat.db)), IsEmpty());
        EXPECT_THAT(changed(files_before, file_contents()), IsEmpty());
    }
    testing::internal::GetCapturedStderr();
    expect_success(seat);
}

TEST_P(AllOrNothing, WhenTheProcessIsKilled) {
    const int statements = transaction().commit;
    for (const int nth : {statements * 3 / 4, statements}) {
        const pid_t child = fork();
        if (child == 0) {
            DemoSeat seat(database.address());
            before_statement(seat, nth, [&] {
                seat.engine.run_script("SELECT 1");  // Sends the writes that were held back.
                raise(SIGKILL);
            });
            action.perform(seat.suite);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << nth;
        DemoSeat seat(database.address());
        finish_files_left(seat.suite);  // as the next command starts
        EXPECT_THAT(changed(tables_before, table_contents(seat.db)), IsEmpty()) << nth;
        EXPECT_THAT(changed(files_before, file_contents()), IsEmpty()) << nth;
    }
    DemoSeat seat(database.address());
    expect_success(seat);
}

TEST_P(AllOrNothing, WhenTheConnectionIsCut) {
    if (server_address().empty()) GTEST_SKIP() << "only a server has a connection";
    const auto [begin, commit, commits] = transaction();
    Database onlooker(connect(database.address()));
    DemoSeat seat(database.address());
    // Before the transaction, a lost session is simply opened again.
    for (const int nth : {begin + 1, (begin + 1 + commit) / 2, commit}) {
        before_statement(seat, nth, [&] {
            onlooker.number(
                Sql("SELECT COUNT(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                    "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
        });
        EXPECT_EQ(seat.suite.reporting_failure([&] { return action.perform(seat.suite); }), Outcome::failed) << nth;
        EXPECT_THAT(changed(tables_before, table_contents(onlooker)), IsEmpty()) << nth;
    }
    expect_success(seat);
}

TEST_P(AllOrNothing, WhenTheAnswerToTheCommitIsLostAfterTheServerCommitted) {
    if (server_address().empty()) GTEST_SKIP() << "a file commits on this machine, with no connection to lose";
    if (!transaction().commits) GTEST_SKIP() << "it writes no row, so it has no commit whose answer could be lost";
    LoopbackProxy proxy(server_address());
    {
        DemoSeat seat(proxy.address_of(database.address()));
        proxy.arm(LoopbackProxy::Cut::after_the_commit);
        EXPECT_EQ(action.perform(seat.suite), Outcome::done) << contents_of("RRU.txt");
    }
    EXPECT_TRUE(proxy.has_cut());
    EXPECT_THAT(contents_of("RRU.txt"), testing::HasSubstr("el servidor lo habia confirmado y el proceso queda hecho"));
    Database onlooker(connect(database.address()));
    EXPECT_TRUE(table_contents(onlooker) != tables_before || file_contents() != files_before);
}

TEST_P(AllOrNothing, LeavesItsRowsAndFilesTogetherOnceTheNextCommandHasRunAfterAKillAsAFileIsPutInPlace) {
    Contents files_done;
    Contents tables_done;
    {
        DemoSeat seat(database.address());
        ASSERT_EQ(action.perform(seat.suite), Outcome::done);
        files_done = file_contents();
        tables_done = table_contents(seat.db, Clock::left_out);
    }
    if (files_done == files_before) GTEST_SKIP() << "it writes no file";

    // The file takes its name aside in the folder before the commit, and is renamed over the one it replaces after.
    for (const std::string call : {"linkat", "rename,renameat2"}) {
        SCOPED_TRACE(call);
        ScratchFolder elsewhere;
        ScratchDatabase scratch;
        load_demo_into(scratch.address());
        Contents tables_prepared;
        {
            DemoSeat seat(scratch.address());
            action.prepare(seat.suite);
            tables_prepared = table_contents(seat.db, Clock::left_out);
        }
        const Contents files_prepared = file_contents();

        const TracedChild killed("inject=" + call + ":signal=KILL", [&] {
            DemoSeat seat(scratch.address());
            action.perform(seat.suite);
        });
        EXPECT_EQ(killed.wait(), -SIGKILL);
        DemoSeat next(scratch.address());
        if (table_contents(next.db, Clock::left_out) == tables_prepared) {
            // Killed before its commit: the next command finds neither its rows nor its files.
            finish_files_left(next.suite);
            EXPECT_EQ(table_contents(next.db, Clock::left_out), tables_prepared);
            EXPECT_EQ(file_contents(), files_prepared);
            continue;
        }
        // Done again by the clerk: refused where the rows are there, whose files the command then puts in place.
        action.perform(next.suite);
        EXPECT_EQ(table_contents(next.db, Clock::left_out), tables_done);
        EXPECT_EQ(file_contents(), files_done);
    }
}

/// The shipment of each run of records in an exchange file, in file order, and how many records it holds.
std::vector<std::pair<std::string, int>> shipments_in(const std::filesystem::path& path) {
    const std::string records = contents_of(path);
    std::vector<std::pair<std::string, int>> runs;
    for (std::size_t at = 0; at + nvz_record_size <= records.size(); at += nvz_record_size) {
        const std::string shipment = records.substr(at + 12, 2);
        if (runs.empty() || runs.back().first != shipment) runs.emplace_back(shipment, 0);
        ++runs.back().second;
    }
    return runs;
}

/// Whether the process now stands for another workstation, which gives itself another name; the file system and the
/// database are the same.
bool named_as_another_workstation() {
    constexpr std::string_view name = "otra-estacion";
    if (unshare(CLONE_NEWUTS) == 0) return sethostname(name.data(), name.size()) == 0;

    // Without the right to, a user of its own lends it; the files of other users may then be out of its reach.
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWUTS) != 0) return false;
    const auto map = [](const char* file, const std::string& line) {
        const int descriptor = open(file, O_WRONLY);
        const bool written = descriptor >= 0 && write(descriptor, line.data(), line.size()) == ssize_t(line.size());
        if (descriptor >= 0) close(descriptor);
        return written;
    };
    return map("/proc/self/setgroups", "deny") && map("/proc/self/uid_map", fmt::format("{0} {0} 1", user)) &&
           map("/proc/self/gid_map", fmt::format("{0} {0} 1", group)) && sethostname(name.data(), name.size()) == 0;
}

TEST(Exports, IntoOneFileWaitForTheFileOfTheFirstToBeInPlace) {
    ScratchFolder folder;
    ScratchDatabase database;
    ScratchDatabase another_database;
    load_demo_into(database.address());
    load_demo_into(another_database.address());
    const auto exporting = [&](const std::string& address, const char* shipment, EarlierRecords earlier,
                               const char* path = "NVZ.DAT") {
        DemoSeat seat(address);
        seat.suite.glo.envio = shipment;
        seat.suite.glo.nvz = path;
        return exportar_nvz(seat.suite, earlier);
    };
    Whole imported = 0;
    for (const std::string& address : {database.address(), another_database.address()}) {
        for (const DemoAction& action : demo_actions()) {
            if (action.name != "EM" && action.name != "PR" && action.name != "IM") continue;
            DemoSeat seat(address);
            ASSERT_EQ(action.perform(seat.suite), Outcome::done) << action.name;
            imported = truncated(seat.db.number(Sql("SELECT COUNT(*) FROM NVN WHERE ENVIO = 'IM'")));
        }
    }
    EXPECT_GT(imported, 0);

    // A file on a shared folder is one file for every workstation that writes it, whatever path leads each there, and
    // for every database whose exports go there.
    std::filesystem::create_directory_symlink(".", "share");
    enum class Rival { this_workstation, another_path, another_workstation, another_database };
    for (const Rival rival :
         {Rival::this_workstation, Rival::another_path, Rival::another_database, Rival::another_workstation}) {
        SCOPED_TRACE(rival == Rival::this_workstation      ? "on one workstation"
                     : rival == Rival::another_path        ? "through another path to the folder"
                     : rival == Rival::another_workstation ? "from another workstation"
                                                           : "through another database");
        ASSERT_EQ(exporting(database.address(), "EM", EarlierRecords::deleted), Outcome::done);

        // The first is held for a second and a half as it puts its file in place; the second starts meanwhile.
        const TracedChild first("inject=rename:delay_enter=1500000", [&] {
            _exit(static_cast<int>(exporting(database.address(), "PR", EarlierRecords::kept)));
        });
        first.wait_until_at({SYS_rename});
        const pid_t second = fork();
        if (second == 0) {
            if (rival == Rival::another_workstation && !named_as_another_workstation()) _exit(100);
            try {
                const std::string& address =
                    rival == Rival::another_database ? another_database.address() : database.address();
                _exit(static_cast<int>(exporting(address, "IM", EarlierRecords::kept,
                                                 rival == Rival::another_path ? "share/NVZ.DAT" : "NVZ.DAT")));
            } catch (...) {
                // A copy of the test that went on would drop the scratch database as it ended.
                _exit(rival == Rival::another_workstation ? 100 : 101);
            }
        }
        int second_status = 0;
        waitpid(second, &second_status, 0);
        EXPECT_EQ(first.wait(), 0);
        if (WEXITSTATUS(second_status) == 100) GTEST_SKIP() << "this machine lets no process name itself otherwise";
        EXPECT_EQ(second_status, 0);

        // The seizures of the file, then the 64 loan rows and the imported rows, none lost.
        EXPECT_THAT(shipments_in("NVZ.DAT"), ElementsAre(Pair("EM", 4), Pair("PR", 64), Pair("IM", imported)));
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, AllOrNothing, testing::ValuesIn(demo_actions()), testing::PrintToStringParamName());

}  // namespace
}  // namespace dezor

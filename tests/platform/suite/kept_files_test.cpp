#include "platform/suite/kept_files.h"

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "platform/dictionary/files.h"
#include "platform/dictionary/settings.h"
#include "platform/files/machine.h"
#include "platform/suite/action.h"
#include "support/copied_server.h"
#include "support/payroll_test.h"
#include "support/traced_child.h"

namespace dezor {
namespace {

class KeptFiles : public SuiteTest {
protected:
    KeptFiles() { go_unattended(); }

    /// An action that writes `bytes` to `path` and numbers module `module`, as a process of its own that is killed
    /// as it renames its file into place, right after its commit.
    void killed_after_the_commit(const std::filesystem::path& path, const std::string& bytes, const char* module) {
        const TracedChild writer("inject=rename,renameat2:signal=KILL", [&] {
            Database own(connect(database.address()));
            Suite other(globals, own, trace, prompts);
            perform(other, path, bytes, module);
        });
        ASSERT_EQ(writer.wait(), -SIGKILL);
        ASSERT_TRUE(db.find<Cns>(module).has_value());
    }

    /// Commits the record of `file` and pauses there, as a process held up before it puts the file in place.
    void commit_without_putting_in_place(OutputFile& file) { commit_without_putting_in_place(db, file); }

    static void commit_without_putting_in_place(Database& on, OutputFile& file) {
        Transaction transaction(on, file_lock(file.path()));
        keep_until_in_place(on, file);
        transaction.commit();
    }

    static Outcome perform(Suite& on, const std::filesystem::path& path, const std::string& bytes, const char* module) {
        return Action::perform(on, "", [&](Action& action) {
            action.output_file(path).write(bytes);
            action.suite.db.insert(Cns{.modulo = module, .consecutivo = 1});
        });
    }

    std::vector<std::string> kept() {
        std::vector<std::string> paths;
        for (const Arp& arp : db.all<Arp>()) paths.push_back(arp.ruta.str());
        return paths;
    }
};

TEST_F(KeptFiles, ComeInPlaceWithTheNextCommandUnlessALaterActionReplacedThem) {
    killed_after_the_commit("out.txt", "first", "A");
    EXPECT_FALSE(std::filesystem::exists("out.txt"));
    finish_files_left(suite);
    EXPECT_EQ(contents_of("out.txt"), "first");
    EXPECT_THAT(traced(), HasSubstr("out.txt puesto en su lugar: el proceso que lo grabo termino antes"));

    // The second is kept when the third replaces it, which the next command must not undo.
    killed_after_the_commit("out.txt", "second", "B");
    EXPECT_EQ(perform(suite, "out.txt", "third", "C"), Outcome::done);
    finish_files_left(suite);
    EXPECT_EQ(contents_of("out.txt"), "third");
    EXPECT_THAT(kept(), IsEmpty());
    EXPECT_THAT(each(db.all<Cns>(), &Cns::modulo), ElementsAre("A", "B", "C"));
}

TEST_F(KeptFiles, ArePutInPlaceOnceByCommandsThatStartTogether) {
    killed_after_the_commit("out.txt", "whole", "A");
    std::vector<pid_t> commands;
    for (int command = 0; command < 4; ++command) {
        commands.push_back(fork());
        if (commands.back() != 0) continue;
        Database own(connect(database.address()));
        Suite other(globals, own, trace, prompts);
        finish_files_left(other);
        _exit(0);
    }
    for (const pid_t command : commands) waitpid(command, nullptr, 0);
    EXPECT_EQ(contents_of("out.txt"), "whole");
    const std::string lines = traced();
    EXPECT_EQ(std::ranges::count(lines, '\n'), 1) << lines;
    EXPECT_THAT(kept(), IsEmpty());
}

TEST_F(KeptFiles, OfAnySizeWaitUnderTheirNameAsideAndHoldNoBytesInTheDatabase) {
    const std::string large(std::size_t{80} << 20, 'x');
    killed_after_the_commit("out.txt", large, "A");
    const std::vector<Arp> kept_files = db.all<Arp>();
    ASSERT_EQ(kept_files.size(), 1);
    EXPECT_EQ(std::filesystem::file_size(kept_files[0].aparte.str()), large.size());

    finish_files_left(suite);
    EXPECT_EQ(std::filesystem::file_size("out.txt"), large.size());
    EXPECT_FALSE(std::filesystem::exists(kept_files[0].aparte.str()));
    EXPECT_THAT(kept(), IsEmpty());
}

/// The file that another writer put at the path after the action committed, and before the next command, is read by
/// the check that the action named, told what the action told it: unread, it was replaced whatever it held. A command
/// that knows no check of that name leaves the file kept for one that does.
TEST_F(KeptFiles, PutInPlaceByTheNextCommandPassTheCheckThatTheirActionNamed) {
    check_replacements("held", [](Database&, const std::filesystem::path& path, int, std::string_view facts) {
        return contents_of(path) == "theirs" && facts != "theirs may go" ? "lleva lo de otro" : "";
    });
    struct Case {
        const char* check;
        const char* facts;
        const char* left;
        bool kept;
        bool said;
    };
    const Case cases[] = {
        {"held", "", "theirs", false, true},
        {"held", "theirs may go", "ours", false, false},
        {"unknown", "", "theirs", true, false},
    };
    for (const auto& [check, facts, left, stays_kept, said] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", check, facts));
        db.execute(Sql("DELETE FROM ARP"));
        std::filesystem::remove("out.txt");
        trace.clear();
        const TracedChild writer("inject=rename,renameat2:signal=KILL", [&] {
            Database own(connect(database.address()));
            Suite other(globals, own, trace, prompts);
            Action::perform(other, "", [&](Action& action) {
                OutputFile& file = action.output_file("out.txt");
                file.replace_only_unless(check, [&] { return std::string(facts); });
                file.write("ours");
            });
        });
        ASSERT_EQ(writer.wait(), -SIGKILL);
        // Written before the action's file, by a writer that committed after it.
        write_file("out.txt", "theirs");
        const timespec long_ago[2] = {{.tv_sec = 1, .tv_nsec = 0}, {.tv_sec = 1, .tv_nsec = 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, "out.txt", long_ago, 0), 0);

        finish_files_left(suite);
        EXPECT_EQ(contents_of("out.txt"), left);
        EXPECT_EQ(kept().size(), stays_kept ? 1 : 0);
        EXPECT_EQ(traced().find("out.txt no se reemplazo: lleva lo de otro") != std::string::npos, said) << traced();
    }
}

TEST_F(KeptFiles, ThatCannotBePutInPlaceStayKeptForTheCommandAfter) {
    std::filesystem::create_directory("folder");
    killed_after_the_commit("folder/out.txt", "whole", "A");
    // A folder where the file goes: a file cannot be renamed over it.
    std::filesystem::create_directories("folder/out.txt/in");
    finish_files_left(suite);
    EXPECT_THAT(traced(), HasSubstr("folder/out.txt: "));
    EXPECT_EQ(kept().size(), 1);

    std::filesystem::remove_all("folder/out.txt");
    finish_files_left(suite);
    EXPECT_EQ(contents_of("folder/out.txt"), "whole");
    EXPECT_THAT(kept(), IsEmpty());
}

TEST_F(KeptFiles, ThatCannotBePutInPlaceStayKeptWhenTheirFolderIsReachedByAnotherPath) {
    // Each row names its file by the path that its action wrote to; the commands after it find the same file by
    // another: the working folder reached through a link, and another folder reached through one.
    std::filesystem::create_directory("folder");
    std::filesystem::create_directory_symlink(".", "here");
    std::filesystem::create_directory_symlink("folder", "there");
    struct Case {
        const char* path;
        const char* place;
        const char* by_the_other_path;  ///< an action on the same file that fails as its place is still taken
    };
    for (const Case& c :
         {Case{"here/out.txt", "out.txt", nullptr}, Case{"there/out.txt", "folder/out.txt", "folder/out.txt"}}) {
        SCOPED_TRACE(c.path);
        killed_after_the_commit(std::filesystem::absolute(c.path), c.path, "A");
        db.execute(Sql("DELETE FROM CNS"));
        // A folder where the file goes: a file cannot be renamed over it.
        std::filesystem::create_directories(std::filesystem::path(c.place) / "in");
        finish_files_left(suite);
        if (c.by_the_other_path) {
            EXPECT_EQ(perform(suite, c.by_the_other_path, "never", "B"), Outcome::failed);
        }
        EXPECT_EQ(kept().size(), 1);

        std::filesystem::remove_all(c.place);
        finish_files_left(suite);
        EXPECT_EQ(contents_of(c.place), c.path);
        EXPECT_THAT(kept(), IsEmpty());
    }
}

TEST_F(KeptFiles, ThatTheirOwnProcessCannotPutInPlaceLeaveTheActionDoneAndSaySo) {
    const std::string refuse =
        on_postgresql()
            ? "CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RAISE ''refused''; END';"
              "CREATE TRIGGER refuse_delete BEFORE DELETE ON ARP FOR EACH ROW EXECUTE FUNCTION refuse()"
            : "CREATE TRIGGER refuse_delete BEFORE DELETE ON ARP BEGIN SELECT RAISE(ABORT, 'refused'); END";
    const std::string allow = on_postgresql() ? "DROP TRIGGER refuse_delete ON ARP" : "DROP TRIGGER refuse_delete";
    const std::string aside = "Proceso hecho; el archivo out.txt queda aparte y la proxima orden lo pone en su lugar";
    struct Case {
        const char* name;
        std::function<void()> obstruct;
        std::function<void()> clear;
        std::string said;
    };
    std::vector<Case> cases = {
        {"a folder where the file goes", [] { std::filesystem::create_directories("out.txt/in"); },
         [] { std::filesystem::remove_all("out.txt"); }, aside + ": "},
        {"its row refuses to go", [&] { db.engine().run_script(refuse); }, [&] { db.engine().run_script(allow); },
         aside},
    };
    if (on_postgresql()) {
        // A check that the server defers to the commit fails the turn once the file is already in place.
        cases.push_back({"its turn fails at its commit",
                         [&] {
                             db.engine().run_script(
                                 "CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN "
                                 "RAISE ''refused''; END';"
                                 "CREATE CONSTRAINT TRIGGER refuse_commit AFTER DELETE ON ARP DEFERRABLE INITIALLY "
                                 "DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse()");
                         },
                         [&] { db.engine().run_script("DROP TRIGGER refuse_commit ON ARP"); },
                         "Proceso hecho; el archivo out.txt ya esta en su lugar"});
    }
    for (const auto& [name, obstruct, clear, said_then] : cases) {
        SCOPED_TRACE(name);
        empty<Cns>();
        testing::internal::CaptureStderr();
        const Outcome outcome = Action::perform(suite, "", [&](Action& action) {
            action.output_file("out.txt").write("whole");
            action.suite.db.insert(Cns{.modulo = "A", .consecutivo = 1});
            obstruct();
        });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome, Outcome::done);
        EXPECT_THAT(said, HasSubstr(said_then));
        EXPECT_THAT(said, Not(HasSubstr("deshizo")));
        EXPECT_EQ(db.count<Cns>(), 1);
        EXPECT_EQ(kept().size(), 1);

        clear();
        finish_files_left(suite);
        EXPECT_EQ(contents_of("out.txt"), "whole");
        EXPECT_THAT(kept(), IsEmpty());
    }
}

/// Stands for another workstation that shares the working folder, for as long as it lives.
struct AnotherWorkstation {
    AnotherWorkstation() { stand_for_machine("otra-estacion"); }
    AnotherWorkstation(const AnotherWorkstation&) = delete;
    AnotherWorkstation& operator=(const AnotherWorkstation&) = delete;
    ~AnotherWorkstation() { stand_for_machine(""); }
};

/// A process number of this machine that has ended.
pid_t ended_process() {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    return gone;
}

/// Every name in the working folder, with what it holds or, for a link, where it leads.
std::map<std::string, std::string> folder_as_it_is() {
    std::map<std::string, std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // The database's own files, and the trace log, which the commands write to.
        if (name.starts_with("dezor_") || name == "RRU.txt") continue;
        names[name] = entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                                         : contents_of(entry.path());
    }
    return names;
}

TEST_F(KeptFiles, OfTwoDatabasesAndTwoMachinesInOneFolderAreLeftToTheirOwnUnlessTheirDatabaseCommittedThem) {
    ScratchDatabase other_database;
    Database other_db(connect(other_database.address()));
    Suite of_the_other_database(globals, other_db, trace, prompts);

    killed_after_the_commit("out.txt", "first", "A");
    // A process of the same database that was killed before its commit: its name is claimed by no row.
    const std::string uncommitted = fmt::format("late.txt.{}-{}-1.part", kept_files_writer(db), ended_process());
    write_file(uncommitted, "never committed");
    const auto before = folder_as_it_is();
    ASSERT_EQ(before.size(), 2);  // the two names aside

    // The other database's commands, one of which writes a file of its own into the folder.
    finish_files_left(of_the_other_database);
    EXPECT_EQ(perform(of_the_other_database, "other.txt", "theirs", "B"), Outcome::done);
    auto expected = before;
    expected["other.txt"] = "theirs";
    EXPECT_EQ(folder_as_it_is(), expected);
    EXPECT_THAT(kept(), ElementsAre(std::filesystem::absolute("out.txt").string()));
    {
        // The other workstation's commands on this database put in place what this one committed, as its own next
        // command would; its process numbers are not this machine's, so the uncommitted name stays.
        AnotherWorkstation elsewhere;
        finish_files_left(suite);
        EXPECT_EQ(perform(suite, "another.txt", "its own", "C"), Outcome::done);
    }
    std::erase_if(expected, [](const auto& name) { return name.first.starts_with("out.txt."); });
    expected["out.txt"] = "first";
    expected["another.txt"] = "its own";
    EXPECT_EQ(folder_as_it_is(), expected);
    EXPECT_THAT(kept(), IsEmpty());

    // This machine's next command on this database removes what no commit claims.
    finish_files_left(suite);
    expected.erase(uncommitted);
    EXPECT_EQ(folder_as_it_is(), expected);
}

TEST_F(KeptFiles, OfADatabaseOnAServerCopiedFromThisOneAreLeftToTheirOwn) {
    if (server_address().empty()) GTEST_SKIP() << "a database file is not a server that a site copies";
    for (const auto where : {CopiedServer::Where::another_port, CopiedServer::Where::another_host}) {
        SCOPED_TRACE(where == CopiedServer::Where::another_port ? "on this server's machine"
                                                                : "on a machine of its own");
        // A trial installation set up from a copy of the server's files, whose database has this one's name and rows.
        const CopiedServer trial(where);
        Database trial_db(connect(trial.address_of(database.address())));
        Suite on_the_trial(globals, trial_db, trace, prompts);

        killed_after_the_commit("out.txt", "first", "A");
        const auto before = folder_as_it_is();
        ASSERT_EQ(before.size(), 1);  // its name aside

        finish_files_left(on_the_trial);
        EXPECT_EQ(perform(on_the_trial, "other.txt", "theirs", "B"), Outcome::done);
        auto expected = before;
        expected["other.txt"] = "theirs";
        EXPECT_EQ(folder_as_it_is(), expected);

        finish_files_left(suite);
        EXPECT_EQ(contents_of("out.txt"), "first");
        EXPECT_THAT(kept(), IsEmpty());
        std::filesystem::remove("out.txt");
        std::filesystem::remove("other.txt");
        empty<Cns>();
    }
}

TEST_F(KeptFiles, OfTheLaterCommitWinOverOneThatAnotherWorkstationHasNotPutInPlaceYet) {
    // This workstation commits the older file and pauses before it puts it in place.
    OutputFile older("out.txt", kept_files_writer(db));
    older.write("older");
    commit_without_putting_in_place(older);
    {
        AnotherWorkstation elsewhere;
        EXPECT_EQ(perform(suite, "out.txt", "newer", "B"), Outcome::done);
    }
    put_in_place(db, older);
    EXPECT_EQ(contents_of("out.txt"), "newer");
    EXPECT_THAT(kept(), IsEmpty());
    EXPECT_EQ(folder_as_it_is().size(), 1) << "only the file";

    // Killed after its commit instead: the next command finds that the later file has replaced it.
    killed_after_the_commit("out.txt", "older again", "C");
    {
        AnotherWorkstation elsewhere;
        EXPECT_EQ(perform(suite, "out.txt", "newer again", "D"), Outcome::done);
    }
    finish_files_left(suite);
    EXPECT_EQ(contents_of("out.txt"), "newer again");
    EXPECT_THAT(kept(), IsEmpty());
    EXPECT_EQ(folder_as_it_is().size(), 1);
}

TEST_F(KeptFiles, OfTheLaterCommitWinOverOneThatAnotherDatabaseKeptInTheSameFolder) {
    ScratchDatabase other_database;
    Database other_db(connect(other_database.address()));
    Suite of_the_other_database(globals, other_db, trace, prompts);
    // The file system's clock may move in steps of a few milliseconds.
    const auto a_moment_later = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };

    // This database commits the older file and pauses before it puts it in place.
    OutputFile older("out.txt", kept_files_writer(db));
    older.write("older");
    commit_without_putting_in_place(older);
    a_moment_later();
    EXPECT_EQ(perform(of_the_other_database, "out.txt", "newer", "B"), Outcome::done);
    put_in_place(db, older);
    EXPECT_EQ(contents_of("out.txt"), "newer");
    EXPECT_THAT(kept(), IsEmpty());
    EXPECT_EQ(folder_as_it_is().size(), 1) << "only the file";

    // Killed after its commit instead: its next command finds the later file there, and leaves it.
    killed_after_the_commit("out.txt", "older again", "C");
    a_moment_later();
    EXPECT_EQ(perform(of_the_other_database, "out.txt", "newer again", "D"), Outcome::done);
    finish_files_left(suite);
    EXPECT_EQ(contents_of("out.txt"), "newer again");
    EXPECT_THAT(traced(), HasSubstr("out.txt no puesto en su lugar: ya esta alli uno grabado despues"));
    EXPECT_THAT(kept(), IsEmpty());
    EXPECT_EQ(folder_as_it_is().size(), 1);

    // An older file in its place does not hold a kept one back, nor does one that a program dated ahead.
    killed_after_the_commit("out.txt", "newest", "E");
    finish_files_left(suite);
    EXPECT_EQ(contents_of("out.txt"), "newest");
    killed_after_the_commit("out.txt", "after one dated ahead", "F");
    write_file("out.txt", "dated ahead");
    const struct timespec next_year[2] = {{.tv_sec = time(nullptr) + 365 * 86400, .tv_nsec = 0},
                                          {.tv_sec = time(nullptr) + 365 * 86400, .tv_nsec = 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "out.txt", next_year, 0), 0);
    finish_files_left(suite);
    EXPECT_EQ(contents_of("out.txt"), "after one dated ahead");

    // Both pause after their commits, and the older is put in place first: the later one still goes over it.
    OutputFile first("out.txt", kept_files_writer(other_db));
    first.write("first committed");
    commit_without_putting_in_place(other_db, first);
    a_moment_later();
    OutputFile then("out.txt", kept_files_writer(db));
    then.write("committed after");
    commit_without_putting_in_place(then);
    a_moment_later();
    put_in_place(other_db, first);
    put_in_place(db, then);
    EXPECT_EQ(contents_of("out.txt"), "committed after");
    EXPECT_THAT(kept(), IsEmpty());
    EXPECT_EQ(folder_as_it_is().size(), 1);
}

TEST_F(KeptFiles, OfTheLaterCommitWinOverOneThatAnotherDatabaseIsPuttingInPlace) {
    ScratchDatabase other_database;
    Database other_db(connect(other_database.address()));
    Suite of_the_other_database(globals, other_db, trace, prompts);
    for (const bool file_there : {true, false}) {
        SCOPED_TRACE(file_there ? "over an earlier file" : "where there is none");
        std::filesystem::remove("out.txt");
        if (file_there) write_file("out.txt", "earlier");
        trace.clear();

        // The older commit is held for three seconds as it puts its file in place; the later commits meanwhile.
        const TracedChild older("inject=rename,renameat2:delay_enter=3000000", [&] {
            Database own(connect(database.address()));
            Suite other(globals, own, trace, prompts);
            _exit(static_cast<int>(perform(other, "out.txt", "older", "A")));
        });
        older.wait_until_at({SYS_rename, SYS_renameat2});
        EXPECT_EQ(perform(of_the_other_database, "out.txt", "newer", "B"), Outcome::done);
        EXPECT_EQ(older.wait(), 0);
        EXPECT_EQ(contents_of("out.txt"), "newer");
        // Over a file, the later waits for the older to be in place, and replaces it.
        if (!file_there) {
            EXPECT_THAT(traced(), HasSubstr("out.txt no puesto en su lugar: ya esta alli uno grabado despues"));
        }
        EXPECT_THAT(kept(), IsEmpty());
        EXPECT_EQ(folder_as_it_is().size(), 1);
        empty<Cns>();
        other_db.execute(Sql("DELETE FROM CNS"));
    }
}

TEST_F(KeptFiles, PlantedInTheDatabaseMoveNothingAndSaySo) {
    const std::string here = std::filesystem::current_path().string();
    const std::string ours = kept_files_writer(db);
    // Names of a running process, which no command removes as left by the dead.
    const auto aside = [&](const std::string& path, int file) {
        return fmt::format("{}.{}-{}-{}.part", path, ours, getpid(), file);
    };
    write_file("victim.txt", "stays");
    write_file("secret.txt", "root's alone");
    std::filesystem::create_directory("sub");
    std::filesystem::create_symlink("secret.txt", "link.txt");
    keep_for_the_engine(here + "/payroll.db");
    const auto junk = [](const std::string& name) { return write_file(name, "junk"), true; };
    write_file("payroll.db", "a database");

    const struct {
        const char* name;
        std::string path;
        std::string aside;
        std::function<bool(const std::string& aside)> plant;  ///< false where this user cannot plant it
        const char* refusal;
    } cases[] = {
        {"a way round through another folder", here + "/sub/../victim.txt", aside(here + "/sub/../victim.txt", 1), junk,
         "no es uno que este programa le diera"},
        {"a name aside that is not of its path's folder", here + "/victim.txt", aside(here + "/sub/victim.txt", 1),
         junk, "no es uno que este programa le diera"},
        {"a name that this program never gives", here + "/victim.txt", here + "/victim.txt.1-1.part", junk,
         "no es uno que este programa le diera"},
        {"a name that another database's processes give", here + "/victim.txt",
         fmt::format("{}/victim.txt.{}-{}-1.part", here, writer_on_this_machine("b"), getpid()), junk,
         "no es uno que este programa le diera"},
        {"a link waiting under the name aside of the trace log", here + "/RRU.txt", aside(here + "/RRU.txt", 1),
         [](const std::string& name) { return std::filesystem::create_symlink("secret.txt", name), true; },
         "no es un archivo"},
        {"a file of another user", here + "/victim.txt", aside(here + "/victim.txt", 2),
         [&](const std::string& name) { return junk(name) && chown(name.c_str(), 65534, 65534) == 0; },
         "es de otro usuario"},
        {"a second name of another file", here + "/victim.txt", aside(here + "/victim.txt", 3),
         [](const std::string& name) { return std::filesystem::create_hard_link("secret.txt", name), true; },
         "tiene otros nombres"},
        {"a place that is a link", here + "/link.txt", aside(here + "/link.txt", 1), junk, "su lugar es un enlace"},
        {"the trace log", here + "/RRU.txt", aside(here + "/RRU.txt", 2), junk,
         "su lugar es el registro de seguimiento"},
        {"a file of the open database", here + "/payroll.db", aside(here + "/payroll.db", 1), junk,
         "es un archivo de la base de datos abierta"},
    };
    for (const auto& [name, path, aside_name, plant, refusal] : cases) {
        SCOPED_TRACE(name);
        if (!plant(aside_name)) continue;  // Only root gives a file away.
        db.insert(Arp{.equipo = this_machine(), .ruta = path, .aparte = aside_name});
        const auto before = folder_as_it_is();
        finish_files_left(suite);
        EXPECT_EQ(folder_as_it_is(), before);
        EXPECT_THAT(traced(), HasSubstr(fmt::format("Archivo {} no puesto en su lugar desde {}: ", path, aside_name)));
        EXPECT_THAT(traced(), HasSubstr(refusal));
        EXPECT_EQ(db.count<Arp>(), 1) << "it stays for whoever looks into it";
        empty<Arp>();
    }
    // The trace log took no line through a link either.
    EXPECT_EQ(contents_of("secret.txt"), "root's alone");

    // What this program left aside for its row, and another machine's, which stays for it.
    db.insert(Arp{.equipo = "elsewhere", .ruta = here + "/a.txt", .aparte = aside(here + "/a.txt", 1)});
    write_file(aside(here + "/a.txt", 1), "theirs");
    db.insert(Arp{.equipo = this_machine(), .ruta = here + "/b.txt", .aparte = aside(here + "/b.txt", 1)});
    write_file(aside(here + "/b.txt", 1), "ok");
    finish_files_left(suite);
    EXPECT_EQ(contents_of("b.txt"), "ok");
    EXPECT_FALSE(std::filesystem::exists("a.txt"));
    EXPECT_THAT(kept(), ElementsAre(here + "/a.txt"));
}

}  // namespace
}  // namespace dezor

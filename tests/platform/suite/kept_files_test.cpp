#include "platform/suite/kept_files.h"

#include <csignal>

#include <sys/wait.h>

#include "platform/dictionary/files.h"
#include "platform/dictionary/settings.h"
#include "platform/suite/action.h"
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
        const TracedChild writer("inject=rename:signal=KILL", [&] {
            Database own(connect(database.address()));
            Suite other(globals, own, trace, prompts);
            perform(other, path, bytes, module);
        });
        ASSERT_EQ(writer.wait(), -SIGKILL);
        ASSERT_TRUE(db.find<Cns>(module).has_value());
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

TEST_F(KeptFiles, AreLeftToTheirOwnMachineAndRemoveNoFileButTheirOwn) {
    write_file("victim", "stays");
    const std::string here = std::filesystem::current_path().string();
    char machine[256] = {};
    gethostname(machine, sizeof machine - 1);
    const struct {
        const char* name;
        Arp arp;
        bool put_in_place;
    } cases[] = {
        {"a file of another machine",
         {.equipo = "elsewhere", .ruta = here + "/a.txt", .aparte = here + "/a.txt.1-1.part"},
         false},
        {"a name aside that is its own",
         {.equipo = machine, .ruta = here + "/b.txt", .aparte = here + "/b.txt.1-1.part"},
         true},
        {"a name aside that is not its own",
         {.equipo = machine, .ruta = here + "/c.txt", .aparte = here + "/victim"},
         false},
    };
    for (const auto& [name, arp, put_in_place] : cases) {
        SCOPED_TRACE(name);
        if (arp.aparte.str() != here + "/victim") write_file(arp.aparte.str(), "ok");
        db.insert(arp);
        finish_files_left(suite);
        EXPECT_EQ(contents_of(arp.ruta.str()), put_in_place ? "ok" : "");
        EXPECT_EQ(contents_of("victim"), "stays");
    }
    EXPECT_THAT(kept(), ElementsAre(here + "/a.txt"));
}

}  // namespace
}  // namespace dezor

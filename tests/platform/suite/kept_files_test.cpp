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
    /// as it links its file into the folder, right after its commit.
    void killed_after_the_commit(const std::filesystem::path& path, const std::string& bytes, const char* module) {
        const TracedChild writer("inject=linkat:signal=KILL", [&] {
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

TEST_F(KeptFiles, LargerThanTheDatabaseKeepsFailTheirAction) {
    EXPECT_EQ(perform(suite, "out.txt", std::string(max_kept_file + 1, 'x'), "A"), Outcome::failed);
    EXPECT_THAT(traced(), HasSubstr("out.txt: El archivo es demasiado grande"));
    EXPECT_FALSE(std::filesystem::exists("out.txt"));
    EXPECT_FALSE(db.find<Cns>("A").has_value());
}

TEST_F(KeptFiles, ThatCannotBePutInPlaceStayKeptForTheCommandAfter) {
    std::filesystem::create_directory("folder");
    killed_after_the_commit("folder/out.txt", "whole", "A");
    std::filesystem::remove("folder");
    finish_files_left(suite);
    EXPECT_THAT(traced(), HasSubstr("folder/out.txt: No existe el archivo o la carpeta"));
    EXPECT_EQ(kept().size(), 1);

    std::filesystem::create_directory("folder");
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
        {"a file of another machine", {.equipo = "elsewhere", .ruta = here + "/a.txt", .contenido = "6F6B"}, false},
        {"a name aside that is not its own",
         {.equipo = machine, .ruta = here + "/b.txt", .aparte = here + "/victim", .contenido = "6F6B"},
         true},
    };
    for (const auto& [name, arp, put_in_place] : cases) {
        SCOPED_TRACE(name);
        db.insert(arp);
        finish_files_left(suite);
        EXPECT_EQ(contents_of(arp.ruta.str()), put_in_place ? "ok" : "");
        EXPECT_EQ(contents_of("victim"), "stays");
    }
    EXPECT_THAT(kept(), ElementsAre(here + "/a.txt"));
}

}  // namespace
}  // namespace dezor

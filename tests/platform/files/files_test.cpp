#include <csignal>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/input_file.h"
#include "platform/files/output_file.h"
#include "platform/files/system_errors.h"
#include "platform/files/trace_log.h"
#include "platform/files/windows_1252.h"
#include "support/scratch.h"

namespace dezor {
namespace {

class Files : public testing::Test {
    ScratchFolder folder_;
};

TEST_F(Files, KeepEveryByteOfTheCodePage) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
    EXPECT_EQ(to_windows_1252(from_windows_1252(bytes)), bytes);
    EXPECT_EQ(to_windows_1252("ñ€漢"), "\xF1\x80?");
}

TEST_F(Files, AreReadByLinesOfEitherEnding) {
    const std::string null_byte("b\0c", 3);
    const std::string long_line(70'000, 'x');
    write_file("in", "a\r\n\n" + null_byte + "\n" + long_line + "\nd\r");
    InputFile file("in");
    for (const std::string& line : {std::string("a"), std::string(), null_byte, long_line, std::string("d")}) {
        EXPECT_EQ(file.next_line(), line);
    }
    EXPECT_EQ(file.next_line(), std::nullopt);
    EXPECT_THROW(InputFile("."), FileError);
}

TEST_F(Files, GiveTextLinesOfAnyEndingAndHoldNoMoreOfThemThanAsked) {
    // The file is read ahead in blocks of 64 KiB: the first long line's CRLF straddles the first two, and the second
    // long line the next two.
    const std::string straddling(64 * 1024 - 12, 'x');
    const std::string longer(70'000, 'x');
    write_file("in", "a\rb\r\nc\n\r\n" + straddling + "yz\r\n" + longer + "\n\rd");
    InputFile file("in");
    const std::pair<std::string, std::uintmax_t> lines[] = {
        {"a", 1}, {"b", 1}, {"c", 1}, {"", 0}, {"xxxx", straddling.size() + 2}, {"xxxx", longer.size()},
        {"", 0},  {"d", 1}};
    for (const auto& [text, length] : lines) {
        const auto line = file.next_text_line(4);
        ASSERT_TRUE(line) << text;
        EXPECT_EQ(line->text, text);
        EXPECT_EQ(line->length, length) << text;
    }
    EXPECT_EQ(file.next_text_line(4), std::nullopt);
}

TEST_F(Files, AreReplacedOnlyWhenPublished) {
    write_file("out", "old");
    OutputFile("out").write("abandoned");
    EXPECT_EQ(contents_of("out"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

    OutputFile file("out");
    file.write_line("new");
    file.publish();
    EXPECT_EQ(contents_of("out"), "new\r\n");
}

/// The names in the working folder.
std::set<std::string> names_here() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename());
    return names;
}

TEST_F(Files, LeaveNoPartialFileWhenTheProcessIsKilled) {
    write_file("out", "old");
    const pid_t writer = fork();
    if (writer == 0) {
        OutputFile file("out");
        file.write("half of it");
        file.seal();
        raise(SIGKILL);
    }
    waitpid(writer, nullptr, 0);
    EXPECT_THAT(names_here(), testing::ElementsAre("out"));
    EXPECT_EQ(contents_of("out"), "old");
}

TEST_F(Files, RemoveWhatAKilledRunOfThisMachineLeftOfTheSameFileOnly) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string here = writer_on_this_machine();
    const std::string dead = fmt::format("out.{}-{}-1.part", here, gone);
    const std::string running = fmt::format("out.{}-{}-999.part", here, getpid());
    const std::string other_file = fmt::format("other.{}-{}-1.part", here, gone);
    // Its process number means nothing here, and a commit of a database may still claim it.
    const std::string another_machine = fmt::format("out.{}-{}-1.part", std::string(16, '0'), gone);
    const std::string of_a_database = fmt::format("out.{}-{}-1.part", writer_on_this_machine("a database"), gone);
    for (const std::string& name : {dead, running, other_file, another_machine, of_a_database}) {
        write_file(name, "half");
    }

    OutputFile file("out");
    file.write("whole");
    file.publish();
    EXPECT_THAT(names_here(),
                testing::UnorderedElementsAre(other_file, "out", running, another_machine, of_a_database));
}

TEST_F(Files, CannotBeLedOutOfTheirFolderByACode) {
    EXPECT_EQ(file_name_part("../a\\b"), ".._a_b");
    EXPECT_EQ(file_name_part(".."), "__");
}

TEST_F(Files, CutTraceLinesAt1500Characters) {
    {
        TraceLog log("log");
        log.write("ñ" + std::string(2000, 'x'));
        log("{} {}", "ñ", std::string(2000, 'y'));
        log("short");
    }
    EXPECT_EQ(contents_of("log"), "ñ" + std::string(1499, 'x') + "\nñ " + std::string(1498, 'y') + "\nshort\n");
}

TEST_F(Files, WriteAndEmptyATraceLogNeverThroughALinkPutInItsPlace) {
    write_file("secret.txt", "mine");
    std::filesystem::create_symlink("secret.txt", "linked.txt");
    EXPECT_THROW(TraceLog{"linked.txt"}, FileError);

    TraceLog log("RRU.txt");
    log.write("before");
    log.flush();
    std::filesystem::remove("RRU.txt");
    std::filesystem::create_symlink("secret.txt", "RRU.txt");
    log.clear();
    log.write("after");
    log.flush();
    EXPECT_EQ(contents_of("secret.txt"), "mine");
}

// A window empties the log before each run; the lines of a command or another window that still has the log open stay,
// and the run's own follow them.
TEST_F(Files, EmptyATraceLogOnlyWhenNoOtherProcessHoldsLinesInItStillToBeRead) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t command = fork();
    if (command == 0) {
        TraceLog log("RRU.txt");
        log.write("de la orden");
        log.flush();
        (void)!write(ready[1], "", 1);
        pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    // A window that opens the log and says nothing yet keeps no one from emptying it.
    const TraceLog idle("RRU.txt");
    TraceLog window("RRU.txt");
    EXPECT_FALSE(window.clear());
    window.write("de la ventana");
    window.flush();
    EXPECT_EQ(contents_of("RRU.txt"), "de la orden\nde la ventana\n");

    // Once the command is gone, the window that could not empty the log still holds its own lines.
    kill(command, SIGKILL);
    waitpid(command, nullptr, 0);
    TraceLog other("RRU.txt");
    EXPECT_FALSE(other.clear());
    other.write("de otra ventana");
    other.flush();
    EXPECT_EQ(contents_of("RRU.txt"), "de la orden\nde la ventana\nde otra ventana\n");

    // Shown, the lines of both windows give way to the next run.
    window.release();
    other.release();
    EXPECT_TRUE(other.clear());
    other.write("otra vez");
    other.flush();
    EXPECT_EQ(contents_of("RRU.txt"), "otra vez\n");
    close(ready[0]);
    close(ready[1]);
}

TEST_F(Files, HoldATraceLogOpenWithTheLockThatANetworkShareGrants) {
    // A share holds the log shared with a record lock for reading, which only a descriptor open to read may take.
    const auto can_be_held_on_a_share = [] {
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code gone;
            if (std::filesystem::read_symlink(entry.path(), gone) != std::filesystem::absolute("RRU.txt")) continue;
            struct flock lock {};
            lock.l_type = F_RDLCK;
            lock.l_whence = SEEK_SET;
            return fcntl(std::stoi(entry.path().filename().string()), F_OFD_SETLK, &lock) == 0;
        }
        return false;
    };
    TraceLog log("RRU.txt");
    EXPECT_TRUE(can_be_held_on_a_share());
    log.clear();
    EXPECT_TRUE(can_be_held_on_a_share());
}

TEST_F(Files, TellTheClerkInSpanishWhyTheyCannotBeUsed) {
    write_file("in", "");
    const struct {
        const char* use;
        std::function<void()> fault;
        const char* told;
    } cases[] = {
        {"reading a file that is not there", [] { InputFile("gone"); }, "gone: No existe el archivo o la carpeta"},
        {"reading a folder", [] { InputFile("."); }, ".: Es una carpeta"},
        {"writing under a file as if a folder", [] { OutputFile("in/out"); }, "in/out: No es una carpeta"},
        {"writing to a full disk",
         [] {
             TraceLog log("/dev/full");
             log.write("linea");
             log.ensure_written();
         },
         "/dev/full: No queda espacio en el disco"},
    };
    for (const auto& [use, fault, told] : cases) EXPECT_EQ(failure_of<FileError>(fault), told) << use;
    // One that no clerk should meet still gives its number, and the system's own words.
    EXPECT_EQ(system_error_text(ECHILD), fmt::format("Error del sistema {} (No child processes)", ECHILD));
}

TEST_F(Files, WriteTheControlCharactersOfATraceLineAsVisibleEscapes) {
    {
        TraceLog log("log");
        log.write("Linea 1 del archivo del reloj omitida: el empleado \x1b]0;pwned\x07 no existe");
        log("codigo {}", "A\r\nB");
        log(FMT_COMPILE("{} {}"), "\x1b[2J", std::string(1500, 'x'));
    }
    EXPECT_EQ(contents_of("log"),
              "Linea 1 del archivo del reloj omitida: el empleado \\x1b]0;pwned\\x07 no existe\n"
              "codigo A\\x0d\\x0aB\n\\x1b[2J " +
                  std::string(1500 - 8, 'x') + "\n");
}

}  // namespace
}  // namespace dezor

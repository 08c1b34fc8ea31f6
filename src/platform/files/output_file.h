#pragma once

#include <functional>
#include <optional>

#include <sys/types.h>

#include "platform/files/file.h"

namespace dezor {

/// Who gave a name aside: this machine alone, or this machine's processes of one database, whose commits may claim
/// the names they give. Another machine's or another database's names look alike, and are never removed.
std::string writer_on_this_machine(std::string_view database_identity = "");

/// The same for the workstation `machine`, whose names another that shares the folder may find.
std::string writer_on(std::string_view machine, std::string_view database_identity = "");

/// A file written aside, with no name until keep_aside() or publish() where the file system allows: whatever is at its
/// path stays untouched unless publish() is reached, and a process killed before then leaves at most its name aside,
/// which the next command puts in place or removes. Throws FileError.
class OutputFile {
public:
    /// A file of `writer_on_this_machine()` alone removes the names that its ended processes left beside its path;
    /// those of a database's writer wait for a look at what its commits claim.
    explicit OutputFile(std::filesystem::path path, const std::string& writer = writer_on_this_machine());
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void write(std::string_view bytes);

    /// Ends the line in CRLF, as the programs that read these files expect.
    void write_line(std::string_view bytes);

    /// Brings every byte to the disk, so that a full disk shows while the action can still be undone.
    void seal();

    /// Brings every byte to the disk under the name beside the path, where a killed process leaves it for the next
    /// command to put in place; from then on the file keeps that name until publish() or its end.
    void keep_aside();

    /// The file is no longer removed when it ends, since its action may have committed: the next command decides.
    void leave_aside() { left_aside_ = true; }

    /// Takes the turn at its path (see TurnAtFile) with the file itself, until the file ends: one who comes for the
    /// turn once publish() has put it in place waits as one who came before. Nothing where the file system locks
    /// nothing.
    void keep_turn();

    void publish();

    /// Where the check named `check` (see check_replacements), reading the file at the path through the descriptor
    /// that holds the turn at it, gives a reason, the file is not put in place over it: what is there stays. What
    /// `facts` gives as the action commits is told to the check, and kept with the file for the command that puts it
    /// in place should the process end first.
    void replace_only_unless(std::string check, std::function<std::string()> facts) {
        check_ = std::move(check);
        facts_ = std::move(facts);
    }
    const std::string& replacement_check() const { return check_; }
    std::string replacement_facts() const { return facts_ ? facts_() : ""; }

    const std::filesystem::path& path() const { return path_; }
    /// The name the file has beside its path between the moment it gets one and publish().
    const std::filesystem::path& aside() const { return aside_; }

private:
    void name_aside();

    std::filesystem::path path_;
    std::filesystem::path aside_;
    FileHandle file_;
    bool anonymous_ = false;
    bool left_aside_ = false;
    std::string check_;
    std::function<std::string()> facts_;
};

/// The turn that writers of a file take, from reading what it holds until a new file is in place under its name, on
/// this machine and on any that shares its folder, whatever database each writes from: otherwise what one writer adds
/// is lost when the other puts back the file that it read before. It ends with the object or its process.
class TurnAtFile {
public:
    /// What a writer does that finds no file at the path.
    enum class Missing {
        nothing_to_wait_for,
        /// leaves an empty file there to take turns at, so that the first writers of a name take turns too; it goes
        /// again when the turn ends without a file of the writer put in its place
        left_empty,
    };

    /// Waits for the turn at the file now at `path`; a path that holds no file (unless `missing` leaves one), or none
    /// this user may write, has nothing to wait for.
    explicit TurnAtFile(const std::filesystem::path& path, Missing missing = Missing::nothing_to_wait_for);
    TurnAtFile(const TurnAtFile&) = delete;
    TurnAtFile& operator=(const TurnAtFile&) = delete;
    ~TurnAtFile();

    /// The descriptor that holds the turn, through which the file is read while the turn lasts: a share may refuse a
    /// locked file to any other; -1 where there is no turn.
    int descriptor() const { return held_; }

    /// Empties the file held, for a writer about to make what it says untrue; as an empty file that the turn left, it
    /// goes when the turn ends without a file of the writer put in its place.
    void empty();

private:
    std::filesystem::path path_;
    int held_ = -1;
    bool left_empty_ = false;  ///< the file held is the empty one that this turn left at the path
};

/// What the name of a file aside tells of the process that gave it.
struct NameAside {
    std::filesystem::path output;  ///< the file it goes over, in the same folder
    std::string writer;
    pid_t process = 0;
};

/// Empty unless `aside` is a name of the form that an output file gives itself beside its path.
std::optional<NameAside> name_aside(const std::filesystem::path& aside);

/// Whether the process `process` of this machine has ended: then it can claim nothing more.
bool has_ended(pid_t process);

/// Removes the names aside that ended processes of `writer` left in `folder` (beside `output` alone, when it is not
/// empty), unless `claimed` says a commit holds it.
void remove_names_left(const std::filesystem::path& folder, std::string_view writer,
                       const std::function<bool(const NameAside& name, const std::filesystem::path& aside)>& claimed,
                       const std::filesystem::path& output = {});

}  // namespace dezor

#pragma once

#include "platform/files/output_file.h"
#include "platform/suite/suite.h"

namespace dezor {

// An action's files are kept in its own transaction, so that whatever becomes of the process after the commit, its
// rows never stand without them: the process puts them in place, or else the next command does.

/// What actions that write the file at `path` take in turns, until the file is in place.
std::string file_lock(const std::filesystem::path& path);

/// Who gives the names aside of the files that this machine keeps with the rows of `db`.
std::string kept_files_writer(Database& db);

/// Inside the action's transaction, which holds the turn on `path`: removes the names that this machine's processes of
/// this database left beside `path` when they died before their commit.
void remove_names_left_beside(Database& db, const std::filesystem::path& path);

/// Inside the action's transaction: brings the file to the disk under its name aside and records that name with the
/// rows. What an earlier action kept for the same path and did not put in place is replaced, since this file would
/// replace it.
void keep_until_in_place(Database& db, OutputFile& file);

/// What keeps a file from going over the one at `path`, read through `descriptor` (-1 where there is no turn at it):
/// a reason, or empty. `facts` is what the file's action told the check as it committed.
using ReplacementCheck =
    std::function<std::string(Database& db, const std::filesystem::path& path, int descriptor, std::string_view facts)>;

/// Makes `check` the one named `name` (see OutputFile::replace_only_unless), in this process. The command that puts
/// in place a file whose process ended before it did applies the same check; where no check of that name is known
/// to it, the file stays kept for a command that knows it.
void check_replacements(const std::string& name, ReplacementCheck check);

/// Thrown by put_in_place, once its turn is over, where what the file objects to in the file at its path keeps it
/// from going there: its action stays done, and the file stays kept until give_up, once that is said.
struct FileNotReplaced : Failure {
    using Failure::Failure;
};

/// Drops the file that FileNotReplaced kept from its place, once that is said.
void give_up(Database& db, OutputFile& file);

/// After the commit: puts the file in place, unless the next command has already done so or a later action has
/// replaced it, here, on another workstation that shares the folder, or through another database that writes there.
/// False where a later action's file keeps the place.
bool put_in_place(Database& db, OutputFile& file);

/// The trace line of a file that a later action's file keeps out of its place.
std::string not_in_place_under_a_later(const std::filesystem::path& path);

/// Puts in place the files that actions on this machine, or on another whose folder this one shares, committed and
/// did not live to put in place, each with a trace line, unless a file written later is already there or the file's
/// check objects to the one there, which is then left as it is and said. A file that cannot be put in place is reported
/// and stays kept for the next command; one that this program did not leave aside for its row, or whose place is a
/// link, the trace log or a file of the database, is refused with a line and stays where it is.
void finish_files_left(Suite& suite);

}  // namespace dezor

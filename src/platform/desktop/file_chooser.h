#pragma once

#include <QPrintDialog>
#include <optional>

#include "platform/files/file.h"
#include "platform/suite/prompts.h"

namespace dezor {

// Every list of files that the program shows comes from here. On Linux, closing any descriptor of a file drops every
// lock that the process holds on it; SQLite guards its database, journal and shared memory with such locks, so a
// dialog that opened those files to guess their kind would leave the open connection unguarded, and another
// process could then checkpoint and delete the journal that this one still writes into. A file's kind therefore
// comes from its name alone, and no file in a listed folder is opened.

/// The file to read that the user picks, or none.
std::optional<std::string> choose_file(const FileQuestion& question);

/// The file to write that the user picks, starting at `start`; its replacement is for the caller to confirm.
std::optional<QString> choose_file_to_write(const QString& title, const QString& start);

/// Keeps Qt's print dialog from opening files: its lists of files name kinds from names, its "..." opens the chooser
/// above, and its OK button refuses a file of the open database into `refusal`, closing the dialog, before Qt's own
/// check opens the file to see that it can be written. A dialog whose OK button cannot be reached so offers no file.
void keep_from_opening_files(QPrintDialog& dialog, std::optional<FileError>& refusal);

}  // namespace dezor

#pragma once

#include <filesystem>

namespace dezor {

/// Shows a text file in a window of the program that only reads it, for a desktop where no program opens it. The
/// trace log is UTF-8; a file that is not is read as the Windows-1252 of the fixed-width files.
void show_text_file(const std::filesystem::path& path);

/// Whether a file holds text rather than a picture or a document of some program: no zero byte among its first.
bool holds_text(const std::filesystem::path& path);

}  // namespace dezor

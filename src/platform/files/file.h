#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/values/failure.h"

namespace dezor {

/// A file could not be opened, read or written. what() gives the path and the reason, in the clerk's words.
struct FileError : Failure {
    FileError(const std::filesystem::path& path, int system_code);

    int code;
    std::string reason;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// Opens with a mode of fopen, or throws FileError.
FileHandle open_file(const std::filesystem::path& path, const char* mode);

/// The file that a stored or typed path names: a backslash separates folders.
std::filesystem::path local_path(std::string_view stored);

/// A code or user name made fit to be part of a file name, so that it cannot lead out of the folder.
std::string file_name_part(std::string_view code);

}  // namespace dezor

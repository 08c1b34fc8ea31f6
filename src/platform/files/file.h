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
    FileError(const std::filesystem::path& path, int system_code, std::string why);

    int code;
    std::string reason;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// Opens with a mode of fopen, or throws FileError.
FileHandle open_file(const std::filesystem::path& path, const char* mode);

/// Keeps the files of a database for its engine: on Linux, closing any descriptor of a file drops every lock that
/// the process holds on it, and SQLite guards its database, journal and shared memory with such locks.
void keep_for_the_engine(const std::filesystem::path& database);

/// Whether `path` names one of the files kept for the engine, by any path or link.
bool is_a_database_file(const std::filesystem::path& path);

/// Throws FileError when `path` is one of the files kept for the engine, before anything opens it.
void ensure_not_the_database(const std::filesystem::path& path);

/// Keeps the trace log that this process writes, while it writes it, from a file of its own written over it: the
/// lines of the runs would be lost, and so would that file, once the next run empties the log.
void keep_for_the_trace(const std::filesystem::path& log);
void release_for_the_trace(const std::filesystem::path& log);

/// Throws FileError when a file written to `path` would go over a file kept for the engine or the trace log.
void ensure_not_kept(const std::filesystem::path& path);

/// The file that a stored or typed path names: a backslash separates folders.
std::filesystem::path local_path(std::string_view stored);

/// A code or user name made fit to be part of a file name, so that it cannot lead out of the folder.
std::string file_name_part(std::string_view code);

}  // namespace dezor

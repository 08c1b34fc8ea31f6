/*
 * Opens files and refuses paths that name a file the process already holds for another purpose.
 * One registry behind a mutex lists the database files and the trace logs; the keep functions fill
 * it, and the ensure functions compare a path with it and throw EBUSY on a match. open_file checks
 * only the database list, while ensure_not_kept checks both. A database must be registered before
 * a path can be refused for it.
 */
#include "platform/files/file.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

#include <fmt/core.h>
#include <sys/stat.h>

#include "platform/files/system_errors.h"
#include "platform/values/text.h"

namespace dezor {

FileError::FileError(const std::filesystem::path& path, int system_code)
    : Failure(fmt::format("{}: {}", path.string(), system_error_text(system_code))),
      code(system_code),
      reason(system_error_text(system_code)) {}

FileError::FileError(const std::filesystem::path& path, int system_code, std::string why)
    : Failure(fmt::format("{}: {}", path.string(), why)), code(system_code), reason(std::move(why)) {}

namespace {

struct KeptFiles {
    std::mutex mutex;
    std::vector<std::filesystem::path> paths;
    std::vector<std::filesystem::path> logs;  ///< one for each trace log open, as many times as it is open
};

KeptFiles& kept_files() {
    static KeptFiles kept;
    return kept;
}

std::filesystem::path canonical_name(const std::filesystem::path& path) {
    std::error_code unknown;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path), unknown);
}

/// Two names of one file: the same path, or the same file reached through a link.
bool same_file(const std::filesystem::path& path, const std::filesystem::path& kept) {
    // Device and inode decide when both files exist, so a hard link is caught too. A kept file may
    // not exist yet, such as a journal; then canonical names are compared, and the kept one is
    // canonical already.
    struct stat one {};
    struct stat other {};
    if (stat(path.c_str(), &one) == 0 && stat(kept.c_str(), &other) == 0) {
        return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
    }
    return canonical_name(path) == kept;
}

}  // namespace

void keep_for_the_engine(const std::filesystem::path& database) {
    // Links are resolved before the endings are added: a link /a/x.db to /b/y.db registers
    // /b/y.db-wal, not /a/x.db-wal.
    const std::filesystem::path file = canonical_name(database);
    KeptFiles& kept = kept_files();
    const std::lock_guard lock(kept.mutex);
    for (const char* ending : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path path = file.string() + ending;
        if (std::ranges::find(kept.paths, path) == kept.paths.end()) kept.paths.push_back(std::move(path));
    }
}

bool is_a_database_file(const std::filesystem::path& path) {
    KeptFiles& kept = kept_files();
    const std::lock_guard lock(kept.mutex);
    return std::ranges::any_of(kept.paths, [&](const auto& file) { return same_file(path, file); });
}

void ensure_not_the_database(const std::filesystem::path& path) {
    if (is_a_database_file(path)) throw FileError(path, EBUSY, "es un archivo de la base de datos abierta");
}

void keep_for_the_trace(const std::filesystem::path& log) {
    KeptFiles& kept = kept_files();
    const std::lock_guard lock(kept.mutex);
    kept.logs.push_back(canonical_name(log));
}

void release_for_the_trace(const std::filesystem::path& log) {
    KeptFiles& kept = kept_files();
    const std::lock_guard lock(kept.mutex);
    // Erases a single entry, so a log open twice stays kept until its second release.
    if (const auto found = std::ranges::find(kept.logs, canonical_name(log)); found != kept.logs.end()) {
        kept.logs.erase(found);
    }
}

void ensure_not_kept(const std::filesystem::path& path) {
    // This takes and frees the mutex itself, so it must come before the lock below: one thread
    // cannot lock a std::mutex twice.
    ensure_not_the_database(path);
    KeptFiles& kept = kept_files();
    const std::lock_guard lock(kept.mutex);
    if (std::ranges::any_of(kept.logs, [&](const auto& log) { return same_file(path, log); })) {
        throw FileError(path, EBUSY, "es el registro de seguimiento");
    }
}

FileHandle open_file(const std::filesystem::path& path, const char* mode) {
    ensure_not_the_database(path);
    std::error_code unreadable;
    // On Linux fopen opens a directory for reading, and the failure would show only at the first
    // read.
    if (std::filesystem::is_directory(path, unreadable)) throw FileError(path, EISDIR);
    FileHandle file(std::fopen(path.c_str(), mode));
    if (!file) throw FileError(path, errno);
    return file;
}

std::filesystem::path local_path(std::string_view stored) {
    std::string path(clipped(stored));
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string file_name_part(std::string_view code) {
    std::string part(clipped(code));
    const bool only_dots = part.find_first_not_of('.') == std::string::npos;
    // A part of dots alone is replaced whole, ".." becoming "__", while "a.b" keeps its dot. Where
    // char is signed, the bytes of accented UTF-8 letters are negative, and c >= 0 keeps them from
    // counting as control characters.
    const auto unfit = [&](char c) { return only_dots || c == '/' || c == '\\' || c == ':' || (c >= 0 && c < ' '); };
    std::replace_if(part.begin(), part.end(), unfit, '_');
    return part;
}

}  // namespace dezor

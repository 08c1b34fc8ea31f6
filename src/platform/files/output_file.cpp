#include "platform/files/output_file.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/machine.h"

namespace dezor {
namespace {

constexpr std::string_view part_ending = ".part";

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

std::filesystem::path name_beside(const std::filesystem::path& path, std::string_view writer) {
    static std::atomic<int> files_begun;
    return fmt::format("{}.{}-{}-{}{}", path.string(), writer, getpid(), ++files_begun, part_ending);
}

/// A file with no name, which a killed process cannot leave behind; nullptr where the file system has none.
std::FILE* anonymous_file_in(const std::filesystem::path& folder, const std::filesystem::path& path) {
    if (access("/proc/self/fd", X_OK) != 0) return nullptr;
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return nullptr;
        throw FileError(path, errno);
    }
    std::FILE* file = fdopen(descriptor, "w+b");
    if (!file) close(descriptor);
    return file;
}

}  // namespace

std::string writer_on_this_machine(std::string_view database_identity) {
    return writer_on(this_machine(), database_identity);
}

std::string writer_on(std::string_view machine, std::string_view database_identity) {
    // FNV-1a: short enough for a file name, and two machines or databases alike only by mishap.
    std::uint64_t hash = 14695981039346656037U;
    const auto add = [&](std::string_view bytes) {
        for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211U;
    };
    add(machine);
    add(std::string_view("\n", 1));
    add(database_identity);
    return fmt::format("{:016x}", hash);
}

std::optional<NameAside> name_aside(const std::filesystem::path& aside) {
    const std::string name = aside.filename().string();
    if (!name.ends_with(part_ending)) return std::nullopt;
    // <output>.<writer>-<process>-<file>.part
    const std::string_view given = std::string_view(name).substr(0, name.size() - part_ending.size());
    const std::size_t file_number = given.rfind('-');
    if (file_number == std::string_view::npos || file_number == 0) return std::nullopt;
    const std::size_t process_number = given.rfind('-', file_number - 1);
    if (process_number == std::string_view::npos) return std::nullopt;
    const std::size_t writer_start = given.rfind('.', process_number);
    if (writer_start == std::string_view::npos || writer_start == 0) return std::nullopt;
    pid_t process = 0;
    const std::string_view digits = given.substr(process_number + 1, file_number - process_number - 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
    if (error != std::errc() || end != digits.data() + digits.size() || process <= 0) return std::nullopt;
    return NameAside{.output = folder_of(aside) / std::string(given.substr(0, writer_start)),
                     .writer = std::string(given.substr(writer_start + 1, process_number - writer_start - 1)),
                     .process = process};
}

bool has_ended(pid_t process) {
    return process > 0 && kill(process, 0) != 0 && errno == ESRCH;
}

void remove_names_left(const std::filesystem::path& folder, std::string_view writer,
                       const std::function<bool(const NameAside& name, const std::filesystem::path& aside)>& claimed,
                       const std::filesystem::path& output) {
    std::error_code unreadable;
    // Names alone are read: the folder may hold the database, whose files no one but its engine may open.
    for (const auto& entry : std::filesystem::directory_iterator(folder, unreadable)) {
        const std::optional<NameAside> name = name_aside(entry.path());
        if (!name || name->writer != writer || !has_ended(name->process)) continue;
        if (!output.empty() && name->output.filename() != output.filename()) continue;
        // What an output file leaves is a file of the user who ran it; whatever else bears such a name is not ours.
        struct stat found {};
        if (lstat(entry.path().c_str(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_uid != geteuid()) continue;
        if (!claimed(*name, entry.path())) std::filesystem::remove(entry.path(), unreadable);
    }
}

namespace {

bool is_the_same_file(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Removes the empty file that a turn left at `path`, unless a writer has put its own there since.
void remove_if_still_empty(const std::filesystem::path& path, int left) {
    struct stat held {};
    struct stat there {};
    if (fstat(left, &held) == 0 && held.st_size == 0 && stat(path.c_str(), &there) == 0 &&
        is_the_same_file(held, there)) {
        unlink(path.c_str());
    }
}

}  // namespace

TurnAtFile::TurnAtFile(const std::filesystem::path& path, Missing missing) : path_(path) {
    ensure_not_kept(path);
    for (;;) {
        // Opened to write, as a lock over a network share asks; a writer that cannot write it never replaces it.
        int file = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        bool left_empty = false;
        if (file < 0 && errno == ENOENT && missing == Missing::left_empty) {
            file = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            // Another writer left one meanwhile: the turn is at that one.
            if (file < 0 && errno == EEXIST) continue;
            left_empty = file >= 0;
        }
        if (file < 0) return;
        struct stat held {};
        struct stat there {};
        int locked = 0;
        if (fstat(file, &held) == 0 && S_ISREG(held.st_mode)) {
            while ((locked = flock(file, LOCK_EX)) != 0 && errno == EINTR) {
            }
        }
        // A file system that locks nothing leaves the writers as they were.
        if (locked != 0 || !S_ISREG(held.st_mode)) {
            if (left_empty) remove_if_still_empty(path, file);
            close(file);
            return;
        }
        // The writer before put its own file in place meanwhile: the turn is at that one.
        if (stat(path.c_str(), &there) == 0 && is_the_same_file(there, held)) {
            held_ = file;
            left_empty_ = left_empty;
            return;
        }
        close(file);
    }
}

void TurnAtFile::empty() {
    if (held_ < 0) return;
    if (ftruncate(held_, 0) != 0) throw FileError(path_, errno);
    left_empty_ = true;
}

TurnAtFile::~TurnAtFile() {
    if (held_ < 0) return;
    if (left_empty_) remove_if_still_empty(path_, held_);
    close(held_);
}

OutputFile::OutputFile(std::filesystem::path path, const std::string& writer)
    : path_(std::move(path)), aside_(name_beside(path_, writer)) {
    ensure_not_kept(path_);
    std::error_code absent;
    const auto replaced = std::filesystem::status(path_, absent);
    if (std::filesystem::is_directory(replaced)) throw FileError(path_, EISDIR);
    if (!absent && !std::filesystem::is_regular_file(replaced)) throw FileError(path_, EINVAL);
    if (!absent && access(path_.c_str(), W_OK) != 0) throw FileError(path_, errno);

    // A run killed on a file system that has no anonymous files left its name aside; one of a running process is
    // another console's, and stays.
    if (writer == writer_on_this_machine()) {
        remove_names_left(
            folder_of(path_), writer, [](const NameAside&, const auto&) { return false; }, path_);
    }
    file_.reset(anonymous_file_in(folder_of(path_), path_));
    anonymous_ = file_ != nullptr;
    if (!file_) file_.reset(std::fopen(aside_.c_str(), "w+bxe"));
    if (!file_) throw FileError(path_, errno);
    if (!absent) fchmod(fileno(file_.get()), static_cast<mode_t>(replaced.permissions()));
}

OutputFile::~OutputFile() {
    std::error_code already_published;
    if (!anonymous_ && !left_aside_) std::filesystem::remove(aside_, already_published);
}

void OutputFile::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) throw FileError(path_, errno);
}

void OutputFile::write_line(std::string_view bytes) {
    write(bytes);
    write("\r\n");
}

void OutputFile::seal() {
    if (std::fflush(file_.get()) != 0 || fsync(fileno(file_.get())) != 0) throw FileError(path_, errno);
}

void OutputFile::keep_aside() {
    seal();
    // Written now, as its action commits: unlike the time of its last change, this stays with the file as it is renamed
    // into place, for the writers of the same file through another database to tell which commit came later. Where
    // the file system keeps no such time, that of its last bytes comes close.
    futimens(fileno(file_.get()), nullptr);
    name_aside();
    // The name itself must reach the disk with the folder, or the kept file could vanish with the machine.
    const int folder = open(folder_of(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) throw FileError(path_, errno);
    const int synced = fsync(folder);
    const int error = errno;
    close(folder);
    if (synced != 0) throw FileError(path_, error);
}

void OutputFile::name_aside() {
    if (!anonymous_) return;
    // A link cannot replace a file, so the file takes its name aside first.
    const std::string descriptor = fmt::format("/proc/self/fd/{}", fileno(file_.get()));
    if (linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, aside_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        throw FileError(path_, errno);
    }
    anonymous_ = false;
}

void OutputFile::keep_turn() {
    while (flock(fileno(file_.get()), LOCK_EX) != 0 && errno == EINTR) {
    }
}

void OutputFile::publish() {
    seal();
    name_aside();
    if (std::rename(aside_.c_str(), path_.c_str()) != 0) throw FileError(path_, errno);
}

}  // namespace dezor

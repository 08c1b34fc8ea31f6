#include "platform/files/output_file.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dezor {
namespace {

constexpr std::string_view part_ending = ".part";

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

std::filesystem::path name_beside(const std::filesystem::path& path) {
    static std::atomic<int> files_begun;
    return fmt::format("{}.{}-{}{}", path.string(), getpid(), ++files_begun, part_ending);
}

/// The process that wrote a partial file beside `path`, from its name; 0 when it is not one.
pid_t writer_of(const std::string& name, const std::string& output) {
    if (!name.starts_with(output + '.') || !name.ends_with(part_ending)) return 0;
    const std::string_view number = std::string_view(name).substr(output.size() + 1);
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), writer);
    return error == std::errc() && *end == '-' ? writer : 0;
}

bool is_dead(pid_t writer) {
    return writer > 0 && kill(writer, 0) != 0 && errno == ESRCH;
}

/// A run killed on a file system that has no anonymous files left its partial file; one of a running process is
/// another console's, and stays.
void remove_partial_files_of_the_dead(const std::filesystem::path& path) {
    std::error_code unreadable;
    const std::string output = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(folder_of(path), unreadable)) {
        if (is_dead(writer_of(entry.path().filename().string(), output))) {
            std::filesystem::remove(entry.path(), unreadable);
        }
    }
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

void remove_partial_files_left_in(const std::filesystem::path& folder,
                                  const std::function<bool(const std::filesystem::path&)>& still_kept) {
    std::error_code unreadable;
    // Names alone are read: the folder may hold the database, whose files no one but its engine may open.
    for (const auto& entry : std::filesystem::directory_iterator(folder, unreadable)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(part_ending)) continue;
        const std::string_view written = std::string_view(name).substr(0, name.size() - part_ending.size());
        const std::size_t dot = written.rfind('.');
        if (dot == std::string_view::npos) continue;
        const std::string output(written.substr(0, dot));
        if (is_dead(writer_of(name, output)) && !still_kept(std::filesystem::absolute(entry.path()))) {
            std::filesystem::remove(entry.path(), unreadable);
        }
    }
}

OutputFile::OutputFile(std::filesystem::path path) : path_(std::move(path)), aside_(name_beside(path_)) {
    ensure_not_the_database(path_);
    std::error_code absent;
    const auto replaced = std::filesystem::status(path_, absent);
    if (std::filesystem::is_directory(replaced)) throw FileError(path_, EISDIR);
    if (!absent && !std::filesystem::is_regular_file(replaced)) throw FileError(path_, EINVAL);
    if (!absent && access(path_.c_str(), W_OK) != 0) throw FileError(path_, errno);

    remove_partial_files_of_the_dead(path_);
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

void OutputFile::publish() {
    seal();
    name_aside();
    if (std::rename(aside_.c_str(), path_.c_str()) != 0) throw FileError(path_, errno);
}

}  // namespace dezor

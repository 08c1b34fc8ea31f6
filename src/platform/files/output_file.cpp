#include "platform/files/output_file.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>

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

/// A run killed on a file system that has no anonymous files left its partial file; one of a running process is
/// another console's, and stays.
void remove_partial_files_of_the_dead(const std::filesystem::path& path) {
    std::error_code unreadable;
    const std::string output = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(folder_of(path), unreadable)) {
        const pid_t writer = writer_of(entry.path().filename().string(), output);
        if (writer > 0 && kill(writer, 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), unreadable);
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
    if (!anonymous_) std::filesystem::remove(aside_, already_published);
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

std::string OutputFile::contents() {
    seal();
    std::string bytes;
    std::array<char, 65536> block{};
    for (off_t at = 0;;) {
        const ssize_t read = pread(fileno(file_.get()), block.data(), block.size(), at);
        if (read < 0) throw FileError(path_, errno);
        if (read == 0) return bytes;
        bytes.append(block.data(), static_cast<std::size_t>(read));
        at += read;
    }
}

void OutputFile::publish() {
    seal();
    if (anonymous_) {
        // A link cannot replace a file, so the file has a name aside only for the moment before the rename.
        const std::string descriptor = fmt::format("/proc/self/fd/{}", fileno(file_.get()));
        if (linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, aside_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            throw FileError(path_, errno);
        }
        anonymous_ = false;
    }
    if (std::rename(aside_.c_str(), path_.c_str()) != 0) throw FileError(path_, errno);
}

}  // namespace dezor

#include "platform/files/output_file.h"

#include <atomic>
#include <cerrno>

#include <fmt/core.h>
#include <unistd.h>

namespace dezor {
namespace {

std::filesystem::path name_beside(const std::filesystem::path& path) {
    static std::atomic<int> files_begun;
    return fmt::format("{}.{}-{}.part", path.string(), getpid(), ++files_begun);
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path path) : path_(std::move(path)), aside_(name_beside(path_)) {
    std::error_code absent;
    const auto replaced = std::filesystem::status(path_, absent);
    if (std::filesystem::is_directory(replaced)) throw FileError(path_, EISDIR);
    if (!absent && !std::filesystem::is_regular_file(replaced)) throw FileError(path_, EINVAL);
    if (!absent && access(path_.c_str(), W_OK) != 0) throw FileError(path_, errno);

    file_.reset(std::fopen(aside_.c_str(), "wbxe"));
    if (!file_) throw FileError(path_, errno);
    if (!absent) std::filesystem::permissions(aside_, replaced.permissions(), absent);
}

OutputFile::~OutputFile() {
    std::error_code already_published;
    std::filesystem::remove(aside_, already_published);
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

void OutputFile::publish() {
    seal();
    if (std::rename(aside_.c_str(), path_.c_str()) != 0) throw FileError(path_, errno);
}

}  // namespace dezor

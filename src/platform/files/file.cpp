#include "platform/files/file.h"

#include <algorithm>
#include <cerrno>

#include <fmt/core.h>

#include "platform/files/system_errors.h"
#include "platform/values/text.h"

namespace dezor {

FileError::FileError(const std::filesystem::path& path, int system_code)
    : Failure(fmt::format("{}: {}", path.string(), system_error_text(system_code))),
      code(system_code),
      reason(system_error_text(system_code)) {}

FileHandle open_file(const std::filesystem::path& path, const char* mode) {
    std::error_code unreadable;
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
    const auto unfit = [&](char c) { return only_dots || c == '/' || c == '\\' || c == ':' || (c >= 0 && c < ' '); };
    std::replace_if(part.begin(), part.end(), unfit, '_');
    return part;
}

}  // namespace dezor

#include "platform/files/input_file.h"

#include <cerrno>
#include <cstdlib>

namespace dezor {

InputFile::InputFile(std::filesystem::path path) : path_(std::move(path)), file_(open_file(path_, "rbe")) {}

std::optional<std::string_view> InputFile::next_line() {
    char* bytes = line_.release();
    const ssize_t length = getdelim(&bytes, &line_capacity_, '\n', file_.get());
    line_.reset(bytes);
    if (length <= 0) return end_of_file();
    std::string_view line(bytes, static_cast<std::size_t>(length));
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::optional<std::string_view> InputFile::next_record(std::size_t size) {
    bytes_.resize(size);
    bytes_.resize(std::fread(bytes_.data(), 1, size, file_.get()));
    return bytes_.empty() ? end_of_file() : bytes_;
}

std::uintmax_t InputFile::size() const {
    std::error_code not_a_plain_file;
    const std::uintmax_t bytes = std::filesystem::file_size(path_, not_a_plain_file);
    return not_a_plain_file ? 0 : bytes;
}

std::optional<std::string_view> InputFile::end_of_file() const {
    if (std::ferror(file_.get())) throw FileError(path_, errno);
    return std::nullopt;
}

}  // namespace dezor

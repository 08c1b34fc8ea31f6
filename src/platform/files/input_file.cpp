#include "platform/files/input_file.h"

#include <cerrno>

namespace dezor {

InputFile::InputFile(std::filesystem::path path) : path_(std::move(path)), file_(open_file(path_, "rbe")) {}

std::optional<std::string_view> InputFile::next_line() {
    bytes_.clear();
    int byte = 0;
    while ((byte = getc_unlocked(file_.get())) != EOF && byte != '\n') bytes_ += static_cast<char>(byte);
    if (byte == EOF && bytes_.empty()) return end_of_file();
    if (bytes_.ends_with('\r')) bytes_.pop_back();
    return bytes_;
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

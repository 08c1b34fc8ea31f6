/*
 * Reads a file from front to back through one FILE handle, with a separate buffer for each way of
 * reading. A read that gets nothing goes through end_of_file, which returns nullopt at a true end
 * and throws after a read error. next_text_line reads ahead in blocks, so the handle's position
 * runs past the lines it has returned.
 */
#include "platform/files/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace dezor {

InputFile::InputFile(std::filesystem::path path) : path_(std::move(path)), file_(open_file(path_, "rbe")) {}

InputFile::InputFile(std::filesystem::path path, int descriptor) : path_(std::move(path)) {
    // The duplicate shares its file offset with the owner's descriptor, so the seek below moves
    // the owner's position too.
    const int own = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0) throw FileError(path_, errno);
    file_.reset(fdopen(own, "rb"));
    if (!file_) {
        const int error = errno;
        close(own);
        throw FileError(path_, error);
    }
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0) throw FileError(path_, errno);
}

std::optional<std::string_view> InputFile::next_line() {
    // getdelim may move the buffer as it grows, so ownership is given up first and the pointer
    // that comes back is taken again, even after a failed read.
    char* bytes = line_.release();
    const ssize_t length = getdelim(&bytes, &line_capacity_, '\n', file_.get());
    line_.reset(bytes);
    if (length <= 0) return end_of_file();
    std::string_view line(bytes, static_cast<std::size_t>(length));
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::optional<InputFile::TextLine> InputFile::next_text_line(std::size_t longest) {
    held_.clear();
    std::uintmax_t length = 0;
    bool begun = false;
    for (;;) {
        if (block_start_ == block_.size() && !read_block()) break;
        const std::string_view ahead = std::string_view(block_).substr(block_start_);
        // A CR ends its line at once, and an LF after it, perhaps in the next block, is dropped
        // here: "a\r\nb" gives two lines, not three.
        if (std::exchange(after_cr_, false) && ahead.front() == '\n') {
            ++block_start_;
            continue;
        }
        begun = true;
        const std::size_t end = std::min(ahead.find_first_of("\r\n"), ahead.size());
        // The inner min keeps the unsigned room left from wrapping below zero. With longest 5, a
        // line of 8 bytes gives 5 bytes of text and length 8.
        held_.append(ahead.substr(0, std::min(end, longest - std::min(longest, held_.size()))));
        length += end;
        block_start_ += end;
        if (end < ahead.size()) {
            after_cr_ = ahead[end] == '\r';
            ++block_start_;
            break;
        }
    }
    // An empty line sets begun as well, so it is not taken for the end of the file.
    if (!begun) return std::nullopt;
    return TextLine{held_, length};
}

bool InputFile::read_block() {
    constexpr std::size_t block_size = std::size_t{64} * 1024;
    block_.resize(block_size);
    block_.resize(std::fread(block_.data(), 1, block_size, file_.get()));
    block_start_ = 0;
    if (block_.empty()) end_of_file();
    return !block_.empty();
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

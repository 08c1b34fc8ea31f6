#pragma once

#include <optional>

#include "platform/files/file.h"

namespace dezor {

/// A file open for reading only, as lines or as fixed records of raw bytes. Throws FileError.
class InputFile {
public:
    explicit InputFile(std::filesystem::path path);

    /// The next line without its LF or CRLF. The view lasts until the next read.
    std::optional<std::string_view> next_line();

    /// The next `size` bytes; fewer only where the file ends inside a record.
    std::optional<std::string_view> next_record(std::size_t size);

    std::uintmax_t size() const;

private:
    std::optional<std::string_view> end_of_file() const;

    struct Freed {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    std::filesystem::path path_;
    FileHandle file_;
    std::string bytes_;
    std::unique_ptr<char, Freed> line_;  ///< grown by getdelim, which finds the end of a line a block at a time
    std::size_t line_capacity_ = 0;
};

}  // namespace dezor

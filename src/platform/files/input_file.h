#pragma once

#include <optional>

#include "platform/files/file.h"

namespace dezor {

/// A file open for reading only, as lines or as fixed records of raw bytes. Throws FileError.
class InputFile {
public:
    explicit InputFile(std::filesystem::path path);

    /// The file at `path` that `descriptor` holds open for reading, read from its start; the descriptor stays open
    /// with its owner.
    InputFile(std::filesystem::path path, int descriptor);

    /// The next line without its LF or CRLF. The view lasts until the next read.
    std::optional<std::string_view> next_line();

    /// A line of a file that another program wrote, which may end its lines in LF, CRLF or a lone CR.
    struct TextLine {
        std::string_view text;  ///< at most the `longest` bytes asked for; lasts until the next read
        std::uintmax_t length;  ///< of the whole line, which may be longer than what is held of it
    };

    /// The next line, of which no more than `longest` bytes are ever held however long it is. Not to be mixed with
    /// next_line on the same file.
    std::optional<TextLine> next_text_line(std::size_t longest);

    /// The next `size` bytes; fewer only where the file ends inside a record.
    std::optional<std::string_view> next_record(std::size_t size);

    std::uintmax_t size() const;

private:
    std::optional<std::string_view> end_of_file() const;
    bool read_block();

    struct Freed {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    std::filesystem::path path_;
    FileHandle file_;
    std::string bytes_;
    std::unique_ptr<char, Freed> line_;  ///< grown by getdelim, which finds the end of a line a block at a time
    std::size_t line_capacity_ = 0;
    std::string block_;            ///< what next_text_line has read ahead
    std::size_t block_start_ = 0;  ///< of what it has not yet handed out
    bool after_cr_ = false;        ///< an LF that comes next ends no line of its own
    std::string held_;
};

}  // namespace dezor

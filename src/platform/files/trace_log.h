#pragma once

#include <fmt/core.h>

#include "platform/files/file.h"

namespace dezor {

/// RRU: the lines in which a run tells what it skipped and why. Several processes may append to one log.
class TraceLog {
public:
    /// Throws FileError when the log cannot be opened.
    explicit TraceLog(std::filesystem::path path);
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;
    ~TraceLog() { flush(); }

    /// Never throws, so that a failure can always be traced; lost lines show in ensure_written().
    void write(std::string_view line);

    template <class... Values>
    void operator()(fmt::format_string<Values...> format, Values&&... values) {
        const std::size_t start = waiting_.size();
        fmt::vformat_to(std::back_inserter(waiting_), format, fmt::make_format_args(values...));
        end_line(start);
    }

    void flush();

    /// Throws FileError when a line was lost since the last call.
    void ensure_written();

    void clear();
    std::uintmax_t size();
    const std::filesystem::path& path() const { return path_; }

private:
    /// Ends the line that begins at `start` of what waits to be written, cut to the width of the log.
    void end_line(std::size_t start);

    std::filesystem::path path_;
    FileHandle file_;
    std::string waiting_;
    int write_error_ = 0;
};

}  // namespace dezor

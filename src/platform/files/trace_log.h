#pragma once

#include <fmt/compile.h>
#include <fmt/core.h>

#include "platform/files/file.h"

namespace dezor {

template <class Format>
concept CompiledFormat = fmt::detail::is_compiled_string<Format>::value;

/// RRU: the lines in which a run tells what it skipped and why. Several processes may append to one log.
class TraceLog {
public:
    /// Throws FileError when the log cannot be opened.
    explicit TraceLog(std::filesystem::path path);
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;
    ~TraceLog();

    /// Never throws, so that a failure can always be traced; lost lines show in ensure_written().
    void write(std::string_view line);

    template <class... Values>
    void operator()(fmt::format_string<Values...> format, Values&&... values) {
        const std::size_t start = waiting_.size();
        fmt::vformat_to(std::back_inserter(waiting_), format, fmt::make_format_args(values...));
        end_line(start);
    }

    /// The same line from a format given as FMT_COMPILE("..."), which is worked out when the program is built: for the
    /// lines that a run writes for each source row.
    template <CompiledFormat Format, class... Values>
    void operator()(const Format& format, const Values&... values) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), format, values...);
        write({line.data(), line.size()});
    }

    void flush();

    /// Throws FileError when a line was lost since the last call.
    void ensure_written();

    /// Empties the log, unless another process holds lines in it that are still to be read: then the next ones follow
    /// them. Whether it was emptied. The log stays held until release().
    bool clear();

    /// Says that this process's lines have been shown, so that another run may empty the log. The next line holds it
    /// again.
    void release();
    std::uintmax_t size();
    const std::filesystem::path& path() const { return path_; }

private:
    /// Ends the line that begins at `start` of what waits to be written, with its control characters made visible and
    /// cut to the width of the log.
    void end_line(std::size_t start);

    std::filesystem::path path_;
    FileHandle file_;
    std::string waiting_;
    int write_error_ = 0;
    bool holding_ = false;  ///< a shared hold on the log, while this process's lines in it are still to be read
};

}  // namespace dezor

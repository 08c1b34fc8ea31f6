#include "platform/files/trace_log.h"

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/values/text.h"

namespace dezor {
namespace {

constexpr std::size_t line_width = 1500;
constexpr std::size_t bytes_written_at_once = 65'536;

/// The log is written under its own name only: a link put in its place would lead its lines, and its emptying, into
/// a file of whoever put it there.
FileHandle open_log(const std::filesystem::path& path) {
    ensure_not_the_database(path);
    // Open to read as well: a network share holds the log shared only for a descriptor that may read it, and without
    // that hold another process would empty lines still to be read. A log this user may only write is written.
    constexpr int flags = O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int descriptor = open(path.c_str(), O_RDWR | flags, 0666);
    if (descriptor < 0 && errno == EACCES) descriptor = open(path.c_str(), O_WRONLY | flags, 0666);
    if (descriptor < 0 && errno == ELOOP)
        throw FileError(path, ELOOP, "es un enlace, y el registro no se escribe a traves de el");
    if (descriptor < 0) throw FileError(path, errno);
    FileHandle file(fdopen(descriptor, "a"));
    if (!file) {
        close(descriptor);
        throw FileError(path, errno);
    }
    // One write for each batch of whole lines keeps those of two processes apart.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    return file;
}

}  // namespace

TraceLog::TraceLog(std::filesystem::path path) : path_(std::move(path)), file_(open_log(path_)) {
    keep_for_the_trace(path_);
}

TraceLog::~TraceLog() {
    flush();
    release_for_the_trace(path_);
}

void TraceLog::write(std::string_view line) {
    const std::size_t start = waiting_.size();
    waiting_ += line;
    end_line(start);
}

void TraceLog::end_line(std::size_t start) {
    // A line holds one line, whatever a code or a file name read from outside contains, and the log can be read on a
    // terminal without harm.
    if (has_control_characters(std::string_view(waiting_).substr(start))) {
        const std::string shown = visible(std::string_view(waiting_).substr(start));
        waiting_.replace(start, std::string::npos, shown);
    }
    if (waiting_.size() - start > line_width) {
        const std::string_view line(waiting_.data() + start, waiting_.size() - start);
        waiting_.resize(start + characters(line, 0, line_width).size());
    }
    waiting_ += '\n';
    if (waiting_.size() >= bytes_written_at_once) flush();
}

void TraceLog::flush() {
    if (waiting_.empty()) return;
    // Lines are written only under a shared hold, which tells another process that they are still to be read.
    if (!holding_) holding_ = flock(fileno(file_.get()), LOCK_SH) == 0;
    if (std::fwrite(waiting_.data(), 1, waiting_.size(), file_.get()) != waiting_.size()) write_error_ = errno;
    waiting_.clear();
}

void TraceLog::ensure_written() {
    flush();
    if (write_error_ != 0) throw FileError(path_, std::exchange(write_error_, 0));
}

bool TraceLog::clear() {
    waiting_.clear();
    ensure_not_the_database(path_);
    // The user may have deleted the file while it was on show. Where it cannot be opened, the lines go on as before.
    std::optional<FileHandle> reopened;
    try {
        reopened.emplace(open_log(path_));
    } catch (const FileError&) {
        return false;
    }
    release();
    file_ = std::move(*reopened);
    // Another process that holds the log, a window or a command, has lines in it that are still to be read: they stay,
    // and this run's follow them. A file system that holds nothing is emptied as before. Taking the hold over is not
    // atomic and a refused one leaves none, so the shared hold is taken again whatever the answer.
    const int descriptor = fileno(file_.get());
    const bool alone = flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    const bool emptied = alone && ftruncate(descriptor, 0) == 0;
    holding_ = flock(descriptor, LOCK_SH) == 0;
    return emptied;
}

void TraceLog::release() {
    flush();
    if (std::exchange(holding_, false)) flock(fileno(file_.get()), LOCK_UN);
}

std::uintmax_t TraceLog::size() {
    flush();
    std::error_code missing;
    const std::uintmax_t bytes = std::filesystem::file_size(path_, missing);
    return missing ? 0 : bytes;
}

}  // namespace dezor

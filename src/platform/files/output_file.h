#pragma once

#include <functional>

#include "platform/files/file.h"

namespace dezor {

/// A file written aside, with no name until keep_aside() or publish() where the file system allows: whatever is at its
/// path stays untouched unless publish() is reached, and a process killed before then leaves at most its name aside,
/// which the next command puts in place or removes. Throws FileError.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void write(std::string_view bytes);

    /// Ends the line in CRLF, as the programs that read these files expect.
    void write_line(std::string_view bytes);

    /// Brings every byte to the disk, so that a full disk shows while the action can still be undone.
    void seal();

    /// Brings every byte to the disk under the name beside the path, where a killed process leaves it for the next
    /// command to put in place; from then on the file keeps that name until publish() or its end.
    void keep_aside();

    /// The file is no longer removed when it ends, since its action may have committed: the next command decides.
    void leave_aside() { left_aside_ = true; }

    void publish();

    const std::filesystem::path& path() const { return path_; }
    /// The name the file has beside its path between the moment it gets one and publish().
    const std::filesystem::path& aside() const { return aside_; }

private:
    void name_aside();

    std::filesystem::path path_;
    std::filesystem::path aside_;
    FileHandle file_;
    bool anonymous_ = false;
    bool left_aside_ = false;
};

/// Removes what processes that died while writing left in `folder` beside the files they wrote, unless `still_kept`
/// says it waits to be put in place.
void remove_partial_files_left_in(const std::filesystem::path& folder,
                                  const std::function<bool(const std::filesystem::path&)>& still_kept);

}  // namespace dezor

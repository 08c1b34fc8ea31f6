#pragma once

#include "platform/files/file.h"

namespace dezor {

/// A file written aside, with no name until publish() where the file system allows: whatever is at its path stays
/// untouched unless publish() is reached, and a killed process leaves no partial file. Throws FileError.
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

    /// Every byte written so far, read back from the disk.
    std::string contents();

    void publish();

    const std::filesystem::path& path() const { return path_; }
    /// The name the file has beside its path between the moment it gets one and publish().
    const std::filesystem::path& aside() const { return aside_; }

private:
    std::filesystem::path path_;
    std::filesystem::path aside_;
    FileHandle file_;
    bool anonymous_ = false;
};

}  // namespace dezor

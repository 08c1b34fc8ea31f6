#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// The trace log over one process: emptied, headed, and shown afterwards if the process had anything to say.
/// Unattended it is only added to.
class TraceSession {
public:
    explicit TraceSession(Suite& suite);

    /// The title, the user and the version.
    void write_header(std::string_view title);

    /// The same without the version.
    void write_short_header(std::string_view title);

    /// For a run that writes no header: what it says is measured from what the log holds now.
    void start_without_header();

    void show();

private:
    Suite& suite_;
    std::uintmax_t size_of_header_ = 0;
    bool emptied_ = false;  ///< at the start, which held no lines of another process then
};

}  // namespace dezor

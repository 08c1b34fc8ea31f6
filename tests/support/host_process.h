#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace dezor {

/// The real `dezor` program, started in the working folder.
class HostProcess {
public:
    struct Ending {
        int status;  ///< negative: the signal that ended it
        std::string out;
        std::string err;
    };

    explicit HostProcess(std::vector<std::string> arguments);

    Ending wait() const;
    pid_t pid() const { return pid_; }

private:
    std::string output_;
    pid_t pid_ = 0;
};

inline HostProcess::Ending run_host(std::vector<std::string> arguments) {
    return HostProcess(std::move(arguments)).wait();
}

}  // namespace dezor

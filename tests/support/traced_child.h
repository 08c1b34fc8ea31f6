#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include <sys/types.h>

namespace dezor {

/// A process that does `work` under strace, which tampers with its system calls as `expression` says
/// ("inject=rename:signal=KILL" kills it at its first rename; expressions apart by a blank all apply). It starts once
/// strace holds it. With `path`, only the calls on that file count.
class TracedChild {
public:
    TracedChild(const std::string& expression, const std::function<void()>& work, const std::string& path = "");

    /// Waits until the process stands at the entry of one of `calls` (system call numbers), which a delay in
    /// `expression` holds it at; a fixed pause before a rival starts is too short on a loaded machine.
    void wait_until_at(std::initializer_list<long> calls) const;

    /// How it ended: its exit status, or the negative of the signal that ended it.
    int wait() const;

private:
    bool is_traced() const;

    pid_t child_ = 0;
    pid_t tracer_ = 0;
};

}  // namespace dezor

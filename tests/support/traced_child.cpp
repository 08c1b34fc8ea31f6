/*
 * Forks a child that waits on a pipe, attaches strace to it, and releases it once the kernel
 * reports a tracer, so no call of the work escapes the tampering. Callers may then watch for the
 * child to reach a call, and finally collect how it ended.
 */
#include "support/traced_child.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scratch.h"

namespace dezor {

TracedChild::TracedChild(const std::string& expression, const std::function<void()>& work, const std::string& path) {
    int go[2];
    EXPECT_EQ(pipe(go), 0);
    child_ = fork();
    if (child_ == 0) {
        // With its own copy of the write end closed, the child reads end of file and skips the
        // work if the parent dies first.
        close(go[1]);
        // strace will be a sibling, not an ancestor, and a kernel that restricts ptrace would
        // refuse it without this leave.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
        char started = 0;
        if (read(go[0], &started, 1) == 1) work();
        // Leaves without running the destructors and exit handlers copied from the parent.
        _exit(0);
    }
    close(go[0]);

    std::vector<std::string> arguments{"strace", "-qq", "-f", "-o", "/dev/null"};
    for (std::size_t from = 0; from <= expression.size();) {
        // The end of the text stands in for a missing blank: "ab cd" gives "ab", then "cd", and
        // from becomes 6, past the size of 5.
        const std::size_t blank = std::min(expression.find(' ', from), expression.size());
        arguments.insert(arguments.end(), {"-e", expression.substr(from, blank - from)});
        from = blank + 1;
    }
    arguments.insert(arguments.end(), {"-p", std::to_string(child_)});
    if (!path.empty()) arguments.insert(arguments.end(), {"-P", path});
    std::vector<char*> argv;
    // These pointers reach into the strings of arguments, which must not change from here on.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawnp(&tracer_, "strace", nullptr, nullptr, argv.data(), environ), 0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!is_traced() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(is_traced()) << "strace did not take hold of the process";
    // Sent even after a failed expectation, so that the child does not wait forever.
    EXPECT_EQ(write(go[1], "!", 1), 1);
    close(go[1]);
}

void TracedChild::wait_until_at(std::initializer_list<long> calls) const {
    // Looks at each thread, since any of them may make the call; a process already gone yields no
    // tasks.
    const auto standing_at_one = [&] {
        const std::filesystem::path tasks = fmt::format("/proc/{}/task", child_);
        std::error_code gone;
        for (const auto& task : std::filesystem::directory_iterator(tasks, gone)) {
            // The call's number while the task is held in it; "running" otherwise.
            const std::string call = contents_of(task.path() / "syscall");
            long number = -1;
            if (std::sscanf(call.c_str(), "%ld", &number) == 1 && std::ranges::find(calls, number) != calls.end()) {
                return true;
            }
        }
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!standing_at_one() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(standing_at_one()) << "the process never came to the call it is held at";
}

int TracedChild::wait() const {
    int status = 0;
    waitpid(child_, &status, 0);
    waitpid(tracer_, nullptr, 0);
    // An exit with 3 gives 3, a death by SIGKILL gives -9.
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

bool TracedChild::is_traced() const {
    const std::string status = contents_of(fmt::format("/proc/{}/status", child_));
    const auto at = status.find("TracerPid:");
    // Skips the 10 characters of the label; a tracer of 0 means none.
    return at != std::string::npos && std::stoi(status.substr(at + 10)) != 0;
}

}  // namespace dezor

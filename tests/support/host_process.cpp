/*
 * Starts the built program as a child process with its output sent to files, then turns its end
 * into a status and the text of those files.
 */
#include "support/host_process.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scratch.h"

namespace dezor {

HostProcess::HostProcess(std::vector<std::string> arguments) {
    // Numbers the processes of this test run, so that each has output files of its own.
    static int started = 0;
    output_ = fmt::format("host-{}", ++started);

    std::string program = build_folder() / "bin/dezor";
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (output_ + ".out").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (output_ + ".err").c_str(), O_WRONLY | O_CREAT, 0600);
    // The failure comes back as the result, not through errno.
    const int error = posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::runtime_error("cannot start " + program);
}

HostProcess::Ending HostProcess::wait() const {
    int status = 0;
    waitpid(pid_, &status, 0);
    // An exit code is never negative, so a signal cannot be mistaken for one: SIGKILL reads as -9.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), contents_of(output_ + ".out"),
            contents_of(output_ + ".err")};
}

}  // namespace dezor

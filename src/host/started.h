#pragma once

// What the launcher hands the host: the process's command line, and the database addresses that it took out of the
// command line and the environment before it loaded anything else.

extern "C" {

struct DezorStarted {
    int argc;
    char** argv;                 ///< the process's own arguments, which every user can read, with each address blanked
    char** given;                ///< copies of them, as they were given
    char* variable;              ///< DEZOR_DB's value in the process's environment, blanked; null when there is none
    const char* variable_given;  ///< a copy of it
};

/// Runs the command line and returns the program's exit status.
int dezor_host_main(const DezorStarted* started);
}

#include <cstring>

namespace dezor {

/// The address in the argument at `at`, after "--db" or in "--db=", or null. Moves `at` past an address that follows.
inline char* address_in(char** argv, int argc, int& at) {
    if (std::strcmp(argv[at], "--db") == 0) return at + 1 < argc ? argv[++at] : nullptr;
    return std::strncmp(argv[at], "--db=", 5) == 0 ? argv[at] + 5 : nullptr;
}

}  // namespace dezor

// The program `dezor`. Every user can read a process's arguments, and its owner its environment, for as long as it
// runs; a database address may hold a password. Loading the host's libraries takes most of the program's start-up,
// so this program, which needs only the C library, first copies each address aside and blanks it where it is read,
// and only then loads the host, which puts the address back without its password.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

#include "host/started.h"

namespace {

/// Copies the arguments and DEZOR_DB aside, then blanks each address. False, and nothing blanked, without memory.
bool take_addresses_aside(DezorStarted& started, char** environment) {
    const int argc = started.argc;
    auto** given = static_cast<char**>(std::calloc(static_cast<std::size_t>(argc) + 1, sizeof(char*)));
    for (int at = 0; given && at < argc; ++at) {
        if (!(given[at] = strdup(started.argv[at]))) return false;
    }
    for (char** entry = environment; entry && *entry; ++entry) {
        if (std::strncmp(*entry, "DEZOR_DB=", 9) == 0) started.variable = *entry + 9;
    }
    started.variable_given = started.variable ? strdup(started.variable) : nullptr;
    if (!given || (started.variable && !started.variable_given)) return false;

    started.given = given;
    for (int at = 1; at < argc; ++at) {
        if (char* address = dezor::address_in(started.argv, argc, at)) std::memset(address, 0, std::strlen(address));
    }
    if (started.variable) std::memset(started.variable, 0, std::strlen(started.variable));
    return true;
}

}  // namespace

int main(int argc, char** argv, char** environment) {
    DezorStarted started{argc, argv, nullptr, nullptr, nullptr};
    if (!take_addresses_aside(started, environment)) started = {argc, argv, nullptr, nullptr, nullptr};

    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    char* folder_end = length > 0 ? std::strrchr(path, '/') : nullptr;
    constexpr const char host[] = "/../lib/libdezor_host.so";
    if (!folder_end || static_cast<std::size_t>(folder_end - path) + sizeof host > sizeof path) {
        std::fputs("dezor: the program cannot find its own folder\n", stderr);
        return 3;
    }
    std::memcpy(folder_end, host, sizeof host);
    void* library = dlopen(path, RTLD_NOW);
    const auto run =
        library ? reinterpret_cast<decltype(&dezor_host_main)>(dlsym(library, "dezor_host_main")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "dezor: %s\n", dlerror());
        return 3;
    }
    return run(&started);
}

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

/// What the arguments and DEZOR_DB held, copied aside; freed once the host is done with them.
struct Copies {
    Copies() = default;
    Copies(const Copies&) = delete;
    Copies& operator=(const Copies&) = delete;
    ~Copies() {
        for (int at = 0; arguments && at < count; ++at) std::free(arguments[at]);
        std::free(arguments);
        std::free(variable);
    }

    char** arguments = nullptr;
    int count = 0;
    char* variable = nullptr;
};

/// Copies the arguments and DEZOR_DB aside, then blanks each address. False, and nothing blanked, without memory.
bool take_addresses_aside(DezorStarted& started, char** environment, Copies& copies) {
    const int argc = started.argc;
    copies.arguments = static_cast<char**>(std::calloc(static_cast<std::size_t>(argc) + 1, sizeof(char*)));
    if (!copies.arguments) return false;
    for (; copies.count < argc; ++copies.count) {
        if (!(copies.arguments[copies.count] = strdup(started.argv[copies.count]))) return false;
    }
    char* variable = nullptr;
    for (char** entry = environment; entry && *entry; ++entry) {
        if (std::strncmp(*entry, "DEZOR_DB=", 9) == 0) variable = *entry + 9;
    }
    if (variable && !(copies.variable = strdup(variable))) return false;

    started.given = copies.arguments;
    started.variable = variable;
    started.variable_given = copies.variable;
    for (int at = 1; at < argc; ++at) {
        if (char* address = dezor::address_in(started.argv, argc, at)) std::memset(address, 0, std::strlen(address));
    }
    if (variable) std::memset(variable, 0, std::strlen(variable));
    return true;
}

/// The host's entry, from the library beside the program.
decltype(&dezor_host_main) load_host() {
#ifdef DEZOR_HOST_LINKED
    return &dezor_host_main;
#else
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    char* folder_end = length > 0 ? std::strrchr(path, '/') : nullptr;
    constexpr const char host[] = "/../lib/libdezor_host.so";
    if (!folder_end || static_cast<std::size_t>(folder_end - path) + sizeof host > sizeof path) {
        std::fputs("dezor: the program cannot find its own folder\n", stderr);
        return nullptr;
    }
    std::memcpy(folder_end, host, sizeof host);
    void* library = dlopen(path, RTLD_NOW);
    const auto run =
        library ? reinterpret_cast<decltype(&dezor_host_main)>(dlsym(library, "dezor_host_main")) : nullptr;
    if (!run) std::fprintf(stderr, "dezor: %s\n", dlerror());
    return run;
#endif
}

}  // namespace

int main(int argc, char** argv, char** environment) {
    DezorStarted started{argc, argv, nullptr, nullptr, nullptr};
    Copies copies;
    take_addresses_aside(started, environment, copies);
    const auto run = load_host();
    return run ? run(&started) : 3;
}

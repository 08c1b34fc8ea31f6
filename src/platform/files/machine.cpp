/*
 * Answers with the name set by stand_for_machine while one is set, and otherwise asks the system
 * on each call; a mutex guards the set name.
 */
#include "platform/files/machine.h"

#include <array>
#include <climits>
#include <mutex>

#include <unistd.h>

namespace dezor {
namespace {

struct StoodFor {
    std::mutex mutex;
    std::string name;
};

StoodFor& stood_for() {
    static StoodFor machine;
    return machine;
}

}  // namespace

std::string this_machine() {
    {
        StoodFor& machine = stood_for();
        const std::lock_guard lock(machine.mutex);
        if (!machine.name.empty()) return machine.name;
    }
    std::array<char, HOST_NAME_MAX + 1> name{};
    // The last byte is held back and stays zero, so the name is terminated even if it is cut.
    gethostname(name.data(), name.size() - 1);
    return name.data();
}

void stand_for_machine(std::string name) {
    StoodFor& machine = stood_for();
    const std::lock_guard lock(machine.mutex);
    machine.name = std::move(name);
}

}  // namespace dezor

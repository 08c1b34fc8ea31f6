#pragma once

#include <string>

namespace dezor {

/// The host name of the workstation that runs the process: the folders that a path names are that machine's.
std::string this_machine();

/// Makes the process stand for the workstation `name` from now on, as a test does for a second machine that shares a
/// folder; empty gives the host name back.
void stand_for_machine(std::string name);

}  // namespace dezor

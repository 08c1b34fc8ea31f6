#pragma once

#include "host/options.h"
#include "platform/suite/suite.h"

namespace dezor {

/// A command that was not begun, because what it was given cannot be used: a missing database or one that is not
/// DEZOR's, one that an earlier version made, a trace log that cannot be opened. Nothing was changed; it exits as
/// refused, where a failure inside an action exits as failed and rolled back.
struct Refused : Failure {
    using Failure::Failure;
};

/// What `make` gives, or Refused for why it could not.
template <class Make>
auto needed(Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const Refused&) {
        throw;
    } catch (const Failure& failure) {
        throw Refused(failure.what());
    }
}

// Each throws Refused for what it cannot even begin with, and Failure for an action that failed.

Outcome init_command(const Options& options);
Outcome open_command(const Options& options);
Outcome generate_command(const Options& options);
Outcome vacations_command(const Options& options);

}  // namespace dezor

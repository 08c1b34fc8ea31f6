#pragma once

#include <stdexcept>

namespace dezor {

/// Something an action cannot go on from. It is reported once and the whole action is rolled back.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One source row cannot be valued or stored. Run::unless_bad_data skips that row; uncaught, it is a Failure.
struct BadData : Failure {
    using Failure::Failure;
};

/// The user stopped the action. It is rolled back, and there is nothing to report.
struct Cancelled : std::exception {};

}  // namespace dezor

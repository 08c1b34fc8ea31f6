#pragma once

#include "frame/run/run.h"

namespace dezor {

/// The body of an exported procedure: `procedure` is given this thread's Suite and may return its Outcome. No
/// exception gets past it.
template <class Procedure>
void exported(const Procedure& procedure) noexcept {
    Suite* suite = CurrentSuite::get();
    if (!suite) {
        std::fputs("DEZOR: the host has given this thread no database\n", stderr);
        return;
    }
    suite->outcome = suite->reporting_failure([&] { return procedure(*suite); });
    suite->trace.flush();
}

inline void exported_generator(const Generator& generator) noexcept {
    exported([&](Suite& suite) { return launch_directly(suite, generator); });
}

/// For a procedure that first asks the user, and then launches its generator through `launch`.
inline void exported_launcher(Outcome (&start)(Suite&, const Launch&),
                              Outcome (&launch)(Suite&, const Generator&) = launch_directly) noexcept {
    exported([&](Suite& suite) {
        return start(suite, [&](const Generator& generator) { return launch(suite, generator); });
    });
}

/// An options window opened without the console, which checks as the console does that the shipment is new and is
/// the generator's own (`own`, among the system parameters).
inline void exported_options_window(Outcome (&start)(Suite&, const Launch&), Text<2> Vsy::*own) noexcept {
    exported([&](Suite& suite) {
        return start(suite, [&](const Generator& generator) { return launch_unless_generated(suite, generator, own); });
    });
}

/// A text parameter, for which a caller may pass null.
inline std::string_view given(const char* text) {
    return text ? text : "";
}

}  // namespace dezor

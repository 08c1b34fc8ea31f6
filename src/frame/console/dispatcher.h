#pragma once

#include "frame/run/run.h"
#include "frame/run/trace_session.h"

namespace dezor {

/// What the console was opened with.
struct ConsoleOptions {
    Text<3> inces{};                     ///< unattended severance: payment kind, what to pay, payment form
    bool validates_clock_dates = false;  ///< which of the two attendance generators runs
};

/// Heads the trace log and launches the generator of GLO:ENVIO, if it has one.
void dispatch(Suite& suite, const ConsoleOptions& options, TraceSession& trace, const Launch& launch);

/// The name under which the viewer lists the settings of GLO:ENVIO's generator; empty when it has none.
std::string_view viewer_name(Suite& suite, const ConsoleOptions& options);

}  // namespace dezor

#pragma once

#include "frame/run/debug.h"
#include "frame/run/trace_session.h"

namespace dezor {

/// Passes the vacations of the run key's payroll and period to payroll, which is done by marking their rows: no
/// novelty is written. Creating one starts the trace log.
class VacationRun {
public:
    static constexpr std::string_view procedure = "Dezor:GenNominaVAC";

    enum class State {
        nothing_to_pay,
        pending,  ///< some payable vacation has no mark
        marked,
    };

    VacationRun(Suite& suite, std::string_view tipo_proceso);

    /// Whether the run key is filled in; a trace line says so when it is not.
    bool has_run_key();

    /// Blanks the payroll or the period of the run key where it does not exist.
    State state();

    /// Refused when nothing is payable.
    Outcome mark();
    Outcome take_back();

    /// Takes the marks back in mode "2", and marks in any other.
    Outcome run_unattended();

    void show_trace() { trace_.show(); }

private:
    Suite& suite_;
    std::string tipo_proceso_;
    Debug debug_;
    TraceSession trace_;
};

}  // namespace dezor

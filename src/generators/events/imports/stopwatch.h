#pragma once

#include "frame/run/run.h"

namespace dezor::imports {

/// The trace lines that tell how long each step of an import takes. The clock is not read while they are off.
class Stopwatch {
public:
    Stopwatch(Glo& glo, const Debug& timing);

    /// Both write the label, with the row's number in place of a "{}", and the clock times.
    void before(std::string_view label, Whole number = 0);
    void after(std::string_view label, Whole number = 0);

    void separate() const { timing_("          "); }
    void finish(Whole rows);

private:
    void show_elapsed();

    Glo& glo_;
    Debug timing_;
    Time step_start_;
};

}  // namespace dezor::imports

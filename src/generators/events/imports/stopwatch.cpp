/*
 * Times an import at two levels: each step between `before` and `after`, and the whole run since
 * construction. The run's times are kept in the shared `Glo`, so the constructor and `finish` read
 * the clock even with timing off.
 */
#include "generators/events/imports/stopwatch.h"

namespace dezor::imports {

Stopwatch::Stopwatch(Glo& glo, const Debug& timing) : glo_(glo), timing_(timing) {
    glo_.hraini = Time::now();
    timing_(" -----------Inicia Debug por Time Glo:HraIni {}", iso(glo_.hraini));
}

void Stopwatch::before(std::string_view label, Whole number) {
    if (!timing_) return;
    step_start_ = Time::now();
    timing_("{} LOC:HINI {}", fmt::format(fmt::runtime(label), number), iso(step_start_));
}

void Stopwatch::after(std::string_view label, Whole number) {
    // Needs a preceding `before` for its start time. `show_elapsed` goes first because it sets the
    // end time used below.
    if (!timing_) return;
    show_elapsed();
    timing_("{} LOC:HINI {} LOC:HFNL {} LOC:HTTL {}", fmt::format(fmt::runtime(label), number), iso(step_start_),
            iso(glo_.hrafnl), iso(Time::from_number(glo_.hrafnl - step_start_)));
}

void Stopwatch::finish(Whole rows) {
    show_elapsed();
    timing_(" AL FINAL NoRegImp# {} Glo:HraTtl {}", rows, iso(glo_.hrattl));
}

void Stopwatch::show_elapsed() {
    glo_.hrafnl = Time::now();
    glo_.hrattl = Time::from_number(glo_.hrafnl - glo_.hraini);
}

}  // namespace dezor::imports

#pragma once

#include "generators/events/imports/options.h"
#include "platform/dictionary/imports.h"

namespace dezor::imports {

/// An imported row that passed the checks.
struct AcceptedRow {
    const Exv& exv;
    const Emp& emp;  ///< blank when there is none, which some concepts allow
    Whole number;    ///< its place among the rows processed
    bool marks_interface;
};

/// Hours of an imported row that go to one concept.
struct Share {
    Text<4> concepto;
    double horas;
};

/// The hours that the row's concept gives up to another, if it does.
std::optional<Share> distribuir(Run& run, const Exv& exv, const Debug& debug);

/// Writes one novelty, with its absence and its interface marks. Only hours are shared: each novelty of a row carries
/// the row's whole value. False when its amounts or dates cannot be stored.
bool write_novelty(Run& run, const Options& options, const AcceptedRow& row, const Share& share);

}  // namespace dezor::imports

#pragma once

#include "generators/events/imports/options.h"
#include "platform/dictionary/imports.h"

namespace dezor::imports {

/// Runs of one payroll can reach the same pending rows, whatever their periods. Waits until no other is consuming.
void wait_for_other_consumers(Run& run, const Options& options);

/// Whether the row is this run's to pay. Where rows are not consumed, every run pays all that it selects.
bool may_consume(Run& run, const Options& options, const Exv& exv, const Emp& emp);

void mark_consumed(Run& run, const Options& options, const Exv& exv);

}  // namespace dezor::imports

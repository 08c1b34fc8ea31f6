#pragma once

#include "frame/run/run_key.h"
#include "platform/dictionary/novelties.h"

namespace dezor {

void reset_totals(Glo& glo);

void add_to_totals(Glo& glo, const Nvn& nvn);

/// Writes the run's TEV row from the totals, in place of one left from before.
void book_totals(Suite& suite, const RunKey& key);

}  // namespace dezor

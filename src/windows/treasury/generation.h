#pragma once

#include "windows/treasury/batch.h"

namespace dezor::treasury {

/// Sends to treasury what the module in GLO:MODULO owes in this batch, and shows the trace log if it has anything to
/// say. Refused when there was nothing to send.
Outcome generate(Suite& suite, const Batch& batch);

}  // namespace dezor::treasury

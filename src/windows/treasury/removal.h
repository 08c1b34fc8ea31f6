#pragma once

#include "windows/treasury/batch.h"

namespace dezor::treasury {

/// Takes back the batch's commitments on which nothing has been paid, with their lines and treasury movements, and
/// frees their source rows to be sent again.
Outcome remove_unpaid(Suite& suite, const Batch& batch);

}  // namespace dezor::treasury

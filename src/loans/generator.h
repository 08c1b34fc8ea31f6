#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Loans: pays out those still to be disbursed and, as GLO:TP_NV says, charges commitments and instalments.
void ogen_tnp(Run& run);

}  // namespace dezor

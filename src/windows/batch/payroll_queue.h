#pragma once

#include "frame/run/run_key.h"

// GLO:QCN, the payroll runs that a batch will generate. It stays in key order and holds no run twice.

namespace dezor {

/// The run key of an entry, for one shipment kind.
RunKey run_of(const Qcn& entry, const Text<2>& envio);

/// Adds the run key's payroll and period, whether or not they exist. False when the queue has them already.
bool queue_period(Suite& suite);

/// Replaces the queue by the first open period of each payroll of GLO:TIPO_NOM that the user may see.
void queue_open_periods(Suite& suite);

}  // namespace dezor

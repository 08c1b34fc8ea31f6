#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// Adds one payroll and period to GLO:QCN. Its response is always cancelled: the queue tells what happened.
Outcome dezor_slcnominas(Suite& suite);

/// Fills GLO:QCN with the first open period of every payroll of one type.
Outcome dezor_gencpr(Suite& suite);

/// Generates the marked shipment kinds for each of the selected payroll runs.
Outcome dezor_genenviosnom(Suite& suite);

}  // namespace dezor

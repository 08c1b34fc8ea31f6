#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// Asks for the policy and the concept of a generation by criteria, and leaves them in GLO:POL_NV and GLO:CONCEPTO.
Outcome ztgen_nom2202(Suite& suite);

/// Prepares the import of a flat file into "INE", "APE" or "EXV". When the response is completed, GLO:INPUT names a
/// file of the run key's payroll and period, of which the table holds no rows.
Outcome dezor_criterios_imp(Suite& suite, std::string_view table);

}  // namespace dezor

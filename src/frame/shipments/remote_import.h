#pragma once

#include "platform/suite/suite.h"

namespace dezor {

inline constexpr std::string_view import_procedure = "Ztgen:ImpNVN";

/// Sets GLO:NVZ to the installation's usual path.
void propose_import_path(Suite& suite);

struct ImportChoice {
    Text<2> target{};         ///< the shipment kind that the rows receive
    bool one_source = false;  ///< takes only the records that were exported as GLO:ENVIO
};

struct ImportResult {
    Outcome outcome;
    bool file_was_read = false;  ///< to its end, even if none of its records was of the run
};

/// Loads the records of the globals' payroll and period from the exchange file GLO:NVZ, and books their totals.
ImportResult import_shipment(Suite& suite, const ImportChoice& choice);

}  // namespace dezor

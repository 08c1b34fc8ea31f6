#pragma once

#include "platform/suite/suite.h"

namespace dezor {

inline constexpr std::string_view export_procedure = "Ztgen:ExpNVN";

/// Sets GLO:NVZ to the installation's usual path.
void propose_export_path(Suite& suite);

enum class EarlierRecords { kept, deleted };

/// Adds the novelties of the run key in the globals to the exchange file GLO:NVZ. A failure leaves the file as it was.
Outcome exportar_nvz(Suite& suite, EarlierRecords earlier);

}  // namespace dezor

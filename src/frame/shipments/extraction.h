#pragma once

#include "platform/suite/suite.h"

namespace dezor {

inline constexpr std::string_view extraction_procedure = "Ztgen:ExtraENV";

/// Warns that the shipment kind in the ENV buffer is typed in by people, so that nothing can generate it again. Whether
/// it warned.
bool aviso_manual(Suite& suite);

/// Undoes the shipment of the run key in the globals, after checking that there is one.
Outcome extraer_envio(Suite& suite);

}  // namespace dezor

#pragma once

#include "frame/run/run.h"

namespace dezor {

/// Pays the severance and interest that are due. GLO:TIPOPAGOCES and GLO:PAGARCES say which; of `option` only the
/// third character counts: under "F" a fund pays, and the novelties are listed in the trace log instead of stored.
void ogen_ces(Run& run, const Text<3>& option);

}  // namespace dezor

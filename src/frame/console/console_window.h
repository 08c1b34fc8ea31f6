#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// The generation console, for the shipment kind GLO:ENVIO. Under the unattended launcher it generates at once, with
/// those severance and loan options, and opens no window.
Outcome ztgen_winnovedades(Suite& suite, const Text<3>& inces = {}, const Text<1>& inpre = {});

/// The form on which the sources that are generated as GLO:ENVIO are given their shipment kinds.
Outcome ztgen_enviomodulo(Suite& suite);

/// The viewer of a procedure's settings.
Outcome dezor_ver_vsv(Suite& suite, std::string_view procedure);

}  // namespace dezor

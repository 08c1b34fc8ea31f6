#pragma once

#include "platform/suite/suite.h"

// The windows on a shipment that exists. Each starts from the run key in the globals.

namespace dezor {

inline constexpr std::string_view nobody_must_be_recording = "Verifique que no se esten Grabando Novedades ";
inline constexpr std::string_view shipment_tip = "Envío Genrado por el Módulo";

Outcome ztgen_extraenv(Suite& suite);  ///< extraction
Outcome ztgen_expnvn(Suite& suite);    ///< export to the exchange file
Outcome ztgen_impnvn(Suite& suite);    ///< import from it
Outcome nom_slcnvn(Suite& suite);      ///< the list of its novelties
Outcome nom_rptnvn(Suite& suite);      ///< their report

}  // namespace dezor

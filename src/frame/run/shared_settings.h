/*
 * Defines three settings once, as inline constants, so that the sources that include them share
 * one key, description and last value.
 */
#pragma once

#include "platform/payroll/settings.h"

// The settings that procedures of more than one area read.

namespace dezor {

inline const Setting records_absences{"Ogen_Imp Ztgen:ExtraENV", "Kvex:MnjGrbApe", "Maneja Grabacion de Ausencias",
                                      Setting::alphanumeric, "N"};
inline const Setting consumption_mode{"Ogen_Imp Ztgen:ExtraENV", "DEzor:EXVactuliza",
                                      "Manejar la Actualizacion Automatica Por tipo Periodo", Setting::alphanumeric,
                                      "N"};
// The description gives one format per database; the last value is the one it gives for Mssql.
inline const Setting date_format{"Ogen_Ptlq Ogen_TNca_Val Ogen_Tnhe", "Sys:FormatFecha",
                                 "Formato Fecha Mssql=@D12 Oracle=@D10", Setting::alphanumeric, "@D12"};

}  // namespace dezor

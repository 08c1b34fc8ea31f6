#pragma once

#include "platform/database/table.h"

// Severance: a month's pay for each year of service, which earns interest until it is paid.

namespace dezor {

// clang-format off

/// Severance and its interest, by employee and date.
#define CES_COLUMNS(X) \
    X(empleado,     Text<20>) \
    X(fecha,        Date) \
    X(vlr_cesantia, double)   /* severance earned */ \
    X(vlr_interes,  double)   /* interest on it */ \
    X(vlr_ces_pago, double)   /* severance to pay now */ \
    X(vlr_int_pago, double)   /* interest to pay now */ \
    X(estado,       Text<1>)  /* "2": due for payment */ \
    X(tipo,         Text<1>)  /* "P" partial payment, "C" annual consolidation */ \
    X(idtercero,    Text<20>) /* the fund that receives a partial payment */ \
    X(cnsfct,       Text<40>) /* the treasury commitment that pays it */
DEZOR_TABLE(Ces, CES_COLUMNS, .key = "EMPLEADO, FECHA", .indexes = {"CNSFCT"});

/// Severance parameters: one row of concepts. PAR is for partial payments, NVO for the new regime.
#define PCE_COLUMNS(X) \
    X(cnspce,        Whole) \
    X(cpto_ces,      Text<4>) \
    X(cpto_int,      Text<4>) \
    X(cpto_ces_par,  Text<4>) \
    X(cpto_int_par,  Text<4>) \
    X(cpto_cesnvo,   Text<4>) \
    X(cpto_intnvo,   Text<4>) \
    X(cptocesparnvo, Text<4>) \
    X(cptointparnvo, Text<4>)
DEZOR_TABLE(Pce, PCE_COLUMNS, .key = "CNSPCE", .numbered = true);

/// The severance funds that employees have chosen.
#define FEM_COLUMNS(X) \
    X(cnsfem,   Whole) \
    X(empleado, Text<20>) \
    X(fondo,    Text<2>)
DEZOR_TABLE(Fem, FEM_COLUMNS, .key = "CNSFEM", .numbered = true, .indexes = {"EMPLEADO"});

// clang-format on

}  // namespace dezor

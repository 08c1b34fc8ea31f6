#pragma once

#include "platform/dictionary/codes.h"

namespace dezor {

// clang-format off

/// Contracts for a number of hours.
#define ECNC_COLUMNS(X) \
    X(cnsecnc,         Whole) \
    X(empleado,        Text<20>) \
    X(f_vcmt_contr,    Date)     /* expiry */ \
    X(nrocontrato,     Text<13>) /* contract number */ \
    X(org,             Organisation) \
    X(valor,           double)   /* stands in for the salary when TIPO_VALOR is "P" */ \
    X(hrs_contratadas, double)   /* hours contracted */ \
    X(horasxliq,       double)   /* hours to pay in each run */ \
    X(hrs_liquidadas,  double)   /* hours paid so far */ \
    X(agrupacion,      Text<4>)  /* the concepts that share the hours */ \
    X(tipo_valor,      Text<1>) \
    X(pagahoras,       Text<1>)  /* "1": paid by hours */
DEZOR_TABLE(Ecnc, ECNC_COLUMNS, .key = "CNSECNC", .numbered = true, .indexes = {"PAGAHORAS, EMPLEADO, F_VCMT_CONTR"});

// clang-format on

}  // namespace dezor

#pragma once

#include "platform/dictionary/codes.h"

namespace dezor {

// clang-format off

/// Wage seizures ordered by a court.
#define EBE_COLUMNS(X) \
    X(cnsebe,    Whole) \
    X(empleado,  Text<20>) \
    X(n_embargo, Text<4>) /* the seizure's name in trace lines */ \
    X(concepto,  Text<4>) \
    X(f_ini,     Date)    /* from when it applies */ \
    X(valor,     double)  /* an amount or a percentage, by FORMA_D */ \
    X(forma_d,   Text<1>) /* "D" or "V" an amount; anything else a percentage of the salary */ \
    X(sld_mxm,   double)  /* total to deduct; 0 for no limit */ \
    X(pag_acm,   double)  /* deducted so far */ \
    X(estado,    Text<1>) /* "A": active */ \
    X(agreement, Agreement)
DEZOR_TABLE(Ebe, EBE_COLUMNS, .key = "CNSEBE", .numbered = true, .indexes = {"EMPLEADO, F_INI"});

// clang-format on

}  // namespace dezor

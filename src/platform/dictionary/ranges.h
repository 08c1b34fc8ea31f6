#pragma once

#include "platform/database/table.h"

// Tables that give figures by the range in which a number falls.

namespace dezor {

// clang-format off

/// The ranges. Each reader has its own use for the figures and the texts.
#define TIM_COLUMNS(X) \
    X(cnstim,       Whole) \
    X(tabla,        Text<20>) /* table code */ \
    X(limite_inf,   double)   /* lowest number of the range */ \
    X(limite_sup,   double)   /* highest */ \
    X(var_imp_01,   double)   /* figures, in hundredths */ \
    X(var_imp_02,   double) \
    X(var_imp_03,   double) \
    X(campo_imp_01, Text<20>) /* texts */ \
    X(campo_imp_02, Text<20>) \
    X(campo_imp_03, Text<20>)
DEZOR_TABLE(Tim, TIM_COLUMNS, .key = "CNSTIM", .numbered = true, .order = "TABLA, LIMITE_INF",
            .indexes = {"TABLA, LIMITE_INF"});

// clang-format on

}  // namespace dezor

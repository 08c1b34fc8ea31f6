#pragma once

#include "platform/dictionary/codes.h"

namespace dezor {

// clang-format off

/// Subsidies: an amount granted to an employee and paid in instalments.
#define AXE_COLUMNS(X) \
    X(n_auxilio,     Text<12>) /* subsidy number */ \
    X(empleado,      Text<20>) \
    X(auxilio,       Text<10>) /* subsidy type */ \
    X(f_ini,         Date) \
    X(f_fin,         Date) \
    X(monto,         double)   /* total granted */ \
    X(cuota,         double)   /* instalment of each run */ \
    X(acumulado,     double)   /* paid so far */ \
    X(cnsfct,        Text<40>) /* its treasury commitment */ \
    X(idtercero,     Text<20>) /* whom treasury pays */ \
    X(estadoaxe,     Text<20>) /* "Aprobado", "Aprobada" or blank: approved */ \
    X(formapago,     Text<1>)  /* "N" or blank: through payroll; anything else through treasury */ \
    X(org,           Organisation) \
    X(porc_auxiilio, double)   /* above 0: the instalment is this percentage of the salary */
DEZOR_TABLE(Axe, AXE_COLUMNS, .key = "N_AUXILIO", .indexes = {"EMPLEADO, AUXILIO", "CNSFCT"});

/// Subsidy types.
#define AXT_COLUMNS(X) \
    X(auxilio,     Text<10>) \
    X(descripcion, Text<60>) \
    X(cond_per,    Whole) /* the period conditioner, 1 to 10, under which it is paid; 0 for every period */ \
    X(concepto,    Text<4>)
DEZOR_TABLE(Axt, AXT_COLUMNS, .key = "AUXILIO");

// clang-format on

}  // namespace dezor

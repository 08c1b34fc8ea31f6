#pragma once

#include "platform/database/table.h"

// What earlier payrolls have left behind, from which averages are taken.

namespace dezor {

// clang-format off

/// What payroll has paid, by concept and date.
#define ACU_COLUMNS(X) \
    X(cnsacu,    Whole) \
    X(empleado,  Text<20>) \
    X(tipo_nom,  Text<4>) \
    X(clase_nom, Text<4>) \
    X(concepto,  Text<4>) \
    X(fecha,     Date) \
    X(horas,     double) \
    X(valor,     double)
DEZOR_TABLE(Acu, ACU_COLUMNS, .key = "CNSACU", .numbered = true, .indexes = {"FECHA"});

/// The contribution bases reported to social security.
#define AMA_COLUMNS(X) \
    X(cnsama,      Whole) \
    X(docto_ident, Text<20>) /* the contributor's identity document */ \
    X(servicio,    Text<2>)  /* health, pension or work risks */ \
    X(fecha,       Date) \
    X(ibc,         double)   /* the pay on which contributions were made */ \
    X(horas,       double)   /* the hours it covers */
// A base or its hours below nothing is no report that social security takes: it can only be another program's fault.
DEZOR_TABLE(Ama, AMA_COLUMNS, .key = "CNSAMA", .numbered = true, .indexes = {"FECHA"}, .never_negative = "IBC, HORAS");

// clang-format on

}  // namespace dezor

#pragma once

#include "platform/database/table.h"

// What an installation configures.

namespace dezor {

// clang-format off

/// Process variables.
#define VSV_COLUMNS(X) \
    X(idvariable,  Text<50>) \
    X(relacion,    Text<2>) \
    X(argumento,   Text<20>) \
    X(descripcion, Text<254>) \
    X(tp_variable, Text<12>)  /* "Alfanumerica" or "Numerica" */ \
    X(dato,        Text<254>) /* the value */ \
    X(dato_df,     Text<254>) /* the default */ \
    X(proceso,     Text<254>) /* the procedures that read it */
DEZOR_TABLE(Vsv, VSV_COLUMNS, .key = "IDVARIABLE, RELACION, ARGUMENTO");

/// Per-concept variables.
#define CVR_COLUMNS(X) \
    X(concepto, Text<4>) \
    X(variable, Text<50>) \
    X(valor,    Text<254>)
DEZOR_TABLE(Cvr, CVR_COLUMNS, .key = "CONCEPTO, VARIABLE");

/// The legal figures of each year.
#define ESSO_COLUMNS(X) \
    X(ano,   Text<4>) \
    X(tabla, Text<20>) /* "SALARIOS": the minimum salary */ \
    X(valor, double)
DEZOR_TABLE(Esso, ESSO_COLUMNS, .key = "ANO, TABLA");

/// Policies and import interfaces.
#define PLT_COLUMNS(X) \
    X(politica,    Text<8>) \
    X(descripcion, Text<60>) \
    X(tipoplt,     Text<20>) /* its kind; "Tabla Generica" for the policies of a generation by criteria */ \
    X(interfaz,    Text<60>) /* "%KVC%": the import also fills that table */
DEZOR_TABLE(Plt, PLT_COLUMNS, .key = "POLITICA");

/// The last document number that each module has used.
#define CNS_COLUMNS(X) \
    X(modulo,      Text<20>) \
    X(consecutivo, Whole)
DEZOR_TABLE(Cns, CNS_COLUMNS, .key = "MODULO", .never_negative = "CONSECUTIVO");

// clang-format on

}  // namespace dezor

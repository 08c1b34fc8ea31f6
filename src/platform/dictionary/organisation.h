#pragma once

#include "platform/database/table.h"

// The valid organisational codes. An "index" is one kind of code, such as "Ccosto", "Depto" or "Nivel".

namespace dezor {

// clang-format off

/// Indices.
#define DTR_COLUMNS(X) \
    X(indice,      Text<20>) \
    X(descripcion, Text<60>) \
    X(ind_cia,     Whole) /* not 0: each company has its own codes, in DTX; 0: all share those of DTS */
DEZOR_TABLE(Dtr, DTR_COLUMNS, .key = "INDICE");

/// Codes that all companies share.
#define DTS_COLUMNS(X) \
    X(indice,      Text<20>) \
    X(codigo,      Text<20>) \
    X(descripcion, Text<60>) \
    X(codigo_eqv,  Text<20>) /* equivalent code; a level's is its department */
DEZOR_TABLE(Dts, DTS_COLUMNS, .key = "INDICE, CODIGO");

/// Codes of one company.
#define DTX_COLUMNS(X) \
    X(indice,      Text<20>) \
    X(codigo,      Text<20>) \
    X(compania,    Text<20>) \
    X(descripcion, Text<60>) \
    X(codigo_eqv,  Text<20>)
DEZOR_TABLE(Dtx, DTX_COLUMNS, .key = "INDICE, CODIGO, COMPANIA");

/// The indices that a company uses.
#define TRC_COLUMNS(X) \
    X(compania,     Text<20>) \
    X(indice,       Text<20>) \
    X(indjerarquia, Text<1>) /* "1": its codes determine those of other indices */
DEZOR_TABLE(Trc, TRC_COLUMNS, .key = "COMPANIA, INDICE");

/// The hierarchy: the codes that a parent code brings with it.
#define DTUP_COLUMNS(X) \
    X(compania,   Text<20>) \
    X(indicepapa, Text<20>) /* the parent */ \
    X(codigopapa, Text<20>) \
    X(indice,     Text<20>) /* the child */ \
    X(codigo,     Text<20>)
DEZOR_TABLE(Dtup, DTUP_COLUMNS, .key = "COMPANIA, INDICEPAPA, CODIGOPAPA, INDICE, CODIGO");

/// Agreements.
#define CNV_COLUMNS(X) \
    X(convenio,    Text<20>) \
    X(descripcion, Text<60>)
DEZOR_TABLE(Cnv, CNV_COLUMNS, .key = "CONVENIO");

// clang-format on

}  // namespace dezor

#pragma once

#include "platform/database/table.h"

// Groups of columns that many tables carry, and that travel from one row to another in one assignment.

namespace dezor {

// clang-format off

/// Where in the company an employee's pay is booked.
#define ORGANISATION_COLUMNS(X) \
    X(dpto,         Text<20>) /* department */ \
    X(ccosto,       Text<20>) /* cost centre */ \
    X(oficio,       Text<20>) /* job */ \
    X(area,         Text<20>) \
    X(grupo,        Text<20>) /* group */ \
    X(subgrupo,     Text<20>) /* subgroup */ \
    X(ubicacion,    Text<20>) /* location */ \
    X(nivel,        Text<20>) /* level */ \
    X(seccion,      Text<20>) /* section */ \
    X(suc_cia,      Text<20>) /* branch */ \
    X(proyecto,     Text<20>) /* project */ \
    X(division,     Text<20>) \
    X(subdivision,  Text<20>) \
    X(clase_emp,    Text<20>) /* employee class */ \
    X(rel_laboral,  Text<20>) /* labour relation */ \
    X(rel_sindical, Text<20>) /* union relation */ \
    X(producto,     Text<20>) /* product */ \
    X(tp_contr,     Text<4>)  /* contract type */ \
    X(cdg_ccf,      Text<4>)  /* family-compensation fund */
DEZOR_COLUMNS(Organisation, ORGANISATION_COLUMNS);

/// The agreement with a client or sponsor to which an item is charged.
#define AGREEMENT_COLUMNS(X) \
    X(convenio,    Text<20>) /* agreement code */ \
    X(cptconvenio, Text<30>) /* the agreement's own name for the concept */ \
    X(cnsempz,     Whole)    /* agreement consecutive */
DEZOR_COLUMNS(Agreement, AGREEMENT_COLUMNS);

// clang-format on

}  // namespace dezor

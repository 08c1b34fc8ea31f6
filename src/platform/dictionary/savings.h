#pragma once

#include "platform/dictionary/codes.h"

namespace dezor {

// clang-format off

/// Employees' savings plans.
#define AHE_COLUMNS(X) \
    X(cnsahe,      Whole) \
    X(empleado,    Text<20>) \
    X(cpto,        Text<4>)  /* concept of the instalment */ \
    X(tipo_ahorro, Text<4>)  /* savings type */ \
    X(n_ahorro,    Text<12>) /* plan number */ \
    X(f_inicio,    Date)     /* start, from which interest runs */ \
    X(tipo_cuota,  Text<1>)  /* how VR_CUOTA is read: "%", "D" days, "H" matched, "X" fixed, else special */ \
    X(vr_cuota,    double) \
    X(acumulado,   double)   /* saved so far */ \
    X(estado,      Text<1>)  /* "A" active, "D" to be refunded, "S" suspended */ \
    X(cpto_asoc,   Text<4>)  /* associated concept of a special instalment */ \
    X(tasa,        double)   /* yearly interest, percent */ \
    X(agreement,   Agreement)
DEZOR_TABLE(Ahe, AHE_COLUMNS, .key = "CNSAHE", .numbered = true, .indexes = {"EMPLEADO, CPTO, N_AHORRO"});

/// Savings types.
#define CHE_COLUMNS(X) \
    X(tipo_ahorro, Text<4>) \
    X(descripcion, Text<60>) \
    X(cpto_dev,    Text<4>) /* concept of the refund */ \
    X(cpto_int,    Text<4>) /* concept of the interest */
DEZOR_TABLE(Che, CHE_COLUMNS, .key = "TIPO_AHORRO");

/// Associations: a standing amount that an employee receives or contributes under a concept.
#define ASE_COLUMNS(X) \
    X(empleado,   Text<20>) \
    X(asociacion, Text<4>) \
    X(concepto,   Text<4>) \
    X(vr_fijo,    double) /* the amount */ \
    X(cond_per,   Whole)  /* period conditioner; 0 when it applies in every period */
DEZOR_TABLE(Ase, ASE_COLUMNS, .key = "EMPLEADO, ASOCIACION, CONCEPTO");

// clang-format on

}  // namespace dezor

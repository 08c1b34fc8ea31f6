#pragma once

#include "platform/database/table.h"

// Employees who cover another post for a time, and what each post pays.

namespace dezor {

// clang-format off

/// Replacements.
#define REE_COLUMNS(X) \
    X(cnsree,   Whole) \
    X(empleado, Text<20>) /* who covers the post */ \
    X(f_ini,    Date) \
    X(oficio_r, Text<20>) /* the office covered; "9999" is no office in particular */ \
    X(f_fin,    Date) \
    X(sal_mes,  double)   /* the post's salary, as last worked out */ \
    X(estado,   Text<2>)  /* blank nothing paid yet, "1" being paid, from "2" on finished */
DEZOR_TABLE(Ree, REE_COLUMNS, .key = "CNSREE", .numbered = true, .order = "EMPLEADO, F_INI",
            .indexes = {"EMPLEADO, F_INI"});

/// Pay items typed in for a replacement.
#define NRE_COLUMNS(X) \
    X(cnsnre,   Whole) \
    X(empleado, Text<20>) \
    X(fecha_n,  Date) \
    X(cpt1,     Text<4>) /* concept */ \
    X(hrs1,     double)  /* hours */ \
    X(vlr1,     double)  /* value; 0 to have the hours valued */
DEZOR_TABLE(Nre, NRE_COLUMNS, .key = "CNSNRE", .numbered = true, .indexes = {"EMPLEADO"});

/// Replacement parameters: one row.
#define NRT_COLUMNS(X) \
    X(cnsnrt,  Whole) \
    X(apl_fst, Text<1>) /* "A": holidays are paid */ \
    X(apl_dmn, Text<1>) /* "A": rest days are paid */
DEZOR_TABLE(Nrt, NRT_COLUMNS, .key = "CNSNRT", .numbered = true);

/// Office salaries. An office may have several, each for the employees with some organisational code.
#define OSA_COLUMNS(X) \
    X(cnsosa,       Whole) \
    X(oficio,       Text<20>) \
    X(indiceosa,    Text<20>) /* which code; "Multiple" for a set of conditions; anything else for everyone */ \
    X(datoindice,   Text<20>) /* its value, or the key of the set */ \
    X(sal_mes,      double) \
    X(ind_planilla, Whole)    /* 1: it has a template of components */ \
    X(cnsempbp,     Whole)    /* that template */
DEZOR_TABLE(Osa, OSA_COLUMNS, .key = "CNSOSA", .numbered = true, .indexes = {"OFICIO"});

/// Sets of conditions of an office salary.
#define OFSE_COLUMNS(X) \
    X(cnsofse,     Text<20>) \
    X(descripcion, Text<60>)
DEZOR_TABLE(Ofse, OFSE_COLUMNS, .key = "CNSOFSE");

/// The conditions of a set.
#define OFSED_COLUMNS(X) \
    X(cnsofsed,   Whole) \
    X(cnsofse,    Text<20>) \
    X(indice,     Text<20>) /* which organisational code */ \
    X(datoindice, Text<20>) /* the value it must have */
DEZOR_TABLE(Ofsed, OFSED_COLUMNS, .key = "CNSOFSED", .numbered = true, .indexes = {"CNSOFSE"});

/// The components of a salary template.
#define EMPCP_COLUMNS(X) \
    X(cnsempcp, Whole) \
    X(cnsempbp, Whole) \
    X(concepto, Text<4>) \
    X(valor,    double)
DEZOR_TABLE(Empcp, EMPCP_COLUMNS, .key = "CNSEMPCP", .numbered = true, .indexes = {"CNSEMPBP"});

// clang-format on

}  // namespace dezor

#pragma once

#include "platform/dictionary/codes.h"

// Affiliations to health, pension and occupational-risk services, and what is reported to their administrators.

namespace dezor {

// clang-format off

/// An employee's affiliation to one service. A settlement run closes those of every employee it retires, so each page
/// is filled only half, as the employees' are.
#define ESE_COLUMNS(X) \
    X(empleado,       Text<20>) \
    X(servicio,       Text<2>) \
    X(docto_ident,    Text<20>) /* identity document */ \
    X(emp_ss,         Text<6>)  /* administrator */ \
    X(sucursal,       Text<20>) /* its branch */ \
    X(centro_trabajo, Text<20>) /* work centre, for occupational risk */ \
    X(base,           double)   /* contribution base */ \
    X(estado,         Text<1>)  /* "R": closed by retirement */ \
    X(codigo_aux,     Whole) \
    X(meses_pend,     Text<4>)  /* months still to report after a retirement; blank for none */
DEZOR_TABLE(Ese, ESE_COLUMNS, .key = "EMPLEADO, SERVICIO", .indexes = {"DOCTO_IDENT, SERVICIO"}, .page_fill = 50);

/// Social-security administrators.
#define ESS_COLUMNS(X) \
    X(emp_ss,   Text<6>) \
    X(tope_ibc, double) /* highest contribution base; 0 for no cap */
DEZOR_TABLE(Ess, ESS_COLUMNS, .key = "EMP_SS");

/// Social-security parameters: the codes under which events are reported.
#define PSS_COLUMNS(X) \
    X(cnspss,      Whole) \
    X(nov_retiro,  Text<3>) /* the month of a retirement */ \
    X(nov_mes,     Text<3>) /* the months after it */ \
    X(cod_nov_gen, Text<3>) /* general illness */ \
    X(cod_nov_m,   Text<3>) /* maternity */ \
    X(cod_nov_r1,  Text<3>) /* occupational risk */ \
    X(cod_nov_r2,  Text<3>)
DEZOR_TABLE(Pss, PSS_COLUMNS, .key = "CNSPSS", .numbered = true);

/// The contribution calendar.
#define CAT_COLUMNS(X) \
    X(cnscat, Whole) \
    X(ano,    Text<4>) \
    X(mes,    Text<2>) \
    X(f_ini,  Date) \
    X(f_fin,  Date) \
    X(tipo,   Text<3>) /* retirements are reported in the periods of type "I" */
DEZOR_TABLE(Cat, CAT_COLUMNS, .key = "CNSCAT", .numbered = true);

/// Social-security novelties: one month of one affiliation.
#define NVS_COLUMNS(X) \
    X(cnsnvs,         Whole) \
    X(ano,            Text<4>) \
    X(mes,            Text<2>) \
    X(emp_ss,         Text<6>) \
    X(sucursal,       Text<20>) \
    X(servicio,       Text<2>) \
    X(novedad,        Text<3>) /* a code of PSS */ \
    X(fecha,          Date)    /* the retirement, or the month's closing day */ \
    X(dias,           Whole)   /* days reported */ \
    X(ibc,            double)  /* contribution base */ \
    X(ibc_ant,        double)  /* that of the row before */ \
    X(centro_trabajo, Text<20>) \
    X(tipo_nom,       Text<4>) \
    X(clase_nom,      Text<4>) \
    X(org,            Organisation) \
    X(usuario,        Text<30>) \
    X(tipo_cotizante, Text<20>) \
    X(codigo_aux,     Whole) \
    X(docto_ident,    Text<20>) \
    X(cnscat,         Whole)   /* the calendar period of the retirement */ \
    X(tipo_cat,       Text<3>)
DEZOR_TABLE(Nvs, NVS_COLUMNS, .key = "CNSNVS", .numbered = true);

// clang-format on

}  // namespace dezor

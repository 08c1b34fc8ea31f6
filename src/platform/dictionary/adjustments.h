#pragma once

#include "platform/dictionary/codes.h"

// What one period leaves for a later one to pay.

namespace dezor {

// clang-format off

/// Adjustments of what an earlier period paid.
#define AJE_COLUMNS(X) \
    X(cnsaje,      Whole) \
    X(n_ajuste,    Text<12>)  /* adjustment number */ \
    X(empleado,    Text<20>) \
    X(concepto,    Text<4>) \
    X(ano,         Text<4>)   /* the corrected period */ \
    X(mes,         Text<2>) \
    X(periodo,     Text<2>) \
    X(horas,       double) \
    X(valor,       double) \
    X(cpto_contra, Text<4>)   /* concept of the counterpart, if it has one */ \
    X(ind_contra,  Text<1>)   /* "S": the counterpart is an operation "2" */ \
    X(ano_act,     Text<4>)   /* the period that pays it */ \
    X(mes_act,     Text<2>) \
    X(periodo_act, Text<2>) \
    X(estado,      Text<1>)   /* blank: pending */ \
    X(agreement,   Agreement)
DEZOR_TABLE(Aje, AJE_COLUMNS, .key = "CNSAJE", .numbered = true,
            .indexes = {"ANO_ACT, MES_ACT, PERIODO_ACT, CONCEPTO"});

/// Pending novelties: prepared earlier, and paid once their date has come.
#define NVP_COLUMNS(X) \
    X(cnsnvp,     Whole) \
    X(tipo_nom,   Text<4>) \
    X(clase_nom,  Text<4>) \
    X(numero,     Text<12>) \
    X(ano,        Text<4>) \
    X(mes,        Text<2>) \
    X(periodo,    Text<2>) \
    X(empleado,   Text<20>) \
    X(concepto,   Text<4>) \
    X(cantidad,   double)       /* 99: held back by a savings plan */ \
    X(horas,      double) \
    X(valor,      double) \
    X(f_p_liq,    Date)         /* from when it is paid */ \
    X(referencia, Text<20>) \
    X(estado,     Text<1>)      /* "X": never to be paid */ \
    X(org,        Organisation) \
    X(origen,     Text<18>)     /* the savings run that held it back: payroll, period and shipment */
DEZOR_TABLE(Nvp, NVP_COLUMNS, .key = "CNSNVP", .numbered = true,
            .indexes = {"TIPO_NOM, CLASE_NOM, CONCEPTO, NUMERO"});

// clang-format on

}  // namespace dezor

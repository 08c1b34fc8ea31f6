#pragma once

#include "platform/dictionary/codes.h"

// The templates on which overtime is typed in.

namespace dezor {

// clang-format off

/// The summary template: one concept a row.
#define PUE_COLUMNS(X) \
    X(cnspue,    Whole) \
    X(tipo_nom,  Text<4>) \
    X(clase_nom, Text<4>) \
    X(ano,       Text<4>) \
    X(mes,       Text<2>) \
    X(periodo,   Text<2>) \
    X(empleado,  Text<20>) \
    X(concepto,  Text<4>) \
    X(horas,     double) \
    X(valor,     double) \
    X(ccosto,    Text<20>)
DEZOR_TABLE(Pue, PUE_COLUMNS, .key = "CNSPUE", .numbered = true,
            .indexes = {"TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO"});

/// The daily template: nine columns of hours for one day.
#define PDE_COLUMNS(X) \
    X(cnspde,    Whole) \
    X(tipo_nom,  Text<4>) \
    X(clase_nom, Text<4>) \
    X(ano,       Text<4>) \
    X(mes,       Text<2>) \
    X(periodo,   Text<2>) \
    X(empleado,  Text<20>) \
    X(plantilla, Text<2>)      /* its layout in PLD */ \
    X(fecha,     Date) \
    X(horas_1,   double) \
    X(horas_2,   double) \
    X(horas_3,   double) \
    X(horas_4,   double) \
    X(horas_5,   double) \
    X(horas_6,   double) \
    X(horas_7,   double) \
    X(horas_8,   double) \
    X(horas_9,   double) \
    X(salario,   double)       /* for a month */ \
    X(org,       Organisation)
DEZOR_TABLE(Pde, PDE_COLUMNS, .key = "CNSPDE", .numbered = true,
            .indexes = {"TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO"});

/// Layouts of the daily template: the concept of each column.
#define PLD_COLUMNS(X) \
    X(plantilla, Text<2>) \
    X(cpto_1,    Text<4>) \
    X(cpto_2,    Text<4>) \
    X(cpto_3,    Text<4>) \
    X(cpto_4,    Text<4>) \
    X(cpto_5,    Text<4>) \
    X(cpto_6,    Text<4>) \
    X(cpto_7,    Text<4>) \
    X(cpto_8,    Text<4>) \
    X(cpto_9,    Text<4>)
DEZOR_TABLE(Pld, PLD_COLUMNS, .key = "PLANTILLA");

/// The template by concept: twelve concepts a row, each with its hours and value.
#define PHE_COLUMNS(X) \
    X(cnsphe,    Whole) \
    X(tipo_nom,  Text<4>) \
    X(clase_nom, Text<4>) \
    X(ano,       Text<4>) \
    X(mes,       Text<2>) \
    X(periodo,   Text<2>) \
    X(empleado,  Text<20>) \
    X(cpto_1,    Text<4>) \
    X(horas_1,   double) \
    X(valor_1,   double) \
    X(cpto_2,    Text<4>) \
    X(horas_2,   double) \
    X(valor_2,   double) \
    X(cpto_3,    Text<4>) \
    X(horas_3,   double) \
    X(valor_3,   double) \
    X(cpto_4,    Text<4>) \
    X(horas_4,   double) \
    X(valor_4,   double) \
    X(cpto_5,    Text<4>) \
    X(horas_5,   double) \
    X(valor_5,   double) \
    X(cpto_6,    Text<4>) \
    X(horas_6,   double) \
    X(valor_6,   double) \
    X(cpto_7,    Text<4>) \
    X(horas_7,   double) \
    X(valor_7,   double) \
    X(cpto_8,    Text<4>) \
    X(horas_8,   double) \
    X(valor_8,   double) \
    X(cpto_9,    Text<4>) \
    X(horas_9,   double) \
    X(valor_9,   double) \
    X(cpto_10,   Text<4>) \
    X(horas_10,  double) \
    X(valor_10,  double) \
    X(cpto_11,   Text<4>) \
    X(horas_11,  double) \
    X(valor_11,  double) \
    X(cpto_12,   Text<4>) \
    X(horas_12,  double) \
    X(valor_12,  double)
DEZOR_TABLE(Phe, PHE_COLUMNS, .key = "CNSPHE", .numbered = true,
            .indexes = {"TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO"});

// clang-format on

}  // namespace dezor

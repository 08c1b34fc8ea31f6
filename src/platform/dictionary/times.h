#pragma once

#include "platform/dictionary/codes.h"

// The time that people have worked.

namespace dezor {

// clang-format off

/// Time lines: an employee's hours of one day on one concept.
#define PTLQ_COLUMNS(X) \
    X(cnsptlq,    Whole) \
    X(tipo_nom,   Text<4>) \
    X(clase_nom,  Text<4>) \
    X(ano,        Text<4>) \
    X(mes,        Text<2>) \
    X(periodo,    Text<2>) \
    X(empleado,   Text<20>) \
    X(concepto,   Text<4>) \
    X(f_novedad,  DateTime)     /* the day worked */ \
    X(horas,      double) \
    X(horas_aut,  double)       /* the hours authorised for pay */ \
    X(valor,      double) \
    X(autorizado, Whole)        /* 1: authorised */ \
    X(turno,      Text<4>) \
    X(horario,    Text<4>) \
    X(clase_dia,  Text<2>)      /* day class */ \
    X(manual,     Text<1>)      /* "2": only the basic subjects are paid */ \
    X(org,        Organisation)
DEZOR_TABLE(Ptlq, PTLQ_COLUMNS, .key = "CNSPTLQ", .numbered = true,
            .indexes = {"ANO, MES, PERIODO, EMPLEADO, CONCEPTO, F_NOVEDAD", "EMPLEADO"});

/// Programmed days, with the moments of entry and exit.
#define PTUD_COLUMNS(X) \
    X(cnsptud,      Whole) \
    X(empleado,     Text<20>) \
    X(estado,       Text<1>)      /* "1": to be paid */ \
    X(fch_prg,      Date)         /* the programmed day */ \
    X(hora_entrada, DateTime) \
    X(hora_salida,  DateTime) \
    X(manual,       Text<1>)      /* as in PTLQ */ \
    X(turno,        Text<4>) \
    X(horario,      Text<4>) \
    X(org,          Organisation)
DEZOR_TABLE(Ptud, PTUD_COLUMNS, .key = "CNSPTUD", .numbered = true, .indexes = {"EMPLEADO, FCH_PRG"});

/// Shift novelties: the shift and schedule that an employee works in a period.
#define NTU_COLUMNS(X) \
    X(cnsntu,   Whole) \
    X(empleado, Text<20>) \
    X(ano,      Text<4>) \
    X(mes,      Text<2>) \
    X(periodo,  Text<2>) \
    X(cns,      Whole)    /* order among the employee's rows */ \
    X(ccosto,   Text<20>) \
    X(turno,    Text<4>) \
    X(horario,  Text<4>) \
    X(oficio,   Text<20>) \
    X(fecha,    Date) \
    X(concepto, Text<4>) \
    X(horas,    double) \
    X(valor,    double)
DEZOR_TABLE(Ntu, NTU_COLUMNS, .key = "CNSNTU", .numbered = true, .indexes = {"ANO, MES, PERIODO, EMPLEADO, CNS"});

/// The concepts that pay the columns of the clock file. Only the first row counts.
#define CAS_COLUMNS(X) \
    X(cnscas,    Whole) \
    X(cpto_desc, Text<4>) /* rest time */ \
    X(rec_01,    Text<4>) /* the six hour columns */ \
    X(rec_02,    Text<4>) \
    X(rec_03,    Text<4>) \
    X(rec_04,    Text<4>) \
    X(rec_05,    Text<4>) \
    X(rec_06,    Text<4>) \
    X(ext_01,    Text<4>) /* six more, for which the file has no column */ \
    X(ext_02,    Text<4>) \
    X(ext_03,    Text<4>) \
    X(ext_04,    Text<4>) \
    X(ext_05,    Text<4>) \
    X(ext_06,    Text<4>) \
    X(cpto_reta, Text<4>) /* lateness */
DEZOR_TABLE(Cas, CAS_COLUMNS, .key = "CNSCAS", .numbered = true);

// clang-format on

}  // namespace dezor

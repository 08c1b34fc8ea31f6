#pragma once

#include "platform/database/table.h"

// The day classes of dates, and the shifts and schedules that people work.

namespace dezor {

// clang-format off

/// The calendar: the dates that are not ordinary days, for each calendar class.
#define DNH_COLUMNS(X) \
    X(clase,    Text<4>) \
    X(fecha,    Date) \
    X(tipdia,   Text<2>) /* day class */ \
    X(ind_fest, Text<1>) /* "S": a public holiday */
DEZOR_TABLE(Dnh, DNH_COLUMNS, .key = "CLASE, FECHA");

/// The calendar of shift work, for each payroll class.
#define DNT_COLUMNS(X) \
    X(clase,     Text<4>) \
    X(f_nohabil, Date) \
    X(clase_dia, Text<2>) /* day class */
DEZOR_TABLE(Dnt, DNT_COLUMNS, .key = "CLASE, F_NOHABIL");

/// Time-control parameters: one row.
#define PCT_COLUMNS(X) \
    X(cnspct,  Whole) \
    X(cld_tur, Text<1>) /* "S": shifts follow the calendar DNT, otherwise DNH */
DEZOR_TABLE(Pct, PCT_COLUMNS, .key = "CNSPCT", .numbered = true);

/// Shifts.
#define TUR_COLUMNS(X) \
    X(turno,       Text<4>) \
    X(descripcion, Text<30>)
DEZOR_TABLE(Tur, TUR_COLUMNS, .key = "TURNO");

/// Schedules.
#define HOR_COLUMNS(X) \
    X(horario,     Text<4>) \
    X(descripcion, Text<30>)
DEZOR_TABLE(Hor, HOR_COLUMNS, .key = "HORARIO");

/// What a schedule pays on a class of day.
#define HCP_COLUMNS(X) \
    X(cnshcp,        Whole) \
    X(horario,       Text<4>) \
    X(clase_dia,     Text<2>) \
    X(concepto,      Text<4>) \
    X(horas,         double) \
    X(hor_vlr,       Text<1>)  /* "V": HORAS holds money */ \
    X(h_ini,         Time)     /* start of the band of the day that the concept pays */ \
    X(h_fin,         Time)     /* its end */ \
    X(politica,      Text<8>) \
    X(dcto_alim,     double) \
    X(prioridad,     Whole) \
    X(grupocptos,    Text<10>) /* "Ordinario" ordinary hours, "Recargo" surcharges, or another group */ \
    X(nonegociable,  Text<1>) \
    X(cns,           Whole) \
    X(respetahini,   Text<1>) \
    X(respetahfin,   Text<1>) \
    X(sumaordinario, Text<1>)
DEZOR_TABLE(Hcp, HCP_COLUMNS, .key = "CNSHCP", .numbered = true, .order = "HORARIO, CLASE_DIA, CONCEPTO",
            .indexes = {"HORARIO, CLASE_DIA, CONCEPTO"});

/// Shift programs: the blocks of days through which an employee rotates.
#define PTU_COLUMNS(X) \
    X(cnsptu,   Whole) \
    X(empleado, Text<20>) \
    X(tipo_pro, Text<1>) /* "T": a program of shifts */ \
    X(tp_per,   Text<1>) /* "C": it repeats in a cycle */ \
    X(turno,    Text<4>) \
    X(horario,  Text<4>) \
    X(dias,     Whole)   /* days of the block */ \
    X(f_ini,    Date) \
    X(f_fin,    Date)    /* none: no end */ \
    X(cns,      Whole)   /* order among those that start on one day */
DEZOR_TABLE(Ptu, PTU_COLUMNS, .key = "CNSPTU", .numbered = true, .order = "EMPLEADO, F_INI, CNS",
            .indexes = {"EMPLEADO, F_INI, CNS"});

// clang-format on

}  // namespace dezor

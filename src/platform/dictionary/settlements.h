#pragma once

#include "platform/dictionary/employees.h"

// The final settlements of those who leave, and the records of their retirement.

namespace dezor {

// clang-format off

/// Final settlements. A period is its year, month and period written together.
#define LQE_COLUMNS(X) \
    X(cns,          Whole) \
    X(empleado,     Text<20>) \
    X(f_retiro,     Date)     /* retirement */ \
    X(estado,       Text<1>)  /* "1" ready for payroll, "X" deferred */ \
    X(per_pro_acum, Text<12>) /* the period that must pay it */ \
    X(cdg_retiro,   Text<2>)  /* reason for leaving */ \
    X(f_inicio,     Date)     /* first date of a distribution basis by grouping */ \
    X(periodo_liq,  Text<12>) /* the period in which it was worked out */ \
    X(periodo_dist, Text<12>) /* the period whose novelties are the distribution basis */ \
    X(aplica_ss,    Text<1>)  /* "0", "A" or "N": social security is not told */ \
    X(indreliq,     Text<1>)  /* "1": settles again an employee already retired */ \
    X(agreement,    Agreement) \
    X(nrocontrato,  Text<20>)
DEZOR_TABLE(Lqe, LQE_COLUMNS, .key = "CNS", .numbered = true, .indexes = {"EMPLEADO, F_RETIRO"});

/// The details of a settlement: a row for each concept.
#define LQD_COLUMNS(X) \
    X(cnslqd,               Whole) \
    X(cns_lqe,              Whole) \
    X(empleado,             Text<20>) \
    X(f_retiro,             Date) \
    X(concepto,             Text<4>) \
    X(valor,                double) \
    X(horas,                double) \
    X(n_documento,          Text<12>) \
    X(org,                  Organisation) \
    X(base,                 double) \
    X(ind_descuento,        Text<1>) /* "1": VLR_DESCUENTO is taken off */ \
    X(estado,               Text<1>) /* "2" or "Z": paid in kind */ \
    X(vlr_descuento,        double) \
    X(fecha_inicio,         DateTime) \
    X(fecha_final,          DateTime) \
    X(porc_f_solidaridad,   double) \
    X(porc_f_subsistencia,  double) \
    X(porcentaje,           double) \
    X(valor_f_solidaridad,  double) \
    X(valor_f_subsistencia, double)
DEZOR_TABLE(Lqd, LQD_COLUMNS, .key = "CNSLQD", .numbered = true, .indexes = {"EMPLEADO, CONCEPTO"});

/// Retirement history.
#define EMR_COLUMNS(X) \
    X(cnsemr,       Whole) \
    X(empleado,     Text<20>) \
    X(f_retiro,     Date) \
    X(f_antiguedad, Date) \
    X(org,          Organisation) \
    X(desc_ccosto,  Text<160>) /* name of the cost centre */ \
    X(tipo_nom,     Text<4>) \
    X(clase_nom,    Text<4>) \
    X(idempleadoor, Text<20>) \
    X(turno,        Text<4>) \
    X(horario,      Text<4>) \
    X(cdgcia,       Text<20>) \
    X(cdg_retiro,   Text<2>) \
    X(cns_lqe,      Whole) \
    X(nrocontrato,  Text<20>) \
    X(docto_ident,  Text<20>) \
    X(cnshsl,       Whole)
DEZOR_TABLE(Emr, EMR_COLUMNS, .key = "CNSEMR", .numbered = true);

/// The whole employee record as it stood at a retirement.
#define MEFT_COLUMNS(X) \
    X(cnsmeft,        Whole) \
    X(ano,            Text<4>) \
    X(mes,            Text<2>) \
    X(periodo,        Text<2>) \
    X(origen,         Text<4>)  /* the table whose change it records */ \
    X(accion,         Text<20>) /* and the change */ \
    X(emp,            Emp) \
    X(file,           PersonnelFile) \
    X(compania,       Text<20>) \
    X(adm_salud,      Text<6>)  /* health: administrator, branch and service */ \
    X(suc_salud,      Text<20>) \
    X(ser_salud,      Text<2>) \
    X(adm_pension,    Text<6>)  /* pension */ \
    X(suc_pension,    Text<20>) \
    X(ser_pension,    Text<2>) \
    X(adm_arl,        Text<6>)  /* occupational risk */ \
    X(suc_arl,        Text<20>) \
    X(ser_arl,        Text<2>) \
    X(centro_trabajo, Text<20>) \
    X(fondo_ces,      Text<2>)  /* severance fund */ \
    X(prima_vuelo,    double)   /* monthly flight premium */ \
    X(vlr_apv,        double)   /* monthly voluntary pension saving */ \
    X(vlr_afc,        double)   /* monthly housing saving */ \
    X(benef_ppg,      double)   /* 1: has that benefit */ \
    X(benef_pai,      double) \
    X(cdg_retiro,     Text<2>)
DEZOR_TABLE(Meft, MEFT_COLUMNS, .key = "CNSMEFT", .numbered = true);

// clang-format on

}  // namespace dezor

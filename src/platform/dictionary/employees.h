#pragma once

#include "platform/dictionary/codes.h"
#include "platform/dictionary/personnel_file.h"

// Employees and their salaries.

namespace dezor {

// clang-format off

/// The employee master. A settlement run may mark the whole staff retired in one transaction, in which no old row can
/// make room for a new one: each page is filled only half.
#define EMP_COLUMNS(X) \
    X(empleado,       Text<20>)  /* employee code */ \
    X(apellido,       Text<160>) /* surname */ \
    X(nombre,         Text<160>) /* given name */ \
    X(docto_ident,    Text<20>)  /* identity document */ \
    X(tipo_nom,       Text<4>) \
    X(clase_nom,      Text<4>)   /* also the employee's calendar class */ \
    X(estado,         Text<1>)   /* blank active, "R" retired */ \
    X(f_retiro,       Date)      /* retirement */ \
    X(f_antiguedad,   Date)      /* start of seniority */ \
    X(f_ult_salar,    Date)      /* last salary change */ \
    X(cnshsl,         Whole)     /* the salary row in force */ \
    X(ind_p_liq,      Text<1>)   /* "1": time lines are split at a salary change */ \
    X(jornada,        Text<1>)   /* working day; "P" partial */ \
    X(fact_prest,     double)    /* own benefit factor of an integral salary, percent */ \
    X(clase_vac,      Text<4>)   /* vacation calendar class */ \
    X(turno,          Text<4>)   /* shift */ \
    X(horario,        Text<4>)   /* schedule */ \
    X(nrocontrato,    Text<20>)  /* contract number */ \
    X(cdgcia,         Text<20>)  /* company */ \
    X(tipo_cotizante, Text<20>)  /* social-security contributor type */ \
    X(org,            Organisation) \
    X(var_tra_01,     double)    /* variable pay items */ \
    X(var_tra_02,     double) \
    X(var_tra_03,     double) \
    X(var_tra_04,     double) \
    X(var_tra_05,     double) \
    X(var_tra_06,     double) \
    X(var_tra_07,     double) \
    X(var_tra_08,     double) \
    X(var_tra_09,     double) \
    X(var_tra_10,     double)
DEZOR_TABLE(Emp, EMP_COLUMNS, .key = "EMPLEADO", .indexes = {"TIPO_NOM, CLASE_NOM, EMPLEADO"},
            .left_out = &PersonnelFile::table(), .page_fill = 50);

/// Relations between employee codes.
#define EMX_COLUMNS(X) \
    X(cnsemx,       Whole) \
    X(empleado,     Text<20>) \
    X(empleado_rel, Text<20>) \
    X(tipo_rel,     Text<1>) /* "N" or "C": an alias, the same person under another code */ \
    X(estado,       Text<1>) /* blank: in force */
DEZOR_TABLE(Emx, EMX_COLUMNS, .key = "CNSEMX", .numbered = true, .indexes = {"EMPLEADO"});

/// Per-employee variables.
#define EMV_COLUMNS(X) \
    X(empleado, Text<20>) \
    X(variable, Text<20>) \
    X(valor,    Text<254>)
DEZOR_TABLE(Emv, EMV_COLUMNS, .key = "EMPLEADO, VARIABLE");

/// The codes under which an employee works for one agreement.
#define EMPV_COLUMNS(X) \
    X(empleado, Text<20>) \
    X(convenio, Text<20>) \
    X(dpto,     Text<20>) \
    X(ccosto,   Text<20>) \
    X(area,     Text<20>) \
    X(proyecto, Text<20>) \
    X(nivel,    Text<20>) \
    X(estado,   Text<1>)
DEZOR_TABLE(Empv, EMPV_COLUMNS, .key = "EMPLEADO, CONVENIO");

/// Salary history: a row for each change.
#define HSL_COLUMNS(X) \
    X(cnshsl,     Whole) \
    X(empleado,   Text<20>) \
    X(f_aumento,  Date)     /* from when it applies */ \
    X(salario,    double) \
    X(ind_moneda, Whole)    /* not 0: stated in another currency */ \
    X(moneda,     Text<4>)  /* that currency */ \
    X(moneda_ref, Text<6>)  /* its conversion code */ \
    X(tpsalario,  Text<1>)  /* "N" plain, "F" flexible, by subject "M" monthly or "D" hourly */ \
    X(cnsemd,     Text<18>) /* link to EMPH and EMPM */ \
    X(cnsempb,    Text<40>) /* link to EMPC */
// A salary below nothing would turn every hour it values into a deduction.
DEZOR_TABLE(Hsl, HSL_COLUMNS, .key = "CNSHSL", .numbered = true, .order = "EMPLEADO, F_AUMENTO",
            .indexes = {"EMPLEADO, F_AUMENTO"}, .never_negative = "SALARIO");

/// Header of a teacher's salary by subject.
#define EMPH_COLUMNS(X) \
    X(cnsemph,  Text<40>) \
    X(empleado, Text<20>) \
    X(factor,   double) /* share of the working day; 0 is all of it */
DEZOR_TABLE(Emph, EMPH_COLUMNS, .key = "CNSEMPH, EMPLEADO");

/// The subjects of such a salary.
#define EMPM_COLUMNS(X) \
    X(cnsempm,    Whole) \
    X(cnsemph,    Text<40>) \
    X(empleado,   Text<20>) \
    X(concepto,   Text<4>) \
    X(valor,      double)  /* for a month in kind "M", for an hour in kind "D" */ \
    X(ind_basico, Text<1>) /* "1": counts in the basic hourly rate */
// A subject's amount below nothing would be paid as a deduction.
DEZOR_TABLE(Empm, EMPM_COLUMNS, .key = "CNSEMPM", .numbered = true, .indexes = {"CNSEMPH, EMPLEADO"},
            .never_negative = "VALOR");

/// The parts of a flexible salary.
#define EMPC_COLUMNS(X) \
    X(cnsempc,  Whole) \
    X(empleado, Text<20>) \
    X(cnsempb,  Text<40>) \
    X(concepto, Text<4>) \
    X(valor,    double) /* for a month */
DEZOR_TABLE(Empc, EMPC_COLUMNS, .key = "CNSEMPC", .numbered = true, .indexes = {"EMPLEADO, CNSEMPB"});

/// Working days.
#define JOR_COLUMNS(X) \
    X(jornada, Text<1>) \
    X(factor,  double) /* share of a full day */
DEZOR_TABLE(Jor, JOR_COLUMNS, .key = "JORNADA");

// clang-format on

}  // namespace dezor

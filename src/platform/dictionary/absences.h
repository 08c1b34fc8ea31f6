#pragma once

#include "platform/dictionary/codes.h"

// Time away from work: absences and vacations.

namespace dezor {

// clang-format off

/// Absences. One is open while it has hours that payroll has not paid yet.
#define APE_COLUMNS(X) \
    X(cnsape,     Whole) \
    X(n_ausencia, Text<12>)  /* document number */ \
    X(empleado,   Text<20>) \
    X(ausencia,   Text<2>)   /* absence type */ \
    X(f_ini,      Date)      /* first day */ \
    X(horas,      double)    /* hours covered */ \
    X(acum_pag,   double)    /* hours paid so far, which payroll keeps up */ \
    X(f_novedad,  Date) \
    X(tipo_nom,   Text<4>) \
    X(clase_nom,  Text<4>) \
    X(org,        Organisation) \
    X(agreement,  Agreement) \
    X(motivo,     Text<255>) /* the tag or the file of the import that added it */ \
    X(usuario,    Text<30>)
DEZOR_TABLE(Ape, APE_COLUMNS, .key = "CNSAPE", .numbered = true, .indexes = {"EMPLEADO, F_INI", "F_INI", "MOTIVO"});

/// Absence types.
#define APT_COLUMNS(X) \
    X(ausencia,      Text<2>) \
    X(descripcion,   Text<40>) \
    X(forma_pago,    Text<1>) /* "B" at the basic salary, "P" at an average; anything else has no value */ \
    X(concepto,      Text<4>) \
    X(labor,         Text<4>) \
    X(compensada,    Whole)   /* 1: a share of the licence is paid again, on CPTO_COMP_APL */ \
    X(porc_comp_apl, double)  /* that share, percent */ \
    X(cpto_comp_apl, Text<4>) \
    X(resta_basico,  Text<1>) /* "S": the hours come off the basic salary */ \
    X(hor_bas,       double)  /* hours of a day of this absence */
DEZOR_TABLE(Apt, APT_COLUMNS, .key = "AUSENCIA");

/// Control rows: one for each compensation paid on a licence.
#define APEC_COLUMNS(X) \
    X(cnsapec,     Whole) \
    X(cnsape,      Whole) \
    X(n_ausencia,  Text<12>) \
    X(empleado,    Text<20>) \
    X(ausencia,    Text<2>) \
    X(concepto,    Text<4>) /* the compensation's, like CPTO_COMP */ \
    X(horas,       double)  /* of the licence */ \
    X(valor,       double) \
    X(cpto_comp,   Text<4>) \
    X(cpto_2,      Text<4>) \
    X(cant_1,      double) \
    X(horas_comp,  double)  /* of the compensation */ \
    X(cant_2,      double) \
    X(valor_comp,  double) \
    X(cant_3,      double) \
    X(tipo_nom,    Text<4>) \
    X(clase_nom,   Text<4>) \
    X(ano,         Text<4>) \
    X(mes,         Text<2>) \
    X(periodo,     Text<2>) \
    X(nrocontrato, Text<20>) \
    X(observacion, Text<20>) \
    X(fecha,       Date) \
    X(hora,        Time) \
    X(usuario,     Text<30>)
DEZOR_TABLE(Apec, APEC_COLUMNS, .key = "CNSAPEC", .numbered = true,
            .indexes = {"TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO"});

/// Vacations, taken as time off, paid in money, or both.
#define VAC_COLUMNS(X) \
    X(cnsvac,          Whole) \
    X(empleado,        Text<20>) \
    X(ano,             Whole)     /* the year it was earned in */ \
    X(cns,             Whole)     /* place within that year */ \
    X(f_sal_p,         Date)      /* planned departure */ \
    X(f_reg_p,         Date)      /* planned return */ \
    X(ind_vac,         Text<1>)   /* "1": taken as time off */ \
    X(dias_vac,        double) \
    X(f_sal_r,         Date)      /* real departure */ \
    X(f_reg_r,         Date)      /* real return */ \
    X(dias_dinero,     double) \
    X(dias_p,          double) \
    X(dias_t,          double) \
    X(estado,          Text<1>)   /* "1": the time off has been passed to payroll */ \
    X(apellido,        Text<160>) /* the employee's surname */ \
    X(ind_susp,        Text<1>) \
    X(susp,            Text<1>) \
    X(dias_susp,       double) \
    X(f_is,            Date) \
    X(f_fs,            Date) \
    X(ind_dinero,      Text<1>)   /* "1": the money part has been passed to payroll */ \
    X(dias_din,        double)    /* days paid in money */ \
    X(f_id,            Date)      /* first of them */ \
    X(f_fd,            Date)      /* last of them */ \
    X(vlr_cons,        double) \
    X(f_boleta,        Date) \
    X(clase,           Text<4>) \
    X(f_liq,           Date) \
    X(nro_rel,         Text<12>) \
    X(indper,          Text<1>)   /* "1": assigned to a payroll period */ \
    X(anop,            Text<4>)   /* year, month and period that pay it */ \
    X(mesp,            Text<2>) \
    X(prdp,            Text<2>) \
    X(fsalr,           Date) \
    X(fregr,           Date) \
    X(indadic,         Text<1>) \
    X(tipo_nom,        Text<4>) \
    X(clase_nom,       Text<4>) \
    X(org,             Organisation) \
    X(indperadicional, Text<1>) \
    X(indiad,          Text<1>)   /* not blank: additional vacations */ \
    X(flimite,         Date) \
    X(agreement,       Agreement) \
    X(usuario,         Text<30>) \
    X(fch_mdf,         DateTime) \
    X(ano_paga,        Text<4>) \
    X(mes_paga,        Text<2>) \
    X(prd_paga,        Text<2>) \
    X(nrocontrato,     Text<20>) \
    X(cdgcia,          Text<20>) \
    X(tipo_pag,        Text<1>) \
    X(sucursalama,     Text<20>) \
    X(hrs_dia,         double)
DEZOR_TABLE(Vac, VAC_COLUMNS, .key = "CNSVAC", .numbered = true,
            .indexes = {"EMPLEADO, ANO, CNS", "APELLIDO", "ANOP, MESP, PRDP", "F_REG_R"});

// clang-format on

}  // namespace dezor

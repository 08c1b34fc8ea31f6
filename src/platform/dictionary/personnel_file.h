#pragma once

#include "platform/database/table.h"

namespace dezor {

// clang-format off

/// The columns of EMP on which no pay depends. Emp leaves them out, since every run holds all employees in memory.
#define PERSONNEL_FILE_COLUMNS(X) \
    X(sexo,           Text<1>) \
    X(f_ingreso,      Date)      /* hired */ \
    X(procedimto,     Text<1>)   /* tax-withholding procedure */ \
    X(porc_rfte,      double)    /* and percentage */ \
    X(clase_docto,    Text<6>)   /* kind of identity document */ \
    X(expedido_en,    Text<5>)   /* where it was issued */ \
    X(formapago,      Text<16>)  /* payment form and bank accounts */ \
    X(banco,          Text<4>) \
    X(sucursal,       Text<20>) \
    X(cta_bco,        Text<20>) \
    X(tipo_cta,       Text<1>) \
    X(prop_cta,       Text<1>) \
    X(banco_g,        Text<4>) \
    X(sucursal_g,     Text<20>) \
    X(cta_bco_g,      Text<20>) \
    X(f_nace,         Date)      /* born */ \
    X(p_cargo,        Whole)     /* dependants */ \
    X(nro_hijos,      Whole)     /* children */ \
    X(est_civil,      Text<2>)   /* marital status */ \
    X(ind_retroact,   Text<1>) \
    X(ces_sigrav,     double)    /* taxed severance */ \
    X(ces_nograv,     double)    /* untaxed severance */ \
    X(f_jubilado,     Date)      /* pensioned */ \
    X(f_vcmt_contr,   Date)      /* end of the contract */ \
    X(grupo_rh,       Text<3>)   /* blood group */ \
    X(f_ult_retiro,   Date)      /* previous retirement */ \
    X(f_vac,          Date) \
    X(n_hrs_p,        double) \
    X(tercero,        Text<20>) \
    X(dias_prueba,    Whole)     /* days of probation */ \
    X(fch_l50,        Date)      /* moved to the new severance regime */ \
    X(est_sbf,        Text<3>) \
    X(sld_ccf,        double) \
    X(direccion,      Text<60>)  /* address */ \
    X(telefono,       Text<35>) \
    X(extension,      Text<8>) \
    X(ciudad,         Text<5>) \
    X(barrio,         Text<20>) \
    X(libreta,        Text<15>)  /* military card, its district and class */ \
    X(distrito,       Text<20>) \
    X(clase,          Text<2>) \
    X(carnet_empr,    Text<1>) \
    X(ciudad_n,       Text<5>)   /* birthplace */ \
    X(e_mail,         Text<255>) \
    X(celular,        Text<35>) \
    X(tele_ofc,       Text<35>) \
    X(dir_ofc,        Text<60>) \
    X(idempleadoor,   Text<20>)  /* the employee from whom this one was derived */ \
    X(nacionalidad,   Text<20>) \
    X(ciudad_trabaja, Text<5>) \
    X(idprofesion,    Whole) \
    X(fingrvac,       Date) \
    X(jefe_inmediato, Text<20>)  /* line manager */ \
    X(ind_arp,        Text<1>) \
    X(equipo,         Text<20>) \
    X(perfil,         Text<20>) \
    X(labor,          Text<20>) \
    X(celular2,       Text<35>) \
    X(e_mail2,        Text<255>) \
    X(est_act,        Text<20>) \
    X(usuario,        Text<30>)  /* who changed the record last */ \
    X(fch_mdf,        DateTime)  /* and when */ \
    X(cnscdoc,        Whole) \
    X(dv,             Text<1>)   /* check digit of the identity document */
DEZOR_COLUMNS(PersonnelFile, PERSONNEL_FILE_COLUMNS);

// clang-format on

}  // namespace dezor

#pragma once

#include "platform/dictionary/codes.h"

// Incapacities (sick, accident and parental leave), and the social-security services that cover them.

namespace dezor {

// clang-format off

/// Episodes: one for each medical certificate. An incapacity run stores back the figures of every episode it pays, in
/// one transaction, in which no old row can make room for a new one: each page is filled only half.
#define INE_COLUMNS(X) \
    X(cnsine,     Whole) \
    X(empleado,   Text<20>) \
    X(n_incapc,   Text<12>)  /* certificate number */ \
    X(f_ini,      Date)      /* first day */ \
    X(f_fin,      Date)      /* last day */ \
    X(incapc,     Text<2>)   /* type */ \
    X(tipo_i,     Text<1>)   /* "N" normal, "H" in hospital, "P" extension */ \
    X(estado,     Text<1>)   /* blank never paid, "1" paid in part, 2 or more closed */ \
    X(fecha_ant,  Date)      /* of an extension: the first day of the episode that it extends */ \
    X(finir,      Date)      /* real first day, where the certificate was handed in late */ \
    X(ffinr,      Date)      /* real last day */ \
    X(acum_pag,   double)    /* hours paid so far */ \
    X(salario,    double)    /* as first paid: the daily salary, */ \
    X(dias_pag,   Whole)     /* the days, */ \
    X(vlr_inc,    double)    /* the incapacity pay, */ \
    X(vlr_aju,    double)    /* the adjustment, */ \
    X(vlr_rec,    double)    /* the employer's bonus */ \
    X(vlr_prim,   double)    /* and the pay of the first days */ \
    X(tipo_nom,   Text<4>) \
    X(clase_nom,  Text<4>) \
    X(agreement,  Agreement) \
    X(observacon, Text<255>) /* remark; of an imported episode, the path of its file */
DEZOR_TABLE(Ine, INE_COLUMNS, .key = "CNSINE", .numbered = true, .indexes = {"EMPLEADO, F_INI", "OBSERVACON"},
            .never_negative = "ACUM_PAG", .page_fill = 50);

/// Incapacity types.
#define INC_COLUMNS(X) \
    X(incapc,          Text<2>) \
    X(descripcion,     Text<30>) \
    X(porcent,         double)   /* percent paid for the remaining days */ \
    X(concepto,        Text<4>)  /* their concept, which also holds the type's variables */ \
    X(sal_inc,         Text<1>)  /* the salary they are paid on */ \
    X(agrup_cpt_v,     Text<4>)  /* grouping of the values that are averaged */ \
    X(agrup_cpt_h,     Text<4>)  /* grouping of the hours that divide them */ \
    X(n_dias,          Whole)    /* days of the average */ \
    X(n_var_trab,      Whole)    /* which of the employee's variable pay items is the salary */ \
    X(dias_prim,       Whole)    /* first days, which the employer pays */ \
    X(cpto_prim,       Text<4>) \
    X(sal_prim,        Text<1>) \
    X(porc_prim,       double) \
    X(rel_sindical,    Text<20>) \
    X(ajuste_b,        Text<1>)  /* "S": the pay is made up to the basic salary */ \
    X(cpto_b,          Text<4>)  /* concept of that adjustment */ \
    X(porc_bonf,       double)   /* employer's bonus, percent */ \
    X(cpto_bonf,       Text<4>) \
    X(dias_npag,       Whole)    /* unpaid days */ \
    X(cpto_npag,       Text<4>) \
    X(tp_ajuste,       Text<1>)  /* "R": the bonus counts towards the basic salary */ \
    X(tp_bonf,         Text<1>)  /* the bonus is "S" of the salary, "A" of what exceeds the floor, else of the pay */ \
    X(origen,          Text<1>)  /* "R" occupational risk, "M" maternity, else common illness */ \
    X(ctlprorroga,     Whole)    /* 1: long chains are paid by a range table */ \
    X(tim_prorroga,    Text<20>) /* that table */ \
    X(paga_bonf,       Whole)    /* 1: employees with extensions get the bonus too */ \
    X(paga_ajuste,     Whole)    /* 1: and the adjustment */ \
    X(cdgcia,          Text<20>) \
    X(mnj_prim_portbl, Whole) \
    X(tim_prim,        Text<20>) \
    X(ind_diash,       Whole) \
    X(mnj_diashabiles, Text<1>) \
    X(usuario,         Text<30>) \
    X(acido_suave,     Text<2>) \
    X(permite_30,      Whole) \
    X(cns_faces,       Whole)    /* its class */ \
    X(parental_flex,   Text<1>)  /* "1": parental leave taken by half days */
DEZOR_TABLE(Inc, INC_COLUMNS, .key = "INCAPC");

/// Incapacity classes, as novelties report them.
#define FACES_COLUMNS(X) \
    X(cns,    Whole) \
    X(tipo,   Text<20>) \
    X(codigo, Text<20>)
DEZOR_TABLE(Faces, FACES_COLUMNS, .key = "CNS", .numbered = true);

/// Social-security services.
#define SER_COLUMNS(X) \
    X(servicio, Text<2>) \
    X(tipo,     Text<1>) /* "S" health, "P" pension, else occupational risk */
DEZOR_TABLE(Ser, SER_COLUMNS, .key = "SERVICIO");

/// Social-security cases: how a service treats each kind of event.
#define CSS_COLUMNS(X) \
    X(servicio,    Text<2>) \
    X(cod_novedad, Text<3>) /* the event's code, as PSS names them */ \
    X(tipo,        Text<1>) /* "I": an incapacity */ \
    X(clasei,      Text<2>) /* its type */ \
    X(tp_salario,  Text<1>) /* the months whose contribution base it is paid on */
DEZOR_TABLE(Css, CSS_COLUMNS, .key = "SERVICIO, COD_NOVEDAD, TIPO, CLASEI");

// clang-format on

}  // namespace dezor

#pragma once

#include "platform/database/table.h"

// Loans to employees, and the series of rates that some of them follow.

namespace dezor {

// clang-format off

/// Loans.
#define MSP_COLUMNS(X) \
    X(n_prestamo,    Text<12>)  /* loan number */ \
    X(empleado,      Text<20>) \
    X(estado,        Text<1>)   /* "1": in force */ \
    X(clase_pre,     Text<4>)   /* loan class */ \
    X(tp_amortiza,   Text<12>)  /* amortization type */ \
    X(f_aprobado,    Date)      /* approval */ \
    X(f_inicio,      Date)      /* from when instalments are charged */ \
    X(valor,         double)    /* amount lent */ \
    X(monto_t,       double)    /* total to repay */ \
    X(acum_pag,      double)    /* repaid so far */ \
    X(acum_seg,      double)    /* insurance accrued */ \
    X(cuota,         double)    /* instalment */ \
    X(cuotas_pag,    Text<8>)   /* number of instalments paid */ \
    X(plazo,         Whole)     /* term, days */ \
    X(per_gr_k,      Whole)     /* days of grace on the capital */ \
    X(amortizacion,  Whole)     /* days between instalments */ \
    X(f_ult_dscto,   Date)      /* last instalment deducted */ \
    X(calendar,      Text<1>)   /* "J" actual days; otherwise 30-day months, with "C" whole periods too */ \
    X(pag_interes,   Text<1>)   /* interest "A" in advance, "V" in arrears, "P" what is paid beyond VALOR */ \
    X(i,             double)    /* yearly rate, percent */ \
    X(i_r,           double)    /* rate of one period, as a fraction */ \
    X(per_i,         Whole)     /* days between interest charges */ \
    X(f_ult_int,     Date)      /* interest is charged up to this day */ \
    X(tasa_seg,      double)    /* insurance rate */ \
    X(vlr_seguro,    double)    /* fixed insurance */ \
    X(suf_cava,      Text<20>)  /* completes the name of the variable that holds the appraisal code */ \
    X(ind_pag,       Text<1>)   /* "1": still to be disbursed */ \
    X(formapago,     Text<16>)  /* payment form of the disbursement */ \
    X(proveedor,     Text<20>)  /* third party that receives it */ \
    X(porc_anticipo, double)    /* advance already given: an amount, not a percentage */ \
    X(cnsfct,        Text<40>)  /* treasury commitment; blank until sent there */ \
    X(tipodescuento, Text<10>)  /* "CAJA": repaid at the cash desk */ \
    X(usuario,       Text<30>)  /* who recorded it */ \
    X(observacion,   Text<255>) /* remark */
DEZOR_TABLE(Msp, MSP_COLUMNS, .key = "N_PRESTAMO", .indexes = {"ESTADO, F_APROBADO, N_PRESTAMO", "CNSFCT"});

/// Loan classes.
#define CMP_COLUMNS(X) \
    X(clase_pre,     Text<4>) \
    X(descripcion,   Text<60>) \
    X(cpto_k,        Text<4>)  /* concept of the capital */ \
    X(cpto_i,        Text<4>)  /* of the interest */ \
    X(cpto_s,        Text<4>)  /* of the insurance */ \
    X(cpto_im,       Text<4>)  /* of the interest on overdue amounts */ \
    X(cpto_kneg,     Text<4>)  /* of the interest that an instalment does not cover */ \
    X(cpto_pag,      Text<4>)  /* of the disbursement */ \
    X(vlr_i_exc,     double)   /* part of the balance that bears no interest */ \
    X(tasa_i,        double)   /* fixed rate, percent */ \
    X(tipint,        Text<10>) /* "Moneda": the rate follows a series */ \
    X(monedaint,     Text<3>)  /* that series */ \
    X(ind_puntos,    Text<1>)  /* "S": PUNTOS are added to it */ \
    X(puntos,        double) \
    X(tasa_im,       double)   /* the same five for overdue amounts */ \
    X(tipint_im,     Text<10>) \
    X(monedaintm,    Text<3>) \
    X(ind_puntos_im, Text<1>) \
    X(puntos_im,     double) \
    X(fct_seg,       double)   /* yearly insurance rate on the balance, percent */ \
    X(vlr_min_seg,   double)   /* smaller loans are not insured */
DEZOR_TABLE(Cmp, CMP_COLUMNS, .key = "CLASE_PRE");

/// Amortization types.
#define MAM_COLUMNS(X) \
    X(tp_amortiza, Text<12>) \
    X(descripcion, Text<60>) \
    X(dll_gen,     Text<20>) /* name of its policy */ \
    X(gen_cuota,   Text<1>)  /* "G": the annuity is worked out anew in every run */
DEZOR_TABLE(Mam, MAM_COLUMNS, .key = "TP_AMORTIZA");

/// Payment forms.
#define FPF_COLUMNS(X) \
    X(formapago,   Text<16>) \
    X(descripcion, Text<60>) \
    X(form_pag,    Text<1>) /* "N" through payroll; "R" or "O" outside it */
DEZOR_TABLE(Fpf, FPF_COLUMNS, .key = "FORMAPAGO");

/// A loan's commitments: agreed extra instalments, and pledges on other pay.
#define LIB_COLUMNS(X) \
    X(cnslib,      Whole) \
    X(empleado,    Text<20>) \
    X(n_prestamo,  Text<12>) \
    X(cuota_p,     Text<8>) /* instalment number */ \
    X(concepto,    Text<4>) \
    X(tp_cuota,    Text<1>) /* "1": an instalment */ \
    X(fecha,       Date) \
    X(fecha_cobro, Date)    /* when to collect it */ \
    X(valor,       double) \
    X(acum_pag,    double)  /* paid so far */ \
    X(cpto_asoc,   Text<4>) /* the pay from which it is collected */ \
    X(tp_asoc,     Text<1>) /* "R": recurs even when fully paid */ \
    X(val_por,     Text<1>) /* "P": PORCENT of that pay instead of an amount */ \
    X(porcent,     double)
// Paid below nothing, a commitment would be charged beyond its amount; a percentage below nothing would pay out.
DEZOR_TABLE(Lib, LIB_COLUMNS, .key = "CNSLIB", .numbered = true, .indexes = {"N_PRESTAMO, EMPLEADO, FECHA"},
            .never_negative = "ACUM_PAG, PORCENT");

/// Payment plans: the instalment that applies while each successive amount is repaid.
#define CEP_COLUMNS(X) \
    X(n_prestamo, Text<13>) \
    X(orden,      Whole)  /* place of the step in its plan */ \
    X(valor,      double) /* amount of the step */ \
    X(cuota,      double) /* its instalment */
DEZOR_TABLE(Cep, CEP_COLUMNS, .key = "N_PRESTAMO, ORDEN");

/// Appraisals of the property that secures a loan.
#define DCPT_COLUMNS(X) \
    X(cnsdcpt,      Whole) \
    X(cnsdcp,       Text<20>) /* appraisal code */ \
    X(cnsmsps,      Text<12>) /* loan number */ \
    X(fch_tramite,  Date) \
    X(valor_avaluo, Decimal<2>)
DEZOR_TABLE(Dcpt, DCPT_COLUMNS, .key = "CNSDCPT", .numbered = true, .indexes = {"CNSMSPS, CNSDCP"});

/// Loan parameters: the first row is used.
#define PMP_COLUMNS(X) \
    X(cnspmp,  Whole) \
    X(archivo, Text<255>) /* path and start of the name of the disbursement file */
DEZOR_TABLE(Pmp, PMP_COLUMNS, .key = "CNSPMP", .numbered = true);

/// Series of interest indexes and exchange rates.
#define MNDC_COLUMNS(X) \
    X(origen,     Text<4>) /* the series, or the currency */ \
    X(fecha,      Date) \
    X(valor,      double) \
    X(valor_proy, double)  /* forecast, for projections */
DEZOR_TABLE(Mndc, MNDC_COLUMNS, .key = "ORIGEN, FECHA");

/// No table: the period that a calling payroll process keeps in its record buffer.
#define PCPR_COLUMNS(X) \
    X(f_ini, Date) \
    X(f_fin, Date)
DEZOR_COLUMNS(Pcpr, PCPR_COLUMNS);

// clang-format on

}  // namespace dezor

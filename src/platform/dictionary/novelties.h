#pragma once

#include "platform/dictionary/codes.h"

// What a run produces.

namespace dezor {

// clang-format off

/// Novelties: one pay or deduction item for one employee, concept and run.
#define NVN_COLUMNS(X) \
    X(cnsnvn,               Whole) \
    X(tipo_nom,             Text<4>) \
    X(clase_nom,            Text<4>) \
    X(numero,               double)        /* place within its run, from 1 */ \
    X(envio,                Text<2>) \
    X(ano,                  Text<4>) \
    X(mes,                  Text<2>) \
    X(periodo,              Text<2>) \
    X(empleado,             Text<20>) \
    X(concepto,             Text<4>) \
    X(cantidad,             double)        /* quantity */ \
    X(horas,                double)        /* hours */ \
    X(valor,                double)        /* money */ \
    X(f_p_liq,              Date)          /* when payroll settles it */ \
    X(turno,                Text<4>)       /* shift */ \
    X(horario,              Text<4>)       /* schedule */ \
    X(cuenta,               Text<13>)      /* account */ \
    X(mes_contable,         Text<2>)       /* accounting month */ \
    X(n_prestamo,           Text<12>)      /* number of the source document, be it a loan or not */ \
    X(cuota_p,              Text<3>)       /* instalment */ \
    X(operacion,            LetterOrBlank) /* "2" carried, "3" associated, "5" adjustment, "8" settlement */ \
    X(labor,                Text<4>)       /* piece-work task */ \
    X(suerte,               Text<8>)       /* piece-work plot */ \
    X(equipo,               Text<8>)       /* equipment */ \
    X(f_novedad,            Date)          /* when it happened */ \
    X(ano_aj,               Text<4>)       /* the period that an adjustment corrects */ \
    X(mes_aj,               Text<2>) \
    X(periodo_aj,           Text<2>) \
    X(cpto_asoc,            Text<4>)       /* associated concept */ \
    X(org,                  Organisation) \
    X(moneda,               Text<3>) \
    X(fechamoneda,          Date) \
    X(tasa,                 double)        /* rate */ \
    X(otramnd,              Whole) \
    X(vlrmnd,               double) \
    X(salmes,               double)        /* monthly salary */ \
    X(remision,             Text<20>) \
    X(agreement,            Agreement) \
    X(anoctble,             Text<4>) \
    X(mesctble,             Text<2>) \
    X(numeronvp,            Text<20>)      /* the pending novelty it came from */ \
    X(observacion,          Text<255>) \
    X(ruta,                 Text<255>) \
    X(usuario,              Text<30>) \
    X(cnsempp,              Text<40>) \
    X(nrocontrato,          Text<20>)      /* contract number */ \
    X(saldo_p,              double) \
    X(cdgcia,               Text<20>) \
    X(sucursalama,          Text<20>) \
    X(tipo_cotizante,       Text<20>)      /* contributor type */ \
    X(col_ext,              Text<1>) \
    X(extranjero,           Text<1>) \
    X(base,                 double)        /* what the value was computed from */ \
    X(cnshsl,               Whole)         /* salary row used */ \
    X(fecha_inicio,         DateTime)      /* start of the event */ \
    X(fecha_final,          DateTime)      /* its end */ \
    X(porc_f_solidaridad,   double)        /* solidarity fund, percent */ \
    X(porc_f_subsistencia,  double)        /* subsistence fund, percent */ \
    X(porcentaje,           double) \
    X(sal_int,              Whole)         /* 1: integral salary */ \
    X(tipo_incapacidad,     Whole)         /* incapacity class */ \
    X(valor_f_solidaridad,  double) \
    X(valor_f_subsistencia, double) \
    X(dias,                 double) \
    X(cnskweb,              Whole)         /* the unattended run that wrote it */ \
    X(hrs_dia,              double)        /* hours of a working day */ \
    X(paytransactionid,     Text<20>)
DEZOR_TABLE(Nvn, NVN_COLUMNS, .key = "CNSNVN", .numbered = true,
            .indexes = {"TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, ENVIO, NUMERO"});

/// Shipment totals: a row for each run that wrote novelties.
#define TEV_COLUMNS(X) \
    X(tipo_nom,  Text<4>) \
    X(clase_nom, Text<4>) \
    X(ano,       Text<4>) \
    X(mes,       Text<2>) \
    X(periodo,   Text<2>) \
    X(envio,     Text<2>) \
    X(t_horas,   double) \
    X(t_valores, Decimal<2>) \
    X(numero,    double) /* rows */ \
    X(usuario,   Text<30>) \
    X(fecha_gen, Date) \
    X(hora_gen,  Time) \
    X(estado,    Text<1>)
DEZOR_TABLE(Tev, TEV_COLUMNS, .key = "TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, ENVIO");

// clang-format on

}  // namespace dezor

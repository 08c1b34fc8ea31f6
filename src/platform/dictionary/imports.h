#pragma once

#include "platform/dictionary/codes.h"

// What the suite's flat-file importer stages for payroll.

namespace dezor {

// clang-format off

/// Imported rows, waiting to become novelties.
#define EXV_COLUMNS(X) \
    X(nrointerno,    Text<16>)  /* internal row number */ \
    X(cedula,        Text<20>)  /* identity document */ \
    X(empleado,      Text<20>) \
    X(concepto,      Text<4>) \
    X(horas,         double) \
    X(valor,         double) \
    X(n_prestamo,    Text<12>)  /* number of the source document */ \
    X(cantidad,      double) \
    X(labor,         Text<4>) \
    X(suerte,        Text<8>) \
    X(equipo,        Text<8>) \
    X(f_p_liq,       Date)      /* when payroll settles it; none for the period's end */ \
    X(f_novedad,     DateTime)  /* when the event began; none for the period's start */ \
    X(turno,         Text<4>) \
    X(horario,       Text<4>) \
    X(tipo_nom,      Text<4>)   /* the payroll and period it was imported for */ \
    X(clase_nom,     Text<4>) \
    X(ano,           Text<4>) \
    X(mes,           Text<2>) \
    X(periodo,       Text<2>) \
    X(identificador, Text<20>)  /* the run that consumed it; blank while pending */ \
    X(org,           Organisation) \
    X(salmes,        double)    /* monthly salary */ \
    X(modulo_,       Text<20>)  /* the import module that produced it */ \
    X(agreement,     Agreement) \
    X(ruta,          Text<255>) /* the imported file */ \
    X(nrocontrato,   Text<20>) \
    X(cnskweb,       Whole)
DEZOR_TABLE(Exv, EXV_COLUMNS, .key = "NROINTERNO",
            .indexes = {"EMPLEADO, CONCEPTO, NROINTERNO", "IDENTIFICADOR", "RUTA",
                        "TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, NROINTERNO"});

/// The accounting-interface rows of an agreement's import.
#define KVC_COLUMNS(X) \
    X(cnskvc,     Whole) \
    X(convenio,   Text<20>) \
    X(nroasiento, Text<16>) /* entry number: the imported row's NROINTERNO */ \
    X(tipo_nom,   Text<4>)  /* the run that consumed it */ \
    X(clase_nom,  Text<4>) \
    X(ano,        Text<4>) \
    X(mes,        Text<2>) \
    X(periodo,    Text<2>)
DEZOR_TABLE(Kvc, KVC_COLUMNS, .key = "CNSKVC", .numbered = true, .indexes = {"CONVENIO, NROASIENTO"});

// clang-format on

}  // namespace dezor

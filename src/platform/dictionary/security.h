#pragma once

#include "platform/database/table.h"

// The framework's own tables.

namespace dezor {

// clang-format off

/// Who may run a procedure. One with no rows is open to all.
#define QRTDER_COLUMNS(X) \
    X(aplicacion,    Text<20>) \
    X(procedimiento, Text<40>) \
    X(usuario,       Text<30>) \
    X(a_adi,         Whole) /* 1: may add */ \
    X(a_mod,         Whole) /* 1: may change */ \
    X(a_bor,         Whole) /* 1: may delete */ \
    X(a_veronly,     Whole) /* 1: may view */
DEZOR_TABLE(Qrtder, QRTDER_COLUMNS, .key = "APLICACION, PROCEDIMIENTO, USUARIO");

/// The group whose rules apply to a user.
#define QRTUSU_COLUMNS(X) \
    X(usuario, Text<30>) \
    X(grupo,   Text<4>)
DEZOR_TABLE(Qrtusu, QRTUSU_COLUMNS, .key = "USUARIO");

/// Control rules: what a group may not use on a window.
#define QRTCTL_COLUMNS(X) \
    X(aplicacion,    Text<20>) \
    X(procedimiento, Text<40>) \
    X(control,       Text<41>) /* its use-name, as "?Button3" */ \
    X(grupo,         Text<4>) \
    X(sccnoejec,     Text<1>)  /* "1": always; "2": while a row is being changed */ \
    X(sccver,        Text<1>)  /* "D": disabled rather than hidden */
DEZOR_TABLE(Qrtctl, QRTCTL_COLUMNS, .key = "APLICACION, PROCEDIMIENTO, CONTROL, GRUPO");

/// How the forms on a table are guarded.
#define QRTARC_COLUMNS(X) \
    X(archivo,   Text<41>) /* the table */ \
    X(etiqueta,  Text<18>) /* its label in the change log; blank: changes are not logged */ \
    X(por_campo, Whole)    /* 1: field rules apply */ \
    X(sin_grupo, Whole)    /* 1: those of the blank group, to everybody */ \
    X(negado,    Whole)    /* 1: its forms do not open */
DEZOR_TABLE(Qrtarc, QRTARC_COLUMNS, .key = "ARCHIVO");

/// Field rules.
#define QRTCMP_COLUMNS(X) \
    X(archivo,      Text<41>) \
    X(campo,        Text<41>) /* the field's use-name */ \
    X(grupo,        Text<4>) \
    X(rotulo,       Text<20>) /* replaces its prompt */ \
    X(oculto,       Whole)    /* 1: hidden */ \
    X(inhabilitado, Whole)    /* 1: disabled */ \
    X(opcional,     Whole)    /* 1: not required */ \
    X(requerido,    Whole)    /* 1: required */ \
    X(fijo,         Whole)    /* 1: disabled while a row is being changed */
DEZOR_TABLE(Qrtcmp, QRTCMP_COLUMNS, .key = "ARCHIVO, CAMPO, GRUPO");

/// Row filters: the values of a column that a user may see.
#define QRTFIL_COLUMNS(X) \
    X(usuario, Text<30>) \
    X(archivo, Text<41>) \
    X(columna, Text<41>) \
    X(valor,   Text<60>)
DEZOR_TABLE(Qrtfil, QRTFIL_COLUMNS, .key = "USUARIO, ARCHIVO, COLUMNA, VALOR");

/// The change log.
#define QRTLOG_COLUMNS(X) \
    X(cnslog,   Whole) \
    X(etiqueta, Text<18>) \
    X(archivo,  Text<41>) \
    X(imagen,   Text<1500>) /* the row, as NAME=value pairs */ \
    X(accion,   Whole)      /* 9: as it was; 1: as inserted; 2: as changed */ \
    X(usuario,  Text<30>) \
    X(fecha,    Date) \
    X(hora,     Time)
DEZOR_TABLE(Qrtlog, QRTLOG_COLUMNS, .key = "CNSLOG", .numbered = true);

/// Help texts.
#define QRTAYU_COLUMNS(X) \
    X(tema,  Text<40>)   /* the procedure, with "_" for ":" */ \
    X(texto, Text<4000>) /* a "|" starts a new line */
DEZOR_TABLE(Qrtayu, QRTAYU_COLUMNS, .key = "TEMA");

// clang-format on

}  // namespace dezor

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

// clang-format on

}  // namespace dezor

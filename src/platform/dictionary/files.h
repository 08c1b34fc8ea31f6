#pragma once

#include "platform/database/table.h"

// What the module keeps of its own.

namespace dezor {

// clang-format off

/// The files of a committed action that were not yet in their place: the action's transaction named them here, with
/// the name they wait under beside their path, and the next command on the database puts them where they go, so
/// that rows and files are there together.
#define ARP_COLUMNS(X) \
    X(cnsarp,    Whole) \
    X(equipo,    Text<255>)        /* the machine whose folder holds the file */ \
    X(ruta,      Text<4096>)       /* where it goes, from the root */ \
    X(aparte,    Text<4096>)       /* the name it waits under, beside it */ \
    X(revisa,    Text<40>)         /* the check that the file it replaces must pass; blank for none */ \
    X(hechos,    Text<12000>)      /* what its action told the check */
DEZOR_TABLE(Arp, ARP_COLUMNS, .key = "CNSARP", .numbered = true, .indexes = {"EQUIPO, RUTA", "EQUIPO, APARTE", "RUTA"});

// clang-format on

}  // namespace dezor

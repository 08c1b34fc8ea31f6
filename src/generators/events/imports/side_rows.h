#pragma once

#include "generators/events/imports/options.h"
#include "platform/dictionary/imports.h"

// What follows an imported novelty in other tables.

namespace dezor::imports {

/// The absence type that a concept's imported hours stand for; blank for most concepts.
Answer absence_type_of(Run& run, std::string_view concepto);

/// Records the novelty's hours as an absence too, when the installation and the concept ask for it.
void grabaape(Run& run, const Options& options, const Emp& emp, const Nvn& nvn);

/// Tells the accounting interface which run took the row.
void actualizar_kvc(Run& run, const Exv& exv, const Debug& debug);

}  // namespace dezor::imports

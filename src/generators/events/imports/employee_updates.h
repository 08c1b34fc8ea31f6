#pragma once

#include "frame/run/run.h"
#include "platform/dictionary/imports.h"

// Imported rows that change their employee. A code that does not exist changes nothing and gets a trace line.
// Extracting the shipment undoes none of these changes.

namespace dezor::imports {

void update_shift(Run& run, const Exv& exv, const Emp& emp);

/// Moves the employee to another branch.
void actualiza_apuntador(Run& run, const Exv& exv, const Emp& emp, const Debug& debug);

void update_department(Run& run, const Exv& exv, const Emp& emp, const Debug& debug);

/// A level may bring its department with it and, where that is an agreement, the employee's row under it.
void update_level(Run& run, const Exv& exv, const Emp& emp, const Debug& debug);

}  // namespace dezor::imports

#pragma once

#include "platform/suite/action.h"

namespace dezor {

using ExportedRow = std::vector<std::string>;

/// Writes a table as the file "`title`.csv" beside the trace log, its fields separated by ";". When someone is there,
/// the file is opened once the action has committed. A table without rows opens nothing and writes only over a file
/// already there, leaving the headings: an earlier run's rows would otherwise be taken for this run's.
void exportar(Action& action, const ExportedRow& headings, const std::vector<ExportedRow>& rows,
              std::string_view title);

}  // namespace dezor

#pragma once

#include "frame/run/run.h"
#include "generators/absence/incapacity/report_line.h"

namespace dezor {

/// Pays the incapacities of the run's employees, if the user has the right to, and leaves the export file in place of
/// the printed report.
void ogen_tnic(Run& run);

namespace incapacity {

inline constexpr std::string_view procedure_name = "ogen_tnic";

/// The generation alone, messages included, for a caller that has checked the right and presents the lines itself.
Summary genera_inc(Run& run, const ReportSink& report);

}  // namespace incapacity
}  // namespace dezor

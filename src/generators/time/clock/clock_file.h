#pragma once

#include "frame/run/run.h"

// What the two attendance generators share.

namespace dezor::clock_file {

/// Hands each line of the file that GLO:STRING names to `take`, and says so when they gave no row.
void read_lines(Run& run, const std::function<void(std::string_view line)>& take);

/// A row of hours, for payroll to value.
Nvn attendance(const Run& run, const Emp& emp, std::string_view concepto, double hours, Date day);

}  // namespace dezor::clock_file

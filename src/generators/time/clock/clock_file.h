#pragma once

#include "frame/run/run.h"

// What the two attendance generators share.

namespace dezor::clock_file {

/// Takes one line, counted from 1, and tells whether it was left out. A line left out has its trace line.
using TakeLine = std::function<bool(std::string_view line, Whole number)>;

/// Hands each line of the file that GLO:STRING names to `take`, and says so when they gave no row. A line that no
/// layout can read is left out here. The count of lines left out is kept for the launcher.
void read_lines(Run& run, const TakeLine& take);

/// Writes the trace line of a line left out, and gives true, which a TakeLine returns for it.
bool left_out(Run& run, Whole number, std::string_view reason);

/// A row of hours, for payroll to value.
Nvn attendance(const Run& run, const Emp& emp, std::string_view concepto, double hours, Date day);

}  // namespace dezor::clock_file

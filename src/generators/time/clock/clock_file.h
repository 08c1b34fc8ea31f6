#pragma once

#include "frame/run/run.h"

// What the two attendance generators share.

namespace dezor::clock_file {

// clang-format off
/// All that the clock files read of an employee: whom a line names, of which payroll and calendar class, under which
/// contract, and the codes of the post and place where the hours are booked. Anyone may be in a file, so `read_lines`
/// reads every employee of EMP, but only these columns: a field that is not listed here is not there to be read blank.
#define CLOCK_STAFF_COLUMNS(X) \
    X(empleado,    Text<20>) \
    X(tipo_nom,    Text<4>) \
    X(clase_nom,   Text<4>)  /* also the calendar class */ \
    X(nrocontrato, Text<20>) \
    X(dpto,        Text<20>) \
    X(ccosto,      Text<20>) \
    X(oficio,      Text<20>) \
    X(area,        Text<20>) \
    X(grupo,       Text<20>) \
    X(subgrupo,    Text<20>) \
    X(ubicacion,   Text<20>)
DEZOR_TABLE(ClockStaff, CLOCK_STAFF_COLUMNS, .key = "EMPLEADO");
// clang-format on

/// Takes one line, counted from 1, and tells whether it was left out. A line left out has its trace line.
using TakeLine = std::function<bool(std::string_view line, Whole number)>;

/// Told of a line, counted from 1, that no layout can read, and why, beside its trace line.
using UnreadLine = std::function<void(std::string_view line, Whole number, std::string_view reason)>;

/// Hands each line of the file that GLO:STRING names to `take`, and says so when they gave no row. A line that no
/// layout can read is left out here, and `unread` told of it. The count of lines left out is kept for the launcher.
void read_lines(Run& run, const TakeLine& take, const UnreadLine& unread = {});

/// Writes the trace line of a line left out, and gives true, which a TakeLine returns for it.
bool left_out(Run& run, Whole number, std::string_view reason);

/// The bad data that an employee's row holds, named by its own table: "EMP:DPTO contiene bytes nulos". A code cut at
/// its NUL byte may be another's department or calendar class, so the line that names the employee is left out.
std::string named_in_emp(const BadData& bad);

/// A row of hours, for payroll to value.
Nvn attendance(const Run& run, const ClockStaff& staff, std::string_view concepto, double hours, Date day);

}  // namespace dezor::clock_file

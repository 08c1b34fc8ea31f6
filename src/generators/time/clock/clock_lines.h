#pragma once

#include <array>
#include <optional>

#include "platform/values/date.h"
#include "platform/values/text.h"

// The two layouts of a clock file: fixed columns of Windows-1252. Any bytes at all are a line; a short line of punches
// reads as if it were filled with blanks.

namespace dezor::clock_file {

/// A line of the plain file: one employee's hours over a period. A group of blanks is 0 hours.
struct HourTotals {
    Text<13> empleado{};
    double rest = 0;
    double lateness = 0;
    std::array<double, 6> columns{};  ///< the last is the rest time again
    Date first{};                     ///< the first day of the hours; none when not written
    Date last{};                      ///< their last day; none when not written
    std::string fault{};              ///< why the line cannot be paid; blank when it can
};

/// The characters of a line of totals, up to the end of its last column of hours.
inline constexpr std::size_t hour_totals_width = 130;

/// A line shorter than the record is left out.
HourTotals parse_hour_totals(std::string_view line);

/// A stay at work, which has passed midnight when the exit is earlier than the entry.
struct Stay {
    Date date{};
    Time entry{};
    Time exit{};
};

/// A line of the validated file.
struct Punch {
    Text<20> empleado{};
    Text<10> fecha{};  ///< the date as it was written
    std::optional<Stay> stay{};
    std::string inconsistency{};  ///< why there is no stay
};

Punch parse_punch(std::string_view line);

/// The names and surnames of a validated line, which only the list of what could not be used shows.
Text<60> names_in(std::string_view line);

/// Why no line of this kind can be read, whatever its layout; blank for one that may be.
std::string unreadable(std::string_view line);

}  // namespace dezor::clock_file

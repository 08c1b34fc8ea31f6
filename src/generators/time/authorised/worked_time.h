#pragma once

#include "generators/time/authorised/timesheet.h"
#include "platform/payroll/calendar.h"

// Which of an employee's recorded hours count, and on which day.

namespace dezor::authorised {

/// The passes over the time lines, by their letters in the debug lines. Only the last sees the wildcard concepts.
enum class Pass : char { ordinary = 'N', sundays = 'X', wildcards = 'S' };

template <class Row>
struct Worked {
    const Row& row;
    Date day;
    double hours;
};

/// The pass's lines that have authorised hours within `days`.
std::vector<Worked<Ptlq>> worked_lines(const Timesheet& sheet, Pass pass, DateRange days);

/// A line of the period is read only by the period's own run, and valued only inside its time window: one dated
/// outside it would go unpaid in every period without a word, and is named. So is one of hours below nothing, which
/// no run pays or takes back.
void name_lines_no_run_pays(const Timesheet& sheet);

/// The programmed days within `days`, each with the hours from its entry to its exit.
std::vector<Worked<Ptud>> worked_days(const Timesheet& sheet, DateRange days);

}  // namespace dezor::authorised

#pragma once

#include "generators/time/authorised/entries.h"

// Salaries by subject: a teacher earns an amount, by the month or by the hour, under each of several concepts.

namespace dezor::authorised {

bool is_by_subject(const Hsl& hsl);

/// The hourly rate of a monthly salary by subject. It is 0, with a trace line, when no subject is basic.
double rate_of_monthly_subjects(const Timesheet& sheet, const Hsl& hsl);

/// Pays the same `hours` under each subject. With the manual mark "2", an hourly salary pays only its basic subjects.
void pay_subjects(const Timesheet& sheet, const Hsl& hsl, double hours, const Codes& codes, std::string_view manual,
                  Entries& entries);

/// Warns when a day before the last salary change meets a salary whose subjects have no header.
void revisar_faumento(const Timesheet& sheet, const Hsl& hsl, Date day);

}  // namespace dezor::authorised

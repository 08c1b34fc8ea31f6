#pragma once

#include "platform/payroll/calendar.h"

// When an employee was away. None of these costs a round trip for each call.

namespace dezor {

/// The hours of the absences that start in the range and come off the basic salary.
double o_rstaus(Tables& tables, std::string_view empleado, DateRange range);

enum class VacationState { begun_before = 1, begun_in_period = 2 };

struct PeriodVacation {
    DateRange days;  ///< from the real departure to the real return
    VacationState state;
};

/// The employee's vacations whose real dates overlap the period, earliest first. Throws BadData, naming the column,
/// when one that the period's statement chose, or one whose other date does not keep it out of the period, has a real
/// departure or return that is no date: it could have begun on any day.
std::span<const PeriodVacation> o_vacaci(Tables& tables, std::string_view empleado, const Cpr& cpr);

/// Those vacations as the suite's one-digit code: 0 for none, the state of a single one, 9 for several.
int w_vac(std::span<const PeriodVacation> vacations);

}  // namespace dezor

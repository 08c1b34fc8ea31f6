#pragma once

#include "frame/run/run.h"

namespace dezor {

enum class Retired { left_out, included };

/// The setting by which a generator pays retired employees as well: "S" lets them in.
Setting include_retired(std::string_view read_by, std::string_view key);

/// Whom that setting lets in.
Retired retired_of(Run& run, const Setting& include_retired);

/// The employee with that code, when of the run's payroll and, unless `retired` says otherwise, active.
const Emp* employee_of_run(Run& run, std::string_view code, Retired retired = Retired::left_out);

/// The same for a source row of `table`. Its code may name no employee at all: such a row can be paid to no one, and
/// is named in the trace log rather than left to vanish ("NO PROCESADO - Empleado 9999 registro AJ-041: AJE:EMPLEADO
/// no existe"). So is one whose employee's row holds bad data ("... EMP:VAR_TRA_01 no es un numero").
const Emp* employee_of_row(Run& run, std::string_view table, std::string_view code, std::string_view source_row,
                           Retired retired = Retired::left_out);

/// Throws BadData, naming the column, when the employee's seniority or last salary change is a stored text that is no
/// date: either could be any day. Left empty they keep their meaning, seniority from always and no change of salary.
void check_employee_dates(const Emp& emp);

/// The employee's salary history in date order. Throws BadData, naming the column, when a row's date is a stored text
/// that is no date, which would put its salary in force on any day.
std::span<const Hsl* const> dated_salary_history(Tables& tables, const Emp& emp);

/// Whether a search of the salary history reaches the row dated at the employee's last salary change.
enum class LastChange { included, left_out };

/// The latest salary dated on or before `bound`, leaving aside rows that are recorded ahead of the employee's last
/// change. Null when there is none: the current salary then stands. Throws BadData as `dated_salary_history` does.
const Hsl* salary_at(Tables& tables, const Emp& emp, Date bound, LastChange last_change = LastChange::included);

/// The statement that debug lines show for that search.
Sql salary_history_of(const Emp& emp);

/// The trace line of an employee who is passed over for want of a salary.
void trace_no_salary(Run& run, const Emp& emp);

/// A salary is for one payroll period. Throws BadData when the period has no hours.
double hourly_rate(double salary, const Tnm& tnm);

/// An integral salary has the statutory benefits paid within it.
bool has_integral_salary(const Emp& emp, const Vsy& vsy);

/// The benefit factor of an integral salary, in percent: the employee's own, or else the system's.
double benefit_factor(const Emp& emp, const Vsy& vsy);

enum class SalaryKind { plain, flexible, subjects_by_month, subjects_by_hour, unknown };

SalaryKind salary_kind(const Hsl& hsl);

/// Whether a salary by subject has its header. When it has not, a trace line says so.
bool has_subjects(Run& run, const Hsl& hsl);

}  // namespace dezor

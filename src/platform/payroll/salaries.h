#pragma once

#include "platform/database/tables.h"
#include "platform/dictionary/employees.h"
#include "platform/dictionary/payrolls.h"

namespace dezor {

/// An employee's salary rows, oldest first.
std::span<const Hsl* const> salary_history(Tables& tables, const Emp& emp);

/// The salary in force: the row that the employee names, else the latest. Null for an employee with no salary.
const Hsl* o_cnshsl(Tables& tables, const Emp& emp);

/// The share of a full day that a working-day code stands for.
double o_factor(Tables& tables, std::string_view jornada);

/// The share of the working day that a salary by subject covers.
double o_fcthsl(Tables& tables, const Hsl& hsl);

/// The monthly flexible parts of a salary whose concepts are in the grouping.
double o_salempc(Tables& tables, const Hsl& hsl, std::string_view grouping);

/// The hourly pay of the subjects of a salary whose concepts are in the grouping.
double o_salempm(Tables& tables, const Hsl& hsl, const Tnm& tnm, std::string_view grouping);

/// Payroll pays under capitals what a grouping typed by hand may name in small letters: a concept is in the grouping
/// as the grouping names it or in capitals.
bool is_in_grouping(Tables& tables, std::string_view grouping, std::string_view concepto);

/// Throws BadData naming the grouping and `named_by`, the setting or column that names it, where it takes in no concept
/// or does not exist: whatever is valued over it finds nothing paid.
void require_concepts_in(Tables& tables, std::string_view grouping, std::string_view named_by);

/// Throws BadData naming the setting, `association_named_by` or `concept_named_by`, where no employee belongs to the
/// association under the concept: such as one typed in small letters, it would look like one of which the employee is
/// no member, and its amount would be left out unseen.
void require_members_of(Tables& tables, std::string_view asociacion, std::string_view concepto,
                        std::string_view association_named_by, std::string_view concept_named_by);

/// The concepts of the grouping by the same rule, as a sub-select: "CONCEPTO IN " + concepts_of_grouping(grouping).
Sql concepts_of_grouping(std::string_view grouping);

/// The condition that the concept `column` of another table is one of the grouping, read as a row read takes it: where
/// the engine keeps any text (`any_text`), a concept that another program wrote longer than its column is its first
/// four characters, and trailing blanks still do not count.
Sql concept_in_grouping(const Sql& column, std::string_view grouping, bool any_text);

/// The shares of the grouping that name a concept, in the table's order. Throws BadData where two of them that count
/// (all, or those `counts` takes) name one concept, once in small letters and once in capitals: whoever goes through
/// them would pay it twice.
std::vector<const Cad*> shares_of(Tables& tables, std::string_view grouping, bool (*counts)(const Cad&) = nullptr);

}  // namespace dezor

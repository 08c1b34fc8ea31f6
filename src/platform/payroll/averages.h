#pragma once

#include "platform/dictionary/employees.h"
#include "platform/payroll/dated_sums.h"

// Figures taken from earlier payrolls. None costs a round trip for each call.

namespace dezor {

/// The hours and value that the employee's present payroll has paid in the range on the concepts of a grouping.
Sums o_salpro(Tables& tables, std::string_view grouping, const Emp& emp, DateRange range);

/// What an average salary is taken over.
struct Prs {
    Text<4> agrup_cpt_ba{};  ///< the grouping of the concepts that count
    Date f_fin{};            ///< the last day
    Whole diaslrprm = 0;     ///< how many days
};

/// The average pay of an hour. Throws BadData when the days have no hours.
double o_promsal(Tables& tables, const Prs& prs, const Emp& emp, const Tnm& tnm);

/// The contribution base of an hour, as reported to a social-security service in the range; 0 when there is none.
double o_ibcama(Tables& tables, std::string_view docto_ident, std::string_view servicio, DateRange range);

}  // namespace dezor

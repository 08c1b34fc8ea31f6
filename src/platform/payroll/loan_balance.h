#pragma once

#include <span>

#include "platform/dictionary/loans.h"

namespace dezor {

/// What is still owed on a loan. `saldomsp` is GLO:SALDOMSP: an "S" in second place counts the accrued insurance too.
double o_sldmsp(const Msp& msp, std::string_view saldomsp);

/// Whether GLO:SALDOMSP counts the accrued insurance as owed.
bool counts_insurance(std::string_view saldomsp);

/// What is unpaid of a loan's instalment commitments that were due before the period began.
double overdue_balance(std::span<const Lib* const> commitments, Date period_start);

}  // namespace dezor

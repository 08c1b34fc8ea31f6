#pragma once

#include "generators/events/savings/pending_rows.h"

namespace dezor::savings {

/// The grouping of concepts whose flexible salary parts count towards a special instalment's salary cap.
constexpr ConceptVariable agrup_empc{.key = "Kvhe:AgrupEMPC"};

enum class InstalmentKind { percentage, days, matched, fixed, special };

InstalmentKind instalment_kind(const Ahe& ahe);

/// Writes what the employee saves in this period and, for the matched kind, what the company adds. Throws BadData,
/// before it writes, when the payroll type has no days or hours to divide by.
void cuota_n(const Plan& plan, PendingRows& pending);

}  // namespace dezor::savings

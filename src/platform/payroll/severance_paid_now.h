#pragma once

#include "platform/dictionary/severance.h"
#include "platform/values/number.h"

namespace dezor {

/// Whether the severance to pay now passes, to the cent paid, the severance its row records: a figure mistyped, whose
/// surplus would be paid beyond what is owed, in payroll or to the fund alike. A severance worked out by days keeps
/// fractions of a cent that the figure to pay rounds up. A row that records no severance says nothing of it.
inline bool pays_beyond_severance(const Ces& ces) {
    const double surplus = rounded(ces.vlr_ces_pago, Unit::cents) - rounded(ces.vlr_cesantia, Unit::cents);
    return ces.vlr_cesantia > 0 && without_noise(surplus) > 0;
}

}  // namespace dezor

#pragma once

#include "platform/database/tables.h"
#include "platform/dictionary/employees.h"
#include "platform/dictionary/loans.h"

namespace dezor {

/// The rows of an index or currency series. Throws BadData when one of them is dated on no day: it could be the rate of
/// any day, so which rate is in force cannot be told.
std::span<const Mndc* const> series_of(Tables& tables, std::string_view series);

/// A salary stated in another currency, at that currency's latest rate up to `f_final`. None without such a rate.
std::optional<double> polsalariomnd(Tables& tables, const Hsl& hsl, Date f_final);

}  // namespace dezor

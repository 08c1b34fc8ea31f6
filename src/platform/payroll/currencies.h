#pragma once

#include "platform/database/tables.h"
#include "platform/dictionary/employees.h"

namespace dezor {

/// A salary stated in another currency, at that currency's latest rate up to `f_final`. None without such a rate.
std::optional<double> polsalariomnd(Tables& tables, const Hsl& hsl, Date f_final);

}  // namespace dezor

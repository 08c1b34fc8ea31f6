/*
 * Finds the rate in force on a day in a dated series and converts a salary with it. `series_of`
 * checks the dates of the whole series before `polsalariomnd` searches it.
 */
#include "platform/payroll/currencies.h"

#include "platform/dictionary/loans.h"

namespace dezor {

std::span<const Mndc* const> series_of(Tables& tables, std::string_view series) {
    const auto rows = tables.having<&Mndc::origen>(series);
    for (const Mndc* mndc : rows) {
        if (!mndc->fecha.is_set()) {
            throw BadData(fmt::format("MNDC:FECHA {}", mndc->fecha.is_unreadable() ? "no es una fecha" : "sin fecha"));
        }
    }
    return rows;
}

std::optional<double> polsalariomnd(Tables& tables, const Hsl& hsl, Date f_final) {
    const auto rates = series_of(tables, hsl.moneda);
    // The binary search needs the rows in ascending date order. It lands just past `f_final`, so a
    // rate dated that very day still counts.
    const auto later = std::ranges::upper_bound(rates, f_final, {}, &Mndc::fecha);
    if (later == rates.begin()) return std::nullopt;
    return hsl.salario * (*std::prev(later))->valor;
}

}  // namespace dezor

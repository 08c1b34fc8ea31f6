#include "platform/payroll/currencies.h"

#include "platform/dictionary/loans.h"

namespace dezor {

std::optional<double> polsalariomnd(Tables& tables, const Hsl& hsl, Date f_final) {
    const auto rates = tables.having<&Mndc::origen>(hsl.moneda);
    const auto later = std::ranges::upper_bound(rates, f_final, {}, &Mndc::fecha);
    if (later == rates.begin()) return std::nullopt;
    return hsl.salario * (*std::prev(later))->valor;
}

}  // namespace dezor

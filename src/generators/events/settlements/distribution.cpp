#include "generators/events/settlements/distribution.h"

#include <set>

namespace dezor::settlements {
namespace {

/// The hours that a whole detail stands for: its own, or else those of the whole basis. Under agreements every
/// agreement is weighed against the whole basis too, or the agreements together would share out more than the detail.
double base_hours(const Basis& basis, const Lqd& detail) {
    if (!basis.by_agreement && detail.horas > 0) return detail.horas;
    double hours = 0;
    for (const Nvn* row : basis.rows) hours += row->horas;
    return hours;
}

/// Under agreements, one pass over the basis for each, in the order of their codes; otherwise one pass.
std::set<std::string> passes_of(const Basis& basis) {
    if (!basis.by_agreement) return {""};
    std::set<std::string> agreements;
    for (const Nvn* row : basis.rows) agreements.insert(upper(row->agreement.convenio));
    return agreements;
}

/// A row that has a value of its own keeps it; any other gets the part that its hours earn.
std::optional<double> share_of(const Basis& basis, const Nvn& row, double value, double hours, Rounding rounding) {
    if (!basis.by_agreement && row.valor > 0) return row.valor;
    if (hours <= 0) return std::nullopt;
    const double share = value * row.horas / hours;
    return rounding.unit ? rounded(share, *rounding.unit, rounding.half) : share;
}

/// No money is lost, made or taken back: the shares are paid in order until the detail is spent, and the last
/// takes whatever the others leave.
void settle_remainder(std::vector<Share>& shares, double value) {
    double left = value;
    for (Share& share : shares) {
        share.value = &share == &shares.back() ? left : std::clamp(share.value, 0.0, left);
        left = without_noise(left - share.value);
    }
}

}  // namespace

Rounding Rounding::named(const AnyText& letter) {
    if (letter.blank() || letter.is("S") || letter.is("N")) return {Unit::whole};
    if (letter.is("A")) return {Unit::hundreds, Half::down};
    return {unit_named(letter, "MCDUT")};
}

Distribution distribute(const Basis& basis, const Lqd& detail, double value, Rounding rounding) {
    Distribution result;
    const double hours = base_hours(basis, detail);
    for (const std::string& agreement : passes_of(basis)) {
        result.last_agreement = agreement;
        for (const Nvn* row : basis.rows) {
            if (!row->concepto.is(detail.concepto)) continue;
            ++result.matched;
            if (basis.by_agreement && !row->agreement.convenio.is(agreement)) continue;
            if (const std::optional<double> share = share_of(basis, *row, value, hours, rounding)) {
                result.shares.push_back({row, *share, result.matched});
            } else {
                ++result.without_hours;
            }
        }
    }
    settle_remainder(result.shares, value);
    return result;
}

}  // namespace dezor::settlements

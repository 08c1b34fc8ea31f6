#include "generators/events/settlements/distribution.h"

#include <map>

namespace dezor::settlements {
namespace {

/// The hours that a whole detail stands for, in each pass over the basis. Without agreements there is one pass.
std::map<std::string, double> hours_of_passes(const Basis& basis, const Lqd& detail) {
    if (!basis.by_agreement && detail.horas > 0) return {{"", detail.horas}};

    std::map<std::string, double> hours;
    for (const Nvn* row : basis.rows) hours[basis.by_agreement ? upper(row->agreement.convenio) : ""] += row->horas;
    return hours;
}

/// A row that has a value of its own keeps it; any other gets the part that its hours earn.
std::optional<double> share_of(const Basis& basis, const Nvn& row, double value, double hours, Rounding rounding) {
    if (!basis.by_agreement && row.valor > 0) return row.valor;
    if (hours <= 0) return std::nullopt;
    const double share = value * row.horas / hours;
    return rounding.unit ? rounded(share, *rounding.unit, rounding.half) : share;
}

/// No money is lost or made: the last share is whatever the others leave, even when that is negative.
void settle_remainder(std::vector<Share>& shares, double value) {
    if (shares.empty()) return;
    shares.back().value = 0;
    for (const Share& share : shares) value -= share.value;
    shares.back().value = without_noise(value);
}

}  // namespace

Rounding Rounding::named(const AnyText& letter) {
    if (letter.blank() || letter.is("S") || letter.is("N")) return {Unit::whole};
    if (letter.is("A")) return {Unit::hundreds, Half::down};
    return {unit_named(letter, "MCDUT")};
}

Distribution distribute(const Basis& basis, const Lqd& detail, double value, Rounding rounding) {
    Distribution result;
    for (const auto& [agreement, hours] : hours_of_passes(basis, detail)) {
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

#include "generators/absence/incapacity/day_31.h"

#include "generators/absence/incapacity/floors.h"

namespace dezor::incapacity {
namespace {

/// The concept of the row of a 31st: of the basic salary's concept, or for mode "T" of the type's.
constexpr ConceptVariable cpt_paga31{.key = "Inc:CptPaga31"};
/// "S": a 31st counts the employee's own day, part time included.
constexpr ConceptVariable factor_dia31{.key = "Inc:FactorDia31"};

/// The days of the episode inside the window. On the commercial count, an end that the window cuts is the 30th.
DateRange revisa31(const Episode& episode) {
    const Window& window = episode.window;
    const bool to_30th = episode.type.period_days == PeriodDays::counted_commercial && window.last.day() == 31;
    DateRange dates{episode.ine.f_ini, episode.ine.f_fin};
    if (dates.last > window.last) dates.last = to_30th ? window.last - 1 : window.last;
    if (dates.first < window.first) dates.first = to_30th ? window.last - 1 : window.first;
    return dates;
}

}  // namespace

std::optional<PayPart> row_of_31st(const Payment& payment) {
    const Episode& episode = payment.episode;
    if (!episode.window.dia31 || payment.w_hrs <= 0) return std::nullopt;

    const Day31 mode = episode.type.day31;
    const Text<4>& holder = mode == Day31::paid_if_inside ? episode.inc.concepto : episode.run.vsy.cpto_bas;
    const PayPart& last = payment.last_part;
    PayPart row{.concepto = episode.run.variable(holder, cpt_paga31),
                .w_horas = episode.variable(factor_dia31).is("S") ? episode.day_hours() : episode.tnm.hrs_dia,
                .porc = last.porc,
                .w_sal_ic = last.w_sal_ic,
                .dates = mode == Day31::paid_if_inside ? revisa31(episode) : payment.dates,
                .of_range = last.of_range};
    if (row.concepto.blank()) return std::nullopt;
    if (mode == Day31::paid_if_inside && (count_31sts(row.dates) == 0 || row.w_horas < 1)) return std::nullopt;
    if (mode == Day31::hours_only && exceeds(episode.tnm.hrs_dia * episode.tnm.dias_p, payment.w_hrstt)) {
        return std::nullopt;
    }

    if (mode != Day31::hours_only) row = valued(episode, row);
    if (row.valor_i > 0) row = ajustem_minimo_31(episode, row);
    row.base = episode.monthly(row.w_sal_ic);
    return row;
}

}  // namespace dezor::incapacity

/*
 * Works out the bonus row that is paid once on the days gathered in an employee's vector. The
 * terms must already be in the vector, as a blank concept there means no bonus. The days inside
 * the window are counted first, then corrected for the opening days and for earlier runs, and what
 * remains is turned into hours and valued at the vector's hourly bonus.
 */
#include "generators/absence/incapacity/end_bonus.h"

#include "generators/absence/incapacity/bonus.h"

namespace dezor::incapacity {
namespace {

using Day = DayVector::Day;

/// The days of extensions; without any, those of the longest episode.
Whole days_in_window(const DayVector& inev, DateRange window) {
    Whole of_extensions = 0;
    Day longest;
    for (const Day& day : inev.days) {
        if (!window.contains(day.fecha)) continue;
        if (day.of_extension) ++of_extensions;
        // On a tie the episode entered first stays the longest.
        if (day.diast > longest.diast) longest = day;
    }
    if (of_extensions > 0 || longest.cns <= 0) return of_extensions;
    // Counts the days entered for that episode, not its length: one of 12 days with 8 of them in
    // the window gives 8.
    return std::ranges::count_if(inev.days,
                                 [&](const Day& day) { return day.cns == longest.cns && window.contains(day.fecha); });
}

/// In the run in which the illness reaches the cap, its opening days are left out. Mode "I" then also pays the days
/// of earlier runs, if they went beyond those.
Whole days_to_pay(const Episode& episode, BonusMode mode, const DayVector& inev, DateRange window, Whole in_window) {
    const Whole diassoloant =
        std::ranges::count_if(inev.days, [&](const Day& day) { return day.fecha < window.first; });
    if (diassoloant >= inev.topedias) return in_window;

    const bool from_set_day = mode == BonusMode::at_end_from_set_day;
    // The set day itself is paid, hence the 1 taken off: with topedias at 10, no earlier days and
    // 15 in the window, 9 are left out and 6 are paid.
    const Whole left_out = std::max<Whole>((from_set_day ? inev.diasapartir : inev.topedias) - 1, 0);
    if (!from_set_day || diassoloant <= left_out) return in_window - left_out;

    episode.debug("Sumando HorasSoloANT$ {} rESTOdIAS$ {}", episode.hours_of(diassoloant),
                  episode.hours_of(diassoloant - left_out));
    // With diasapartir at 3, topedias at 10, 6 earlier days and 8 in the window, this pays 8 - 2 +
    // 6 = 12 days, the 3rd to the 14th.
    return in_window - left_out + diassoloant;
}

}  // namespace

std::optional<PayPart> bonificacion_al_final(const Episode& episode, const PayPart& last_part, const DayVector& inev,
                                             DateRange window) {
    if (inev.cpto_bonf.blank()) return std::nullopt;
    const BonusMode mode = bonus_mode_of(episode);
    if (mode != BonusMode::at_end_on_basic && mode != BonusMode::at_end_from_set_day) return std::nullopt;

    const Whole in_window = days_in_window(inev, window);
    if (std::ssize(inev.days) < inev.topedias) {
        episode.debug(" NO PAGAR BONIFICACION POR M DiasTope$ {} Menores que INEVtopedias {} WH_Prim$ {}",
                      inev.days.size(), inev.topedias, episode.hours_of(in_window));
        return std::nullopt;
    }
    const double wh_prim = episode.hours_of(days_to_pay(episode, mode, inev, window, in_window));
    // Leaving out the opening days can bring the count to zero or below, which means no row rather
    // than a negative one.
    if (wh_prim <= 0) return std::nullopt;

    PayPart bonus = finbonificacion(episode, inev, last_part, 0, inev.salariohorainc * wh_prim);
    // Set after finbonificacion, so that the row carries the concept and the episode of the
    // vector's terms whatever that call filled in.
    bonus.concepto = inev.cpto_bonf;
    bonus.cnsine = inev.cnsine;
    return bonus;
}

}  // namespace dezor::incapacity

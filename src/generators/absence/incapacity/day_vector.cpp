/*
 * Collects distinct days of incapacity, in the order entered, until the vector is full. A date
 * belongs to whichever episode enters it first, so the order of the calls to llena_vecinev decides
 * whose terms it carries. day_vector_of starts from an empty vector and enters a chain link by
 * link.
 */
#include "generators/absence/incapacity/day_vector.h"

namespace dezor::incapacity {

void DayVector::llena_vecinev(DateRange dates, Day model, const Debug& debug) {
    debug(" llena_vecinev  vecf_ini$ {} vecf_fin$ {} LOCVECDIAS# {}", dates.first, dates.last, model.diast);
    // Episodes mostly follow one another, so a date outside the days held needs no search among them.
    DateRange held{Date::last(), Date()};
    if (!days.empty()) {
        const auto [earliest, latest] = std::ranges::minmax_element(days, {}, &Day::fecha);
        held = {earliest->fecha, latest->fecha};
    }
    const std::size_t earlier = days.size();
    // Past every day held, no date of the stretch is held yet.
    if (dates.first.is_set() && (days.empty() || dates.first > held.last)) {
        // A stretch typed backwards enters nothing, and push_back checks no bound itself: with 85
        // days held, a stretch of 10 enters 5.
        const int count = std::clamp(days_of(dates), 0, static_cast<int>(capacity - days.size()));
        for (int day = 0; day < count; ++day) {
            model.fecha = dates.first + day;
            days.push_back(model);
        }
    } else {
        const auto is_held = [&](Date day) {
            return held.contains(day) && std::ranges::find(days, day, &Day::fecha) != days.end();
        };
        // With the 1st to the 5th held, a stretch from the 4th to the 8th enters the 6th, 7th and
        // 8th. No date comes up twice here, so `held` need not grow.
        for (model.fecha = dates.first; model.fecha <= dates.last && days.size() < capacity; ++model.fecha) {
            if (model.fecha.is_set() && !is_held(model.fecha)) days.push_back(model);
        }
    }
    if (!debug) return;
    for (std::size_t at = earlier; at < days.size(); ++at) {
        const Date entered = days.begin()[at].fecha;
        debug(" CARGAR VECTORFECHAS XF# {} INEVFecha {} FCTL$ {}", at + 1, entered, entered.number());
    }
}

DayVector day_vector_of(const Chain& chain, const Employee& employee, const Debug& debug) {
    DayVector inev;
    for (const auto& [ine, dates, days_so_far] : chain.links) {
        if (employee.was_left_out(*ine)) continue;
        // The length still counts the links skipped above, since verprorroga had already totalled
        // them.
        inev.llena_vecinev(dates, {.of_extension = true, .cns = ine->cnsine, .diast = truncated(days_so_far)}, debug);
    }
    return inev;
}

}  // namespace dezor::incapacity

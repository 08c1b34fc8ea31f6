#include "generators/absence/incapacity/opening_days.h"

namespace dezor::incapacity {
namespace {

double hours_before_window(const Episode& episode) {
    return episode.hours_of(std::max(episode.window.first - episode.ine.f_ini, 0));
}

/// Takes the hours that earlier runs paid off the first days and, only if they cover those, off the unpaid days.
/// Returns them when they cover both, and 0 otherwise.
double take_off(OpeningDays& due, double paid) {
    for (double* hours : {&due.w_hprim, &due.w_hnpag}) {
        *hours = hours_beyond(*hours, paid);
        if (*hours > 0) paid = 0;
    }
    return paid;
}

void ya_pago(const Episode& episode, OpeningDays& due) {
    due.w_hant = take_off(due, hours_before_window(episode));
    due.diasant = episode.window.first - episode.ine.f_ini;
}

void ya_pagopro(const Episode& episode, OpeningDays& due) {
    const double w_hant_p = hours_before_window(episode);
    due.w_hana += std::min(w_hant_p, std::max(due.w_hprim, 0.0));
    take_off(due, w_hant_p);
}

/// Of an extended episode that is itself still being paid, only the days before the window count.
int days_covered_by(const Ine& extended, const Episode& episode) {
    const Date start = episode.window.first;
    const bool runs_into_window = extended.f_ini < start && extended.f_fin >= start;
    return runs_into_window && !episode.settings.counts_whole_previous_episode ? start - extended.f_ini
                                                                               : days_held(extended);
}

/// Each other extension of the chain counts as one day.
double ctlqinep(const Episode& episode) {
    return episode.settings.counts_other_extensions ? episode.hours_of(std::ssize(episode.other_extensions())) : 0;
}

/// An extension owes opening days only while its chain has not used up those of the episode that it extends.
void continue_chain(const Episode& episode, OpeningDays& due) {
    const Ine& ine = episode.ine;
    const Ine* a_ine = episode.employee.episode_starting(ine.fecha_ant);
    const Inc* a_inc = a_ine ? episode.run.tables.find<Inc>(a_ine->incapc) : nullptr;
    if (!a_inc) {
        episode.debug(" EN TIPO_INC POR prorroga ERROR Empleado {} INE:FECHA_ANT {} sin {}", ine.empleado,
                      ine.fecha_ant, a_ine ? "INC" : "INE");
    }
    const double w_hpria = a_inc ? episode.hours_of(a_inc->dias_prim) : 0;
    const double w_hnpaa = a_inc ? episode.hours_of(a_inc->dias_npag) : 0;
    const double covered = a_ine ? episode.hours_of(days_covered_by(*a_ine, episode)) : 0;

    due.first_hours_left_in_chain = w_hpria > 0 ? hours_beyond(w_hpria, covered) : 0;
    due.w_hana = covered + ctlqinep(episode);
    const auto still_due = [&](double own, double of_chain) {
        if (of_chain < 0) return own;
        return exceeds(of_chain, due.w_hana) ? hours_beyond(own, due.w_hana) : 0;
    };
    due.w_hprim = still_due(due.w_hprim, w_hpria);
    due.w_hnpag = still_due(due.w_hnpag, w_hnpaa);

    if (ine.estado == "1") ya_pagopro(episode, due);
    due.diasant = due.w_hana / episode.tnm.hrs_dia * episode.fct;
}

}  // namespace

OpeningDays tipo_inc(const Episode& episode) {
    OpeningDays due{.w_hprim = static_cast<double>(episode.inc.dias_prim) * episode.counted_day_hours(),
                    .w_hnpag = static_cast<double>(episode.inc.dias_npag) * episode.counted_day_hours()};
    if (is_extension(episode.ine)) {
        continue_chain(episode, due);
    } else if (!is_never_paid(episode.ine)) {
        ya_pago(episode, due);
    }
    return due;
}

}  // namespace dezor::incapacity

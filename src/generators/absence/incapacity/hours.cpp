#include "generators/absence/incapacity/hours.h"

namespace dezor::incapacity {
namespace {

/// A flexible parental leave is taken by half days.
constexpr double factorparen = 0.5;

/// The days of an episode that fills the period.
double verdiasprd(const Episode& episode) {
    const double counted = days_of(episode.window);
    switch (episode.type.period_days) {
        case PeriodDays::counted: return counted;
        case PeriodDays::counted_commercial: return std::min(counted, episode.tnm.dias_p);
        case PeriodDays::of_payroll_type: break;
    }
    return episode.tnm.dias_p;
}

bool earns_february_credit(const Episode& episode, DateRange dates, Date datefeb) {
    switch (episode.type.february) {
        case February::all: return dates.first <= datefeb;
        case February::running_on: return episode.ine.f_fin != datefeb;
        case February::starting_on_last_day: return dates.first == datefeb && episode.fct == 1;
        case February::none: break;
    }
    return false;
}

/// The days that February lacks, for a stretch that reaches its end with the window. They are dropped altogether
/// when they would make more than a full period.
int manejofebrero(const Episode& episode, const Stretch& stretch) {
    const Date end = episode.window.last;
    if (!earns_february_credit(episode, stretch.dates, end)) return 0;
    if (end != end.month_end() || episode.window.first > end || stretch.dates.last < end) return 0;

    const int credit = february_credit(end);
    const double difhrs = stretch.hours + (credit - episode.tnm.dias_p) * episode.day_hours();
    return difhrs > 0.01 ? 0 : credit;
}

/// The stretch is cut at the end of the window but not at its start: a certificate that comes late is paid whole.
Stretch fechasx(const Episode& episode, DateRange dates) {
    dates.last = std::min(dates.last, episode.window.last);
    if (episode.type.period_days == PeriodDays::counted_commercial) dates.last = commercial_day(dates.last);

    Stretch stretch{dates, days_of(dates) * episode.counted_day_hours()};
    stretch.hours += manejofebrero(episode, stretch) * episode.counted_day_hours();
    if (episode.inc.parental_flex == "1") stretch.hours *= factorparen;
    return stretch;
}

/// Earlier runs have paid it up to the window.
bool is_under_way(const Episode& episode) {
    return !is_never_paid(episode.ine) &&
           (episode.ine.f_ini <= episode.window.first || episode.ine.f_fin < episode.window.first);
}

Stretch hrs_estado1(const Episode& episode) {
    const Ine& ine = episode.ine;
    if (ine.f_fin < episode.window.first) return {};

    const DateRange dates{episode.window.first, std::min(ine.f_fin, episode.window.last)};
    const double days = ine.f_fin > episode.window.last ? verdiasprd(episode) : days_of(dates);
    const int credit = manejofebrero(episode, {{ine.f_ini, ine.f_fin}, days * episode.day_hours()});
    return {dates, (days + credit) * episode.day_hours()};
}

Stretch hrs_atrasada(const Episode& episode) {
    const Ine& ine = episode.ine;
    const bool atrasada = ine.f_ini < episode.window.first;
    if (!atrasada || !episode.settings.late_episodes_pay_balance) return fechasx(episode, {ine.f_ini, ine.f_fin});
    return {{ine.f_ini, ine.f_fin}, std::min(verdiasprd(episode) * episode.counted_day_hours(), episode.saldo())};
}

}  // namespace

Stretch hrs_incapc(const Episode& episode) {
    Stretch stretch = is_under_way(episode) ? hrs_estado1(episode) : hrs_atrasada(episode);
    stretch.hours = hours_beyond(stretch.hours, 0);
    return stretch;
}

std::optional<Stretch> late_days(const Episode& episode) {
    const Ine& ine = episode.ine;
    const bool atrasadar = ine.finir.is_set() && ine.finir < episode.window.first;
    if (episode.type.cptincatra.blank() || !atrasadar || is_under_way(episode)) return std::nullopt;

    const Stretch late = fechasx(episode, {ine.finir, std::min(ine.ffinr, episode.window.first - 1)});
    return late.hours > 0 ? std::optional(late) : std::nullopt;
}

}  // namespace dezor::incapacity

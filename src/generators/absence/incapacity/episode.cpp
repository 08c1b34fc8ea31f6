#include "generators/absence/incapacity/episode.h"

#include "frame/run/source_dates.h"

namespace dezor::incapacity {
namespace {

/// A period ends on the 30th even in a longer month, which would leave the 31st of an episode to no run.
bool dia31(const Ine& ine, const Type& type, Date window_end) {
    if (type.day31 == Day31::ignored || o_lastday(window_end) != 31) return false;
    const bool ends_the_month = window_end.day() == 30 || (window_end.day() == 31 && type.calendario.is("C"));
    return ends_the_month && DateRange{ine.f_ini, ine.f_fin}.contains(window_end.month_end());
}

/// Closed as its state reads; one whose state is no number is left out for it on its own.
bool is_surely_closed(const Ine& ine) {
    try {
        return is_closed(ine);
    } catch (const BadData&) {
        return false;
    }
}

}  // namespace

const Ine* Employee::episode_starting(Date day) const {
    const auto found = std::ranges::lower_bound(episodes, day, {}, &Ine::f_ini);
    return found != episodes.end() && found->f_ini == day ? &*found : nullptr;
}

const Ine* Employee::holding_days_of(const Ine& ine) const {
    // The history runs by first day, so none that begins after `ine` ends is looked at.
    for (const Ine& other : episodes) {
        if (other.f_ini.is_set() && other.f_ini > ine.f_fin) break;
        if (other.cnsine == ine.cnsine || !other.f_ini.is_set() || !other.f_fin.is_set()) continue;
        if (other.cnsine > ine.cnsine && !is_surely_closed(other)) continue;
        if (other.f_ini <= other.f_fin && other.f_ini <= ine.f_fin && ine.f_ini <= other.f_fin) return &other;
    }
    return nullptr;
}

void Employee::colaprorroga(const Ine& ine) {
    const bool is_repeated = !qinep.empty() && qinep.back()->f_ini == ine.f_ini;
    if (is_extension(ine) && ine.fecha_ant.is_set() && !is_repeated) qinep.push_back(&ine);
}

Window window_of(const Ine& ine, const Type& type, DateRange period) {
    if (!dia31(ine, type, period.last)) return {period};
    return {{period.first, period.last + 1}, true};
}

std::vector<const Ine*> Episode::other_extensions() const {
    std::vector<const Ine*> others;
    for (const Ine* extension : employee.qinep) {
        if (extension->fecha_ant == ine.fecha_ant && extension->f_ini != ine.f_ini) others.push_back(extension);
    }
    return others;
}

Date Episode::onset() const {
    if (!is_extension(ine) || !ine.fecha_ant.is_set())
        return settings.bases_on_real_dates ? real_start(ine) : ine.f_ini;
    if (!settings.bases_on_real_dates) return ine.fecha_ant;
    const Ine* extended = employee.episode_starting(ine.fecha_ant);
    return extended ? real_start(*extended) : Date();
}

Date Episode::real_start(const Ine& ine) {
    require_dates(ine, ine.finir);
    return ine.finir;
}

}  // namespace dezor::incapacity

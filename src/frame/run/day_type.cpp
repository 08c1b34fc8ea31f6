#include "frame/run/day_type.h"

#include "platform/dictionary/calendars.h"

namespace dezor {
namespace {

/// For each calendar class, what its first day dated on no day holds: such a day could be any date's, holiday or not,
/// so the class of no date of that calendar can be told.
struct UndatedDays {
    explicit UndatedDays(Tables& tables) {
        for (const Dnh& dnh : tables.all<Dnh>()) {
            if (dnh.fecha.is_set()) continue;
            faults.try_emplace(
                key_of(dnh.clase),
                fmt::format("DNH:FECHA {}", dnh.fecha.is_unreadable() ? "no es una fecha" : "sin fecha"));
        }
    }

    std::unordered_map<std::string, std::string> faults;
};

DayType day_type(Run& run, const Text<4>& calendar_class, Date date, DayCalendar calendar) {
    if (calendar == DayCalendar::general) {
        const auto& undated = run.tables.cached<UndatedDays>().faults;
        if (const auto fault = undated.find(key_of(calendar_class)); fault != undated.end())
            throw BadData(fault->second);
    }
    if (calendar == DayCalendar::shifts) {
        if (const Dnt* dnt = run.tables.find<Dnt>(calendar_class, date)) {
            return {.clase_dia = dnt->clase_dia, .is_listed = true};
        }
    } else if (const Dnh* dnh = run.tables.find<Dnh>(calendar_class, date)) {
        return {.clase_dia = dnh->tipdia, .is_holiday = dnh->ind_fest == "S", .is_listed = true};
    }
    return {.clase_dia = run.vsy.clase_dia};
}

}  // namespace

const Text<4>& calendar_class(const Vsy& vsy, const Emp& emp) {
    return vsy.mnj_vacac == "E" ? emp.clase_vac : emp.clase_nom;
}

DayType hallartipdia(Run& run, const Emp& emp, Date date, DayCalendar calendar) {
    return day_type(run, calendar_class(run.vsy, emp), date, calendar);
}

Text<2> o_tomtip(Run& run, Date date) {
    return day_type(run, run.key.clase_nom, date, DayCalendar::general).clase_dia;
}

}  // namespace dezor

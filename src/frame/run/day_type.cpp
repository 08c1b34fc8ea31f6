#include "frame/run/day_type.h"

#include "platform/dictionary/calendars.h"

namespace dezor {
namespace {

/// Where each calendar keeps a day's date, named as a line names it.
struct DayDate {
    const Date& date;
    const char* column;
};
DayDate day_date(const Dnh& dnh) {
    return {dnh.fecha, "DNH:FECHA"};
}
DayDate day_date(const Dnt& dnt) {
    return {dnt.f_nohabil, "DNT:F_NOHABIL"};
}

/// For each calendar class, what its first day dated on no day holds: such a day could be any date's, holiday or not,
/// so the class of no date of that calendar can be told.
template <class Day>
struct UndatedDays {
    explicit UndatedDays(Tables& tables) {
        for (const Day& day : tables.all<Day>()) {
            const auto [date, column] = day_date(day);
            if (date.is_set()) continue;
            faults.try_emplace(key_of(day.clase),
                               fmt::format("{} {}", column, date.is_unreadable() ? "no es una fecha" : "sin fecha"));
        }
    }

    std::unordered_map<std::string, std::string> faults;
};

/// Throws the line of the first day of the class's calendar dated on no day, if it has one.
template <class Day>
void refuse_undated(Run& run, const Text<4>& calendar_class) {
    const auto& undated = run.tables.cached<UndatedDays<Day>>().faults;
    if (const auto fault = undated.find(key_of(calendar_class)); fault != undated.end()) throw BadData(fault->second);
}

DayType day_type(Run& run, const Text<4>& calendar_class, Date date, DayCalendar calendar) {
    if (calendar == DayCalendar::shifts) {
        refuse_undated<Dnt>(run, calendar_class);
        if (const Dnt* dnt = run.tables.find<Dnt>(calendar_class, date)) {
            return {.clase_dia = dnt->clase_dia, .is_listed = true};
        }
    } else {
        refuse_undated<Dnh>(run, calendar_class);
        if (const Dnh* dnh = run.tables.find<Dnh>(calendar_class, date)) {
            return {.clase_dia = dnh->tipdia, .is_holiday = dnh->ind_fest == "S", .is_listed = true};
        }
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

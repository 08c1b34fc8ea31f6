#include "frame/run/day_type.h"

#include "platform/dictionary/calendars.h"

namespace dezor {
namespace {

DayType day_type(Run& run, const Text<4>& calendar_class, Date date, DayCalendar calendar) {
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

#include "frame/run/day_type.h"

#include <deque>
#include <optional>
#include <unordered_map>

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

/// The type that the calendar's row for the date gives, or none where it has no row for it.
std::optional<DayType> listed_type(Run& run, const Text<4>& calendar_class, Date date, DayCalendar calendar) {
    if (calendar == DayCalendar::shifts) {
        refuse_undated<Dnt>(run, calendar_class);
        if (const Dnt* dnt = run.tables.find<Dnt>(calendar_class, date)) {
            return DayType{.clase_dia = dnt->clase_dia, .is_listed = true};
        }
    } else {
        refuse_undated<Dnh>(run, calendar_class);
        if (const Dnh* dnh = run.tables.find<Dnh>(calendar_class, date)) {
            return DayType{.clase_dia = dnh->tipdia, .is_holiday = dnh->ind_fest == "S", .is_listed = true};
        }
    }
    return std::nullopt;
}

/// What each calendar and class gives for the dates that the action has asked for. A run asks the same few dates for
/// each of its employees, and a look-up built two keys and searched two maps (a sixth of the shifts run). A date whose
/// calendar holds bad data is never kept, so it is refused at each asking, as before.
class KnownDays {
public:
    explicit KnownDays(Tables& /*tables*/) {}

    std::unordered_map<int, std::optional<DayType>>& of(DayCalendar calendar, std::string_view calendar_class) {
        if (last_ && last_->calendar == calendar && last_->calendar_class == calendar_class) return last_->by_date;
        const auto found = std::ranges::find_if(classes_, [&](const OfClass& known) {
            return known.calendar == calendar && known.calendar_class == calendar_class;
        });
        last_ = found != classes_.end() ? &*found
                                        : &classes_.emplace_back(OfClass{calendar, std::string(calendar_class), {}});
        return last_->by_date;
    }

private:
    struct OfClass {
        DayCalendar calendar;
        std::string calendar_class;
        std::unordered_map<int, std::optional<DayType>> by_date;  ///< by the date's number
    };

    std::deque<OfClass> classes_;
    OfClass* last_ = nullptr;
};

DayType day_type(Run& run, const Text<4>& calendar_class, Date date, DayCalendar calendar) {
    auto& by_date = run.tables.cached<KnownDays>().of(calendar, calendar_class);
    auto known = by_date.find(date.number());
    if (known == by_date.end()) {
        known = by_date.emplace(date.number(), listed_type(run, calendar_class, date, calendar)).first;
    }
    // The system's class is read at each asking, as the run holds it.
    return known->second.value_or(DayType{.clase_dia = run.vsy.clase_dia});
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

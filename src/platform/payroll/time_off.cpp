/*
 * Finds the absences and vacations that bear on an employee's pay in a range of days. Both are
 * held in the cache of Tables; vacations are read for all employees of a period at once and then
 * looked up by employee. A vacation with an unreadable date is kept through that reading and
 * raises an error only when its own employee is asked for.
 */
#include "platform/payroll/time_off.h"

#include <map>

#include "platform/dictionary/absences.h"
#include "platform/payroll/dated_sums.h"

namespace dezor {
namespace {

// The statement is left open after AND for the date condition. F_INI is the date that counts, so
// an absence that runs past the end of a range still gives all its hours to the range where it
// starts.
struct DeductedAbsences : DatedSums {
    explicit DeductedAbsences(Tables& tables)
        : DatedSums(tables.db,
                    Sql("SELECT EMPLEADO AS PERSON, F_INI AS FECHA, HORAS FROM APE WHERE AUSENCIA IN"
                        " (SELECT AUSENCIA FROM APT WHERE RESTA_BASICO = 'S') AND "),
                    Ape::table(), "F_INI") {}
};

// References to a std::map's elements stay valid as others are added, so reading a second period
// does not disturb what was handed out for the first.
class VacationsByPeriod {
public:
    using ByEmployee = std::unordered_map<std::string, std::vector<PeriodVacation>>;

    explicit VacationsByPeriod(Tables& tables) : db_(tables.db) {}

    const ByEmployee& overlapping(DateRange period) {
        const auto [place, is_new] = periods_.try_emplace(period);
        // A period that lacks either date gets an empty entry and no query.
        if (is_new && period.first.is_set() && period.last.is_set()) place->second = read(period);
        return place->second;
    }

private:
    ByEmployee read(DateRange period) {
        // A departure that another program stored with a time after its day is still on that day.
        const Sql overlaps = Sql("F_REG_R >= ? AND ", period.first) + up_to_day(Sql("F_SAL_R"), period.last);
        // For 1 to 15 March, a vacation from 10 February to 1 March overlaps, and one that departs
        // on 16 March does not.
        const Sql overlap =
            Sql("SELECT EMPLEADO, F_SAL_R, F_REG_R FROM VAC WHERE ") + overlaps + Sql(" ORDER BY F_SAL_R");
        ByEmployee vacations;
        for (const Vac& vac : db_.select<Vac>(overlap)) add(vacations, vac, period);
        // A real departure or return that is no date may sort anywhere, and the vacation could be of any period: it is
        // kept so that the savings it decides are named, unless its other date alone keeps it out of the period.
        const bool any_text = db_.engine().holds_any_text();
        // IS NOT TRUE leaves out the rows already read above, yet keeps those whose comparison
        // gives NULL, which a plain NOT would lose.
        const Sql undated = Sql("SELECT EMPLEADO, F_SAL_R, F_REG_R FROM VAC WHERE (") +
                            on_no_day(Sql("F_SAL_R"), any_text, false) + Sql(" OR") +
                            on_no_day(Sql("F_REG_R"), any_text, false) + Sql(") AND (") + overlaps +
                            Sql(") IS NOT TRUE ORDER BY F_SAL_R");
        // For a period in March, an unreadable departure with a return on 20 February is left out,
        // but with a return on 5 March it stays.
        const auto may_overlap = [&](const Date& day, bool is_last) {
            return day.is_unreadable() || (day.is_set() && (is_last ? day >= period.first : day <= period.last));
        };
        // These follow the sorted rows out of order, which no caller sees, since each has an
        // unreadable date and makes o_vacaci throw.
        for (const Vac& vac : db_.select<Vac>(undated)) {
            if ((vac.f_sal_r.is_unreadable() || vac.f_reg_r.is_unreadable()) && may_overlap(vac.f_sal_r, false) &&
                may_overlap(vac.f_reg_r, true)) {
                add(vacations, vac, period);
            }
        }
        return vacations;
    }

    static void add(ByEmployee& vacations, const Vac& vac, DateRange period) {
        const auto state = period.contains(vac.f_sal_r) ? VacationState::begun_in_period : VacationState::begun_before;
        vacations[key_of(vac.empleado)].push_back({{vac.f_sal_r, vac.f_reg_r}, state});
    }

    Database& db_;
    std::map<DateRange, ByEmployee> periods_;
};

}  // namespace

double o_rstaus(Tables& tables, std::string_view empleado, DateRange range) {
    return tables.cached<DeductedAbsences>().over(range, empleado).hours;
}

// The span points into the cached period and must not outlive it.
std::span<const PeriodVacation> o_vacaci(Tables& tables, std::string_view empleado, const Cpr& cpr) {
    const auto& vacations = tables.cached<VacationsByPeriod>().overlapping({cpr.f_ini, cpr.f_fin});
    const auto found = vacations.find(key_of(empleado));
    if (found == vacations.end()) return {};
    for (const PeriodVacation& vacation : found->second) {
        if (vacation.days.first.is_unreadable()) throw BadData("VAC:F_SAL_R no es una fecha");
        if (vacation.days.last.is_unreadable()) throw BadData("VAC:F_REG_R no es una fecha");
    }
    return found->second;
}

// The cast returns the enumerators' own numbers, so they are part of the code: one vacation begun
// earlier gives 1, two of either kind give 9.
int w_vac(std::span<const PeriodVacation> vacations) {
    if (vacations.empty()) return 0;
    return vacations.size() == 1 ? static_cast<int>(vacations.front().state) : 9;
}

}  // namespace dezor

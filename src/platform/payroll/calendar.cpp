/*
 * Does the day arithmetic of 30-day months and picks out payroll periods by date or condition.
 * Most functions are pure and build on `commercial_day`, `o_lastday` or `difference_360`; only
 * `o_prdult` reads a table. Whether a 31st is cut first differs between them, so check that before
 * swapping one for another.
 */
#include "platform/payroll/calendar.h"

#include <array>

namespace dezor {
namespace {

/// The 31sts up to and including a day, counted from a fixed origin.
int thirty_firsts_until(Date day) {
    // Indexed by month less one: before August come the 31sts of January, March, May and July, so
    // 4.
    static constexpr std::array before_month{0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};
    const Date::Parts parts = std::max(day, Date::from_number(1)).parts();
    // Seven months of a year have a 31st. The origin does not matter, since only differences of
    // two counts are used.
    return parts.year * 7 + before_month.at(parts.month - 1) + (parts.day == 31 ? 1 : 0);
}

}  // namespace

int difference_360(Date from, Date to) {
    // A 31st is not cut here, so 30 to 31 January is 1 day, and 31 January to 1 March is 60 + 1 -
    // 31 = 30.
    const Date::Parts start = from.parts();
    const Date::Parts end = to.parts();
    return (end.year - start.year) * 360 + (end.month - start.month) * 30 + end.day - start.day;
}

int dias360(Date first, Date last) {
    return difference_360(first, last) + 1;
}

int february_credit(Date day) {
    return day.month() == 2 ? 30 - o_lastday(day) : 0;
}

int february_credit(Date day, DateRange span) {
    return span.contains(day.month_end()) ? february_credit(day) : 0;
}

int february_excess(Date day) {
    // Measured from the day itself, not the month's end: 28 February gives 2 even in a leap year.
    return day.month() == 2 && day.day() >= 28 ? 30 - day.day() : 0;
}

int count_31sts(DateRange span) {
    // Counting up to the day before `first` keeps a 31st on which the span starts. A reversed span
    // gives 0 instead of a negative count.
    return std::max(thirty_firsts_until(span.last) - thirty_firsts_until(span.first - 1), 0);
}

Date commercial_day(Date day) {
    return day.day() == 31 ? day - 1 : day;
}

DateRange previous_commercial_month(Date day) {
    const Date last = day.month_start() - 1;
    return {last.month_start(), commercial_day(last)};
}

int o_lastday(Date day) {
    return day.month_end().day();
}

Date o_fchcomercial(Date date, Whole days) {
    if (!date.is_set()) return date + days;

    const auto [year, month, day] = commercial_day(date).parts();
    const Whole farthest = Date::last().number();
    // Day and month are made zero-based so that the division below splits them cleanly. The clamp
    // keeps an extreme `days` from overflowing the sum.
    const Whole serial = year * 360 + (month - 1) * 30 + day - 1 + std::clamp(days, -farthest, farthest);
    const Date month_start(serial / 360, serial % 360 / 30 + 1, 1);
    // 31 January plus 30 days: read as the 30th, it reaches offset 29 of February, which would run
    // into March, so the month's end is taken.
    return std::min(month_start + serial % 30, month_start.month_end());
}

DateRange o_prdact(const Cpr& cpr) {
    return {commercial_day(cpr.f_ini), commercial_day(cpr.f_fin)};
}

Date o_prdult(Tables& tables, const Nom& nom, Date date) {
    Date latest;
    for (const Cpr* cpr : tables.having<&Cpr::tipo_nom, &Cpr::clase_nom>(nom.tipo_nom, nom.clase_nom)) {
        if (cpr->estado.blank()) continue;
        // A closed period without its last day could be the latest one, and an average ending early would pay less.
        if (!cpr->f_fin.is_set()) {
            throw BadData(fmt::format("CPR:F_FIN {}", cpr->f_fin.is_unreadable() ? "no es una fecha" : "sin fecha"));
        }
        if (cpr->f_fin <= date) latest = std::max(latest, cpr->f_fin);
    }
    return latest;
}

bool o_conper(const Cpr& cpr, Whole conditioner) {
    static constexpr std::array flags{&Cpr::con_per_01, &Cpr::con_per_02, &Cpr::con_per_03, &Cpr::con_per_04,
                                      &Cpr::con_per_05, &Cpr::con_per_06, &Cpr::con_per_07, &Cpr::con_per_08,
                                      &Cpr::con_per_09, &Cpr::con_per_10};
    // Zero is answered before the range check, as it has no flag; conditioner 1 reads the first
    // flag, and a number outside 1 to 10 never applies.
    if (conditioner == 0) return true;
    return conditioner > 0 && conditioner <= std::ssize(flags) && !(cpr.*flags.at(conditioner - 1)).blank();
}

}  // namespace dezor

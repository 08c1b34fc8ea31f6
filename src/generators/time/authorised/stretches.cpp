#include "generators/time/authorised/stretches.h"

#include "frame/run/employee_rules.h"
#include "platform/payroll/salaries.h"

namespace dezor::authorised {
namespace {

double whole_hours(double days, const Tnm& tnm) {
    return static_cast<double>(truncated(days * tnm.hrs_dia));
}

/// One salary for the whole window, however long the window is.
Stretch period_at(const Hsl& hsl, const Tnm& tnm, DateRange window) {
    return {&hsl, window, period_hours(tnm)};
}

/// A monthly amount pays nothing for a 31st.
Stretch stretch_of(const Hsl& hsl, DateRange days, const Tnm& tnm) {
    double hours = whole_hours(days.last - days.first + 1, tnm);
    if (salary_kind(hsl) == SalaryKind::subjects_by_month && days.last.day() == 31) {
        hours = std::max(static_cast<double>(truncated(hours - tnm.hrs_dia)), 0.0);
    }
    return {&hsl, days, hours};
}

/// The salary in force on the window's first day, if there was one, and each later change inside the window. Of two
/// changes on one day, the second corrects the first.
std::vector<const Hsl*> salaries_in(DateRange window, const Timesheet& sheet, const Hsl& current) {
    const Emp& emp = sheet.emp;
    if (sheet.debug) {
        sheet.debug("{} EN FchUltSlr_  ", salary_history_of(emp).shown());
        sheet.debug("{} POR CAMBIO FILTRADO HSL ", salary_history_of(emp).shown());
    }
    const auto first_day = [&](const Hsl* hsl) { return std::max(hsl->f_aumento, window.first); };
    std::vector<const Hsl*> salaries;
    for (const Hsl* hsl : dated_salary_history(sheet.run.tables, emp)) {
        if (hsl->f_aumento > window.last) break;
        if (!salaries.empty() && first_day(salaries.back()) == first_day(hsl)) salaries.pop_back();
        salaries.push_back(hsl);
    }
    if (emp.f_ult_salar <= window.first && current.f_aumento <= window.first && !salaries.empty())
        salaries.front() = &current;
    return salaries;
}

/// Each stretch's part of the window, by its working hours; by its days where the payroll gives days no hours. The days
/// before the first salary, of one hired inside the window, are part of the window and of no stretch.
void share_out(std::vector<Stretch>& stretches, DateRange window, const Tnm& tnm) {
    const double before_hire = stretches.front().days.first - window.first;
    double hours = whole_hours(before_hire, tnm);
    double days = before_hire;
    for (const Stretch& stretch : stretches) {
        hours += stretch.hours;
        days += stretch.days.last - stretch.days.first + 1;
    }
    for (Stretch& stretch : stretches) {
        stretch.share = hours > 0 ? stretch.hours / hours : (stretch.days.last - stretch.days.first + 1) / days;
    }
}

std::vector<Stretch> split_at_changes(const Timesheet& sheet, const Hsl& current) {
    const DateRange window = time_window(sheet.run.cpr);
    const std::vector<const Hsl*> salaries = salaries_in(window, sheet, current);
    const bool unchanged = salaries == std::vector{&current} && current.f_aumento <= window.first;
    const auto is_hourly = [](const Hsl* hsl) { return salary_kind(*hsl) == SalaryKind::subjects_by_hour; };
    if (unchanged || window.last < window.first || std::ranges::all_of(salaries, is_hourly)) return {};
    // A raise that comes only after the window changes the salary of none of its days, and nothing else.
    if (salaries.size() == 1 && salaries.front()->f_aumento <= window.first) {
        return {period_at(*salaries.front(), sheet.run.tnm, window)};
    }
    // One hired inside the window earns from the first day of his salary, as after a raise; a line of the days before
    // is still paid at it, as the salary in force when none is older.
    if (salaries.size() == 1) {
        const Hsl& only = *salaries.front();
        std::vector<Stretch> stretches{stretch_of(only, {only.f_aumento, window.last}, sheet.run.tnm)};
        share_out(stretches, window, sheet.run.tnm);
        stretches.front().days = window;
        return stretches;
    }

    std::vector<Stretch> stretches;
    for (std::size_t at = 0; at < salaries.size(); ++at) {
        const Hsl& hsl = *salaries[at];
        const Date next = at + 1 < salaries.size() ? salaries[at + 1]->f_aumento : window.last + 1;
        stretches.push_back(stretch_of(hsl, {std::max(window.first, hsl.f_aumento), next - 1}, sheet.run.tnm));
    }
    share_out(stretches, window, sheet.run.tnm);
    return stretches;
}

void show(const std::vector<Stretch>& stretches, const Timesheet& sheet) {
    sheet.debug(" DESPUES DE CAMBIOS RECORDS(QEMPM) {}", stretches.size());
    for (const auto& [hsl, days, hours, share] : stretches) {
        if (stretches.size() == 1 && days.last < sheet.emp.f_ult_salar) {
            sheet.debug(" PARA EL EMPLEADO {} LOC:HORARPRD {} LOC:FINICIAL {} LOC:FFINAL {} LOC:CNSEMPH {}",
                        hsl->empleado, hours, days.first, days.last, hsl->cnsemd);
        } else {
            sheet.debug(" PUT QEMPM FECHA {} FECHASIG {} TPSALARIO {} CNSEMPH {}", hsl->f_aumento, days.last + 1,
                        hsl->tpsalario, characters(hsl->cnsemd, 0, 12));
        }
    }
}

}  // namespace

double period_hours(const Tnm& tnm) {
    return whole_hours(tnm.dias_p, tnm);
}

DateRange time_window(const Cpr& cpr) {
    return {cpr.f_desde, cpr.f_hasta};
}

std::vector<Stretch> stretches_of(const Timesheet& sheet, const Hsl& current) {
    std::vector<Stretch> stretches;
    if (sheet.emp.ind_p_liq == "1") stretches = split_at_changes(sheet, current);
    show(stretches, sheet);
    if (!stretches.empty()) return stretches;

    return {period_at(current, sheet.run.tnm, time_window(sheet.run.cpr))};
}

}  // namespace dezor::authorised

#include "generators/absence/absences/hours.h"

#include <cmath>

#include "platform/payroll/salaries.h"

namespace dezor::absence {
namespace {

/// A part of a day takes up that day.
Date last_day(const Ape& ape, double daily_hours) {
    if (ape.horas < daily_hours) return ape.f_ini;
    const double days = without_noise(quotient(ape.horas, daily_hours, "TNM:HRS_DIA"));
    return ape.f_ini + truncated(std::ceil(days)) - 1;
}

/// The whole hours of the absence's 31sts, which the commercial calendar does not pay.
Whole hours_of_31sts(const Absence& absence, const Days& days) {
    return truncated(count_31sts({absence.ape.f_ini, days.w_fin_aus}) * std::trunc(absence.tnm.hrs_dia));
}

/// The days credited to an absence that runs over the end of a period that closes February.
int manejofeb(const Absence& absence, Date span_end) {
    const Date end = absence.period.last;
    if (!absence.options.credits_february || end != end.month_end()) return 0;
    return february_credit(end, {absence.ape.f_ini, span_end});
}

/// The hours still to pay. The installation and the type can each take the 31sts off, and then both do.
double saldo_h(const Absence& absence, const Days& days, const Rates& rates) {
    const Ape& ape = absence.ape;
    const Options& options = absence.options;
    const Whole horsum = options.skips_31sts ? hours_of_31sts(absence, days) : 0;
    const Whole dia31 = absence.type.skips_31sts ? hours_of_31sts(absence, days) : 0;
    const double before_type = ape.horas - (ape.acum_pag + static_cast<double>(horsum) * days.fct);
    const double balance = std::max(before_type - static_cast<double>(dia31) * days.fct, 0.0);

    if (const Debug& debug = options.debug) {
        const auto line = [&](double hours) {
            return fmt::format(
                " EMPLEADO {} w_Sal_Hr$ {} Saldo_H$ {} APE:HORAS {} APE:ACUM_PAG {} Fct$ {} Ausentismo {} HORSUM# {}",
                ape.empleado, rates.w_sal_hr, hours, ape.horas, ape.acum_pag, days.fct, options.quoted.ausentismo,
                horsum);
        };
        debug("{}", line(before_type));
        debug(" Despues de Restar31  EMPLEADO {} Saldo_H$ {} dia31# {}", ape.empleado, balance, dia31);
        debug("{} APE:ValidarIndPL {}", line(balance), options.quoted.validar_ind_pl);
    }
    return balance;
}

/// The days of the window; an employee's first pay may cover more or fewer, since it counts from the hiring day.
Whole counted_days(const Absence& absence, const Days& days, int horsumfeb) {
    const Emp& emp = absence.emp;
    const Debug& debug = absence.options.debug;
    const Whole window_days = absence.f_final - absence.period.first + 1 + horsumfeb;
    if (!absence.options.first_pay_from_hiring) return window_days;

    debug(
        " EMPLEADO {} wFinAus$ {} F_Final$ {} F_Inicial$ {} APE:F_Ini {} EMP:F_ANTIGUEDAD {} EMP:IND_P_LIQ {}"
        " HORSUMFEB# {}",
        emp.empleado, days.w_fin_aus, absence.f_final, absence.period.first, absence.ape.f_ini, emp.f_antiguedad,
        emp.ind_p_liq, horsumfeb);
    // Only an absence that ends in the window and began once the employee was hired can be paid as a first pay.
    if (days.w_fin_aus > absence.f_final || emp.f_antiguedad > absence.ape.f_ini) return window_days;
    if (column_number(emp.ind_p_liq, "EMP:IND_P_LIQ") != 0) return window_days;

    const Whole since_hiring = absence.f_final - emp.f_antiguedad + 1 + horsumfeb;
    debug(" EMPLEADO {} DiaPrd# {} F_Final$ {} EMP:F_ANTIGUEDAD {} HORSUMFEB# {}", emp.empleado, since_hiring,
          absence.f_final, emp.f_antiguedad, horsumfeb);
    return since_hiring;
}

Whole dia_prd(const Absence& absence, const Days& days, int horsumfeb) {
    const Whole nominal = truncated(absence.tnm.dias_p);
    switch (absence.options.period_days) {
        case PeriodDays::window_capped: return std::min<Whole>(absence.f_final - absence.period.first + 1, nominal);
        case PeriodDays::window: return counted_days(absence, days, horsumfeb);
        case PeriodDays::nominal: break;
    }
    return nominal;
}

/// The most hours that this period pays of one absence.
double hrs_p(const Absence& absence, const Days& days) {
    const Options& options = absence.options;
    const int horsumfeb = manejofeb(absence, days.w_fin_aus);
    const Whole period_days = dia_prd(absence, days, horsumfeb);
    const double hours = static_cast<double>(period_days) * days.day_hours;
    options.debug(" EMPLEADO {} Hrs_P$ {} DiaPrd# {} loc:apeJornada {} HORSUMFEB# {}", absence.ape.empleado, hours,
                  period_days, options.quoted.jornada_parcial, horsumfeb);
    options.debug(" F_Final$ {} APE:F_Ini {} Fct$ {}  loc:factor {} Hrs_P$ {} loc:apeAcum {}", absence.f_final,
                  absence.ape.f_ini, days.fct, days.factor, hours, options.quoted.acumulado);
    return hours;
}

/// The hours paid for a stretch that is `hrs_a` long, out of the `payable` ones.
double liquida_horas(const Absence& absence, double hrs_a, double payable) {
    if (absence.options.pays_hours_paid_before && absence.ape.acum_pag > 0) hrs_a = absence.ape.acum_pag;
    return std::max(hrs_a > 0 ? std::min(hrs_a, payable) : payable, 0.0);
}

Stretch liquida_normal(const Absence& absence, const Days& days, double rate, double payable) {
    const Date first = absence.ape.f_ini;
    const int days_to_end = absence.f_final - first + 1 + manejofeb(absence, absence.f_final);
    absence.options.debug(" LIQUIDA NORMAL DESDE {} HASTA {}", first, absence.f_final);
    return {liquida_horas(absence, days_to_end * days.day_hours, payable), rate};
}

/// Earlier periods paid the earliest hours, so those come off the stretch at the old rate. As at one rate, the days
/// after the window are left to the next period.
std::vector<Stretch> split_at(Date change, const Absence& absence, const Days& days, const Rates& rates,
                              double payable) {
    const Ape& ape = absence.ape;
    absence.options.debug(" LIQUIDA PRIMER PARTE DESDE {} HASTA {}", ape.f_ini, change - 1);
    const double unpaid_before = without_noise((change - ape.f_ini) * days.day_hours - ape.acum_pag);
    const double before = unpaid_before > 0 ? liquida_horas(absence, unpaid_before, payable) : 0;

    const bool runs_past_window = days.w_fin_aus > absence.f_final;
    const Date last = runs_past_window ? absence.f_final : days.w_fin_aus;
    const int february = runs_past_window ? manejofeb(absence, absence.f_final) : 0;
    absence.options.debug(" LIQUIDA SEGUNDA PARTE DESDE {} HASTA {}", change, last);
    const double after =
        liquida_horas(absence, (last - change + 1 + february) * days.day_hours, without_noise(payable - before));
    return {{before, rates.w_sal_hr_ant}, {after, rates.w_sal_hr}};
}

std::vector<Stretch> cambio_salario(const Absence& absence, const Days& days, const Rates& rates, double payable) {
    const Date change = rates.change;
    if (rates.w_sal_hr_ant <= 0 || change <= absence.ape.f_ini) {
        return {liquida_normal(absence, days, rates.w_sal_hr, payable)};
    }
    // A raise after the window, entered ahead, changes the pay of none of the days this period pays.
    if (change > days.w_fin_aus || change > absence.f_final) {
        return {liquida_normal(absence, days, rates.w_sal_hr_ant, payable)};
    }
    return split_at(change, absence, days, rates, payable);
}

}  // namespace

Days days_of(Tables& tables, const Absence& absence) {
    const auto& [ape, type, emp, tnm, options, period, f_final] = absence;
    const double working_day = emp.jornada == "P" ? o_factor(tables, emp.jornada) : 1;
    const Hsl* hsl = options.uses_salary_factor ? o_cnshsl(tables, emp) : nullptr;
    const double hslfct = hsl ? o_fcthsl(tables, *hsl) : 1;

    Days days{.factor = working_day * hslfct, .fct = options.factor_scales_hours ? working_day : 1};
    options.debug(" EMPLEADO {} loc:factor {} HSLFCT$ {}", ape.empleado, days.factor, hslfct);
    days.day_hours = tnm.hrs_dia * (options.uses_own_day ? days.factor : days.fct);
    days.w_fin_aus = last_day(ape, tnm.hrs_dia * days.factor);
    options.debug(" --1. EMPLEADO {} APE:F_Ini {} wFinAus$ {} APE:Horas {} GLO:F_Inicial {} CPR:F_Fin {}", ape.empleado,
                  ape.f_ini, days.w_fin_aus, ape.horas, period.first, period.last);
    days.paid = {std::max(ape.f_ini, period.first), std::min(days.w_fin_aus, period.last)};
    options.debug(" --2. EMPLEADO {} APE:F_Ini {} wFinAus$ {} APE:Horas {} LOC:FINI_AUS {} LOC:FFIN_AUS {}",
                  ape.empleado, ape.f_ini, days.w_fin_aus, ape.horas, days.paid.first, days.paid.last);
    return days;
}

std::vector<Stretch> stretches_of(const Absence& absence, const Days& days, const Rates& rates) {
    const double balance = saldo_h(absence, days, rates);
    const double payable = std::min(balance, hrs_p(absence, days));
    absence.options.debug(" w_Sal_HrAnt$ {} w_Sal_Hr$ {}", rates.w_sal_hr_ant, rates.w_sal_hr);

    std::vector<Stretch> stretches = cambio_salario(absence, days, rates, payable);
    std::erase_if(stretches, [](const Stretch& stretch) { return stretch.hours <= 0; });
    return stretches;
}

}  // namespace dezor::absence

#include "generators/absence/absences/base_salary.h"

#include "platform/dictionary/social_security.h"
#include "platform/payroll/averages.h"
#include "platform/payroll/salaries.h"

namespace dezor::absence {
namespace {

/// The salary with those of its flexible parts that the absence type pays.
double flexible(Tables& tables, const Absence& absence, const Hsl& hsl) {
    const Text<4>& grouping = absence.type.flexible_parts;
    absence.options.debug(" FLEXIBLE HSL:TPSALARIO {} Ape:AgrupEMPC {}", hsl.tpsalario, grouping);
    if (grouping.blank() || salary_kind(hsl) != SalaryKind::flexible) return hsl.salario;
    require_concepts_in(tables, grouping, "Ape:AgrupEMPC");

    const double salary = hsl.salario + o_salempc(tables, hsl, grouping);
    absence.options.debug(" SALARIO PERIODO {}", salary);
    return salary;
}

/// A teacher's hour is worth what the subjects pay, whatever the salary row says. Nothing for any other salary. A
/// grouping that takes in no concept, or does not exist, would value each such absence at nothing, to go to payroll
/// as paid: it is named, and the absence waits for the grouping to be set, as one on an average or with flexible
/// parts does.
std::optional<double> asignatura(Tables& tables, const Absence& absence, const Hsl& hsl) {
    const SalaryKind kind = salary_kind(hsl);
    if (kind != SalaryKind::subjects_by_hour && kind != SalaryKind::subjects_by_month) return std::nullopt;

    const Options& options = absence.options;
    const bool by_hour = kind == SalaryKind::subjects_by_hour;
    const Text<4>& grouping = by_hour ? options.daily_subjects : options.monthly_subjects;
    const std::string_view setting = by_hour ? "Ape:AgrupEMPMD" : "Ape:AgrupEMPMM";
    if (grouping.blank()) throw BadData(fmt::format("{} en blanco", setting));
    require_concepts_in(tables, grouping, setting);
    const double rate = o_salempm(tables, hsl, absence.tnm, grouping);
    options.debug(" ASIGNATURA HSL:TPSALARIO {} Ape:AgrupEMPMD {} Ape:AgrupEMPMM {} SALARIO HORA {}", hsl.tpsalario,
                  options.daily_subjects, options.monthly_subjects, rate);
    return rate;
}

bool pays_as(const Hsl& earlier, const Hsl& later) {
    return earlier.salario == later.salario && earlier.tpsalario == later.tpsalario && earlier.cnsemd == later.cnsemd &&
           earlier.cnsempb == later.cnsempb && earlier.ind_moneda == later.ind_moneda &&
           earlier.moneda == later.moneda && earlier.moneda_ref == later.moneda_ref;
}

/// The day the salary last changed. A row entered again with the figures of the one before it (a correction, a new
/// contract at the same pay) changes no day's pay, so the change is the day of the first of them: taken for the
/// change, it would value the days before it at the new salary.
Date last_change(Tables& tables, const Emp& emp) {
    std::vector<const Hsl*> rows;
    for (const Hsl* hsl : dated_salary_history(tables, emp)) {
        if (hsl->f_aumento.is_set() && hsl->f_aumento <= emp.f_ult_salar) rows.push_back(hsl);
    }
    Date change = emp.f_ult_salar;
    for (std::size_t at = rows.size(); at > 1 && rows[at - 1]->f_aumento == change; --at) {
        if (!pays_as(*rows[at - 2], *rows[at - 1])) break;
        change = rows[at - 2]->f_aumento;
    }
    return change;
}

/// The salary before a change of salary that came after the period began; none otherwise.
const Hsl* previous_salary(Tables& tables, const Absence& absence, Date change) {
    const Emp& emp = absence.emp;
    const Debug& debug = absence.options.debug;
    if (change <= absence.period.first) return nullptr;

    if (debug) debug(" FILTRADO HSL BUSCAR SALARIO CAUSADO {}", salary_history_of(emp).shown());
    return salary_at(tables, emp, std::min(absence.period.last, change - 1), LastChange::left_out);
}

/// The rate of the salary before the change; 0 when there is none.
double salar_ant(Tables& tables, const Absence& absence, const Hsl* previous) {
    if (!previous) return 0;

    const Emp& emp = absence.emp;
    const Debug& debug = absence.options.debug;
    const double rate = asignatura(tables, absence, *previous).value_or(hourly_rate(previous->salario, absence.tnm));
    debug(" FIN SALAR_ANT Empleado {} w_Sal_HrAnt$ {} HSL:SALARIO {} TNM:DIAS_P {}", emp.empleado, rate,
          previous->salario, absence.tnm.dias_p);
    return rate;
}

DateRange window_before(Date start, AverageWindow window) {
    const auto [year, month, day] = start.parts();
    switch (window) {
        case AverageWindow::semester: return {Date(year, month - 6, day), start};
        case AverageWindow::year: return {Date(year - 1, month, day), start};
        case AverageWindow::previous_month: break;
    }
    return previous_commercial_month(start);
}

/// The days over which an average is taken.
DateRange verfechas(const Absence& absence) {
    const DateRange window = window_before(absence.ape.f_ini, absence.type.average_window);
    absence.options.debug(" VERFECHAS ApeDiasProm {} FINI$ {} FFIN$ {}", absence.type.dias_prom, window.first,
                          window.last);
    return window;
}

/// The hourly average of what payroll has paid; nothing when the type does not say how to take it.
std::optional<double> acumulados(Tables& tables, const Absence& absence) {
    const AbsenceType& type = absence.type;
    const Debug& debug = absence.options.debug;
    const DateRange window = verfechas(absence);
    debug(" 1-.ACUMULADOS ApeAgrupProm {}", type.accumulated_grouping);
    if (type.accumulated_grouping.blank()) return std::nullopt;
    const double divisor = type.accumulated_days();
    debug(" 2-.ACUMULADOS ApeDivisorProm {}", divisor);
    if (divisor <= 0) return std::nullopt;
    require_concepts_in(tables, type.accumulated_grouping, "ApeAgrupProm");

    const double paid = o_salpro(tables, type.accumulated_grouping, absence.emp, window).value;
    const double daily = paid / divisor;
    const double rate = quotient(daily, absence.tnm.hrs_dia, "TNM:HRS_DIA");
    debug(" 3-.ACUMULADOS W_VLR$ {} WSALHR$ {} w_Sal_Hr$ {}", paid, daily, rate);
    return rate;
}

double veralpromedio(Run& run, const Absence& absence) {
    const Text<20>& employee = absence.emp.empleado;
    if (absence.type.pay == Pay::contribution_base) {
        if (const double rate = salario_ama(run, absence); rate > 0) return rate;
        run.trace(" Para el Empleado {} Salario Ama No encontrado SE ASUME BASICO", employee);
    } else {
        if (const std::optional<double> rate = acumulados(run.tables, absence)) return *rate;
        run.trace(" Para el Empleado {} Salario por ACUMULADOS No encontrado SE ASUME BASICO", employee);
    }
    return 0;
}

/// A salary by subject is worth what its subjects pay: one that names no subjects, or subjects that do not exist,
/// would value the absence at nothing. It is named, and the absence is left for when it does.
bool values_by_its_subjects(Run& run, const Hsl& hsl) {
    const SalaryKind kind = salary_kind(hsl);
    return (kind != SalaryKind::subjects_by_hour && kind != SalaryKind::subjects_by_month) || has_subjects(run, hsl);
}

}  // namespace

std::optional<Rates> rates_of(Run& run, const Absence& absence, const Hsl& hsl) {
    const double salary = flexible(run.tables, absence, hsl);
    absence.options.debug(" EMPLEADO {} APT:Forma_Pago {}", absence.ape.empleado, absence.type.apt.forma_pago);

    Rates rates{.in_force = hourly_rate(hsl.salario, absence.tnm)};
    if (absence.type.pay == Pay::basic) {
        if (absence.emp.f_ult_salar > absence.period.first) rates.change = last_change(run.tables, absence.emp);
        const Hsl* previous = previous_salary(run.tables, absence, rates.change);
        if (!values_by_its_subjects(run, hsl) || (previous && !values_by_its_subjects(run, *previous)))
            return std::nullopt;
        rates.w_sal_hr_ant = salar_ant(run.tables, absence, previous);
        rates.w_sal_hr = asignatura(run.tables, absence, hsl).value_or(hourly_rate(salary, absence.tnm));
    } else if (absence.type.pay != Pay::none) {
        rates.w_sal_hr = veralpromedio(run, absence);
    }
    return rates;
}

double salario_ama(Run& run, const Absence& absence) {
    const DateRange window = verfechas(absence);
    const Ese* ese = run.tables.find<Ese>(absence.emp.empleado, absence.type.service);
    if (!ese) {
        run.trace(" NO  ENCONTRO Al emp:docto_ident {} loc:APEservicio {}", absence.emp.docto_ident,
                  absence.type.service);
        return 0;
    }
    const double rate = o_ibcama(run.tables, ese->docto_ident, ese->servicio, window);
    absence.options.debug(" Al salir de la funcion  w_sal$ {} tnm:hors_por_mes {}", rate, absence.tnm.hors_por_mes);
    return rate;
}

}  // namespace dezor::absence

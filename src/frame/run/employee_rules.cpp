/*
 * Settles whom a run pays and which salary stands for an employee on a given day. Rows are first
 * narrowed to an employee of the run's payroll, where null means leave the row out; the salary
 * search then walks that employee's dated history. Dates are checked before they are compared, and
 * an unreadable one surfaces as BadData. The remaining helpers turn a salary row or the system
 * parameters into rates, factors and kinds.
 */
#include "frame/run/employee_rules.h"

#include "frame/run/source_dates.h"
#include "platform/payroll/salaries.h"

namespace dezor {

Setting include_retired(std::string_view read_by, std::string_view key) {
    return {read_by, key, "Incluye retirados", Setting::alphanumeric, "N"};
}

// Any value other than "S" leaves retired employees out.
Retired retired_of(Run& run, const Setting& include_retired) {
    return run.setting(include_retired).is("S") ? Retired::included : Retired::left_out;
}

const Emp* employee_of_run(Run& run, std::string_view code, Retired retired) {
    const Emp* emp = run.tables.find<Emp>(code);
    // A blank state is what counts as active here. An employee of another payroll is refused even
    // when retired ones are included.
    const bool of_run = emp && run.key.has_payroll_of(*emp) && (emp->estado.blank() || retired == Retired::included);
    return of_run ? emp : nullptr;
}

const Emp* employee_of_row(Run& run, std::string_view table, std::string_view code, std::string_view source_row,
                           Retired retired) {
    // An employee whose own row holds bad data leaves out the rows that look the employee up, not the whole run.
    const Emp* emp = nullptr;
    if (!run.passes(code, source_row, [&] { emp = run.tables.find<Emp>(code); })) return nullptr;
    if (!emp) {
        trace_skipped(run.trace, code, source_row, BadData(fmt::format("{}:EMPLEADO no existe", table)));
        return nullptr;
    }
    // An employee who exists but is not of this run gives null with no trace line from here,
    // unlike a code that names no one.
    return employee_of_run(run, code, retired);
}

void check_employee_dates(const Emp& emp) {
    check_dates(emp, emp.f_antiguedad, emp.f_ult_salar);
}

std::span<const Hsl* const> dated_salary_history(Tables& tables, const Emp& emp) {
    const auto history = salary_history(tables, emp);
    // Every row is checked before any is returned, so one unreadable date refuses the whole
    // history, even for a search that ends earlier.
    for (const Hsl* hsl : history) check_dates(*hsl, hsl->f_aumento);
    return history;
}

const Hsl* salary_at(Tables& tables, const Emp& emp, Date bound, LastChange last_change) {
    check_dates(emp, emp.f_ult_salar);
    // With a last change on 10 March and a bound of 31 March, the search ends on 10 March, or on 9
    // March when that change is left out.
    const Date last_day = std::min(bound, last_change == LastChange::included ? emp.f_ult_salar : emp.f_ult_salar - 1);
    tables.load<Hsl>(by_code);
    const Hsl* found = nullptr;
    for (const Hsl* hsl : dated_salary_history(tables, emp)) {
        // The history is in date order, so the last match kept is the latest. Rows without a date
        // are passed over.
        if (hsl->f_aumento.is_set() && hsl->f_aumento <= last_day) found = hsl;
    }
    return found;
}

Sql salary_history_of(const Emp& emp) {
    return Sql(" SELECT * FROM HSL  WHERE  HSL.EMPLEADO = ? ORDER BY  HSL.F_AUMENTO ", emp.empleado);
}

void trace_no_salary(Run& run, const Emp& emp) {
    run.trace("NO PROCESADO - {}EMP:F_ULT_SALAR {} sin salario definido ", emp.empleado, emp.f_ult_salar);
}

double hourly_rate(double salary, const Tnm& tnm) {
    // With 30 days of 8 hours, a salary of 2400 is divided by 240 and gives 10 an hour.
    return quotient(salary, tnm.dias_p * tnm.hrs_dia, "TNM:DIAS_P x TNM:HRS_DIA");
}

bool has_integral_salary(const Emp& emp, const Vsy& vsy) {
    return emp.org.rel_laboral == vsy.rel_salin;
}

double benefit_factor(const Emp& emp, const Vsy& vsy) {
    return emp.fact_prest > 0 ? emp.fact_prest : vsy.fact_prest;
}

SalaryKind salary_kind(const Hsl& hsl) {
    if (hsl.tpsalario.is("N")) return SalaryKind::plain;
    if (hsl.tpsalario.is("F")) return SalaryKind::flexible;
    if (hsl.tpsalario.is("M")) return SalaryKind::subjects_by_month;
    if (hsl.tpsalario.is("D")) return SalaryKind::subjects_by_hour;
    return SalaryKind::unknown;
}

bool has_subjects(Run& run, const Hsl& hsl) {
    if (hsl.cnsemd.blank()) {
        run.trace("Empleado {} sin ASIGNATURAS DEFINIDAS", hsl.empleado);
        return false;
    }
    // The header is looked up by number and employee together, so one recorded for somebody else
    // does not count.
    if (!run.tables.find<Emph>(hsl.cnsemd, hsl.empleado)) {
        run.trace("Empleado {} ASIGNATURAS NO ENCONTRADAS  {}", hsl.empleado, hsl.cnsemd);
        return false;
    }
    return true;
}

}  // namespace dezor

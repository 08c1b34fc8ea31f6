/*
 * Values salaries that are made up of an amount for each subject. The subjects are found by the
 * salary's cnsemd and employee; from them comes either one hourly rate, out of the basic ones, or
 * an entry for each subject in the employee's sums. The kind of salary decides whether an amount
 * is prorated over the month's hours or multiplied by the hours. The check on salary changes only
 * writes trace and debug lines.
 */
#include "generators/time/authorised/subjects.h"

#include "frame/run/employee_rules.h"

namespace dezor::authorised {
namespace {

std::span<const Empm* const> subjects_of(const Timesheet& sheet, const Hsl& hsl) {
    if (sheet.debug) {
        const Sql subjects("SELECT * FROM EMPM  WHERE  EMPM.CNSEMPH = ? AND  EMPM.EMPLEADO = ?", hsl.cnsemd,
                           hsl.empleado);
        sheet.debug("{}", subjects.shown());
    }
    sheet.run.tables.load<Empm>(with_statement);
    return sheet.run.tables.having<&Empm::cnsemph, &Empm::empleado>(hsl.cnsemd, hsl.empleado);
}

bool is_basic(const Empm& subject) {
    return subject.ind_basico == "1";
}

}  // namespace

// Basic amounts of 1,200,000 and 600,000 over 240 monthly hours give a rate of 7,500; a subject
// that is not basic adds nothing.
double rate_of_monthly_subjects(const Timesheet& sheet, const Hsl& hsl) {
    double monthly = 0;
    for (const Empm* subject : subjects_of(sheet, hsl)) {
        if (is_basic(*subject)) monthly += subject->valor;
    }
    if (monthly <= 0) {
        sheet.run.trace("Empleado {} sin salario POR ASIGNATURA definido", hsl.empleado);
        return 0;
    }
    const double rate = quotient(monthly, sheet.run.tnm.hors_por_mes, "TNM:HORS_POR_MES");
    sheet.debug(" SALARIOH$ {} LOC:CNSEMPH {}", rate, hsl.cnsemd);
    return rate;
}

// The hours are not divided among the subjects: 10 hours under three subjects book 30. A subject
// whose concept is not found is traced and skipped, and the rest are still paid.
void pay_subjects(const Timesheet& sheet, const Hsl& hsl, double hours, const Codes& codes, std::string_view manual,
                  Entries& entries) {
    Run& run = sheet.run;
    for (const Empm* subject : subjects_of(sheet, hsl)) {
        if (!run.tables.find<Cpt>(subject->concepto)) {
            run.trace("Empleado {} Concepto No encontrado  {}", hsl.empleado, subject->concepto);
        } else if (salary_kind(hsl) != SalaryKind::subjects_by_hour) {
            // The amount is for a full month: 600,000 for 120 hours of 240 pays 300,000.
            const double value = quotient(subject->valor * hours, run.tnm.hors_por_mes, "TNM:HORS_POR_MES");
            sheet.debug(" w_Valor {} EMPM:VALOR {} HORASNVN$ {} TNM:HORS_POR_MES {}", value, subject->valor, hours,
                        run.tnm.hors_por_mes);
            entries.add({subject->concepto, "", codes, hours, value});
        } else if (manual != "2" || is_basic(*subject)) {
            // Here the amount is already for one hour, so 3 hours at 20,000 pay 60,000. The
            // operation S keeps these sums apart from those without one.
            entries.add({subject->concepto, "S", codes, hours, subject->valor * hours});
        }
    }
}

void revisar_faumento(const Timesheet& sheet, const Hsl& hsl, Date day) {
    const Emp& emp = sheet.emp;
    Tables& tables = sheet.run.tables;
    sheet.debug(" REVISAR_FAUMENTO emp:empleado {} EMP:F_ULT_SALAR {} LOC:FECHA {} LOC:CNSEMPH {}", emp.empleado,
                emp.f_ult_salar, day, hsl.cnsemd);
    if (day >= emp.f_ult_salar) return;
    if (sheet.debug) sheet.debug(" FILTRADO HSL BUSCAR SALARIO CAUSADO {}", salary_history_of(emp).shown());
    if (!salary_at(tables, emp, day)) return;

    if (is_by_subject(hsl) && !tables.find<Emph>(hsl.cnsemd, emp.empleado)) {
        return sheet.run.trace("   Empleado {} SIGNATURAS NO ENCONTRADAS {}", emp.empleado, hsl.cnsemd);
    }
    sheet.debug("    emp:empleado {} NUEVO CNSEMPH {}", emp.empleado, hsl.cnsemd);
}

bool is_by_subject(const Hsl& hsl) {
    const SalaryKind kind = salary_kind(hsl);
    return kind == SalaryKind::subjects_by_month || kind == SalaryKind::subjects_by_hour;
}

}  // namespace dezor::authorised

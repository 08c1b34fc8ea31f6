#include "generators/absence/incapacity/salary.h"

#include "frame/run/employee_rules.h"
#include "generators/absence/incapacity/averages.h"
#include "generators/absence/incapacity/contribution_base.h"
#include "platform/dictionary/savings.h"
#include "platform/payroll/currencies.h"
#include "platform/payroll/salaries.h"

namespace dezor::incapacity {
namespace {

/// The grouping of the flexible parts that count as salary.
constexpr ConceptVariable agrup_empc{.key = "Ine:AgrupEMPC"};
/// "S": a salary held in another currency is converted.
constexpr ConceptVariable por_otr_mnd{.key = "PorOtrMnd"};
/// Whether an integral salary's benefit factor applies to the basic salary, and how: "F" added, "I" taken off, else
/// grossed up.
constexpr ConceptVariable fact_prest{.key = "INE:Fact_Prest"};
constexpr ConceptVariable inet_p_fact{.key = "INE:INETpFact"};
/// The same for the incapacity salary, both in one.
constexpr ConceptVariable fact_prest_ibc{.key = "INE:Fact_PrestIbc"};
/// "S": the incapacity salary is never below the basic one.
constexpr ConceptVariable comp_basico{.key = "Inc:Comp_Basico"};

/// The salary in force, with the flexible parts that the type counts as salary.
double flexible(const Episode& episode) {
    const Hsl& hsl = episode.hsl;
    if (salary_kind(hsl) != SalaryKind::flexible) return hsl.salario;
    const Text<4> grouping = episode.variable(agrup_empc);
    if (grouping.blank()) return hsl.salario;
    // Parts of a grouping that takes in none would be left out of the salary: it is named, and the episode waits.
    require_concepts_in(episode.run.tables, grouping, agrup_empc.key);
    return hsl.salario + o_salempc(episode.run.tables, hsl, grouping);
}

double all_flexible_parts(const Episode& episode) {
    const Hsl& hsl = episode.hsl;
    if (!episode.settings.adds_flexible_parts || salary_kind(hsl) != SalaryKind::flexible) return 0;
    episode.show(Sql("Select SUM(EMPC.VALOR) FROM EMPC  WHERE  EMPC.EMPLEADO = ? AND  EMPC.CNSEMPB = ?", hsl.empleado,
                     hsl.cnsempb));
    Tables& tables = episode.run.tables;
    tables.load<Empc>(prompted_and_traced);
    double sum = 0;
    for (const Empc* part : tables.having<&Empc::empleado, &Empc::cnsempb>(hsl.empleado, hsl.cnsempb))
        sum += part->valor;
    return sum;
}

/// The grouping of the subjects that value a teacher's hour; blank when the salary is not valued by its subjects.
const Answer& subjects_grouping(const Episode& episode) {
    static const Answer none;
    const SalaryKind kind = salary_kind(episode.hsl);
    if (kind == SalaryKind::subjects_by_hour) return episode.settings.grouping_by_hour;
    if (kind == SalaryKind::subjects_by_month) return episode.settings.grouping_by_month;
    return none;
}

/// The hourly salary of a teacher who is paid by subject.
std::optional<double> asignatura(const Episode& episode) {
    const Answer& grouping = subjects_grouping(episode);
    if (grouping.blank()) return std::nullopt;
    return o_salempm(episode.run.tables, episode.hsl, episode.tnm, grouping);
}

/// A fixed amount that the employee is paid through an association.
double asociacion(const Episode& episode) {
    const Settings& settings = episode.settings;
    if (settings.asociacion.blank() || settings.concepto_ase.blank()) return 0;
    require_members_of(episode.run.tables, settings.asociacion, settings.concepto_ase, "Inc:Asociacion",
                       "Inc:ConceptoASE");
    const Ase* ase = episode.run.tables.find<Ase>(episode.emp.empleado, settings.asociacion, settings.concepto_ase);
    return ase && ase->vr_fijo > 0 ? ase->vr_fijo * episode.fct : 0;
}

bool is_in_other_currency(const Episode& episode) {
    return episode.hsl.ind_moneda != 0 && !episode.hsl.moneda_ref.blank() &&
           Text<1>(episode.variable(por_otr_mnd)).is("S");
}

std::optional<double> porotrmnd(const Episode& episode) {
    Hsl hsl = episode.hsl;
    hsl.salario = flexible(episode);
    const std::optional<double> converted = polsalariomnd(episode.run.tables, hsl, episode.window.last);
    if (converted) return hourly_rate(*converted, episode.tnm);
    episode.run.trace("Para empleado {} Salario por otra moneda CON INCOVENIENTES revise el debug ", hsl.empleado);
    return std::nullopt;
}

/// An integral salary has its benefits within it. `wanted` names the variable that asks for their factor, and `how`
/// the one that says whether it is added ("F"), taken off ("I") or grossed up.
double with_benefit_factor(const Episode& episode, double salary, const ConceptVariable& wanted,
                           const ConceptVariable& how) {
    if (!has_integral_salary(episode.emp, episode.run.vsy)) return salary;
    if (const Answer& answer = episode.variable(wanted); answer.blank() || answer.is("N")) return salary;

    const double fact_prest = benefit_factor(episode.emp, episode.run.vsy) / 100;
    if (episode.variable(how).is("F")) return salary * (1 + fact_prest);
    if (episode.variable(how).is("I")) return salary * (1 - fact_prest);
    return quotient(salary, 1 - fact_prest, "100 - Fact_Prest");
}

double with_additions(const Episode& episode) {
    const double own = asignatura(episode).value_or(hourly_rate(flexible(episode), episode.tnm));
    return own + hourly_rate(all_flexible_parts(episode) + asociacion(episode), episode.tnm);
}

/// The salary of the month in which the episode began, without any addition.
std::optional<double> salario_c(const Episode& episode) {
    const Emp& emp = episode.emp;
    Tables& tables = episode.run.tables;
    episode.show(salary_history_of(emp));
    const Hsl* hsl = salary_at(tables, emp, commercial_day(episode.ine.f_ini.month_end()));
    if (!hsl) hsl = tables.find<Hsl>(emp.cnshsl);
    if (hsl) return hourly_rate(hsl->salario, episode.tnm);
    trace_no_salary(episode.run, emp);
    return std::nullopt;
}

/// A grouping that takes in no concept values every subject at nothing, as subjects that cannot be found do.
void require_subjects_in(const Episode& episode, const Answer& grouping) {
    const bool by_hour = salary_kind(episode.hsl) == SalaryKind::subjects_by_hour;
    require_concepts_in(episode.run.tables, Text<4>(grouping), by_hour ? "Inc:AgrupEMPMD" : "Inc:AgrupEMPMM");
}

std::optional<double> basic_salary(const Episode& episode) {
    // Subjects that cannot be found would value the episode at nothing, or at the minimum: it is named and not paid.
    if (const Answer& grouping = subjects_grouping(episode); !grouping.blank()) {
        if (!has_subjects(episode.run, episode.hsl)) return std::nullopt;
        require_subjects_in(episode, grouping);
    }
    const std::optional<double> basic = is_in_other_currency(episode) ? porotrmnd(episode) : with_additions(episode);
    if (!basic) return std::nullopt;
    if (episode.inc.sal_inc.is("B") && episode.settings.takes_salary_of_the_time) return salario_c(episode);
    return with_benefit_factor(episode, *basic, fact_prest, inet_p_fact);
}

/// One of the ten monthly amounts that another process works out for each employee.
std::optional<double> worked_variable(const Episode& episode) {
    static constexpr std::array variables{&Emp::var_tra_01, &Emp::var_tra_02, &Emp::var_tra_03, &Emp::var_tra_04,
                                          &Emp::var_tra_05, &Emp::var_tra_06, &Emp::var_tra_07, &Emp::var_tra_08,
                                          &Emp::var_tra_09, &Emp::var_tra_10};
    const Whole number = episode.inc.n_var_trab;
    const double w_vartrab = number >= 1 && number <= std::ssize(variables) ? episode.emp.*variables.at(number - 1) : 0;
    if (w_vartrab > 0) return episode.hourly(w_vartrab);
    episode.run.trace("Empleado {} sin VARIABLE CALCULADA", episode.emp.empleado);
    return std::nullopt;
}

/// The salary that the type asks for; 0 where there is nothing to take it from.
std::optional<double> salary_by_mode(const Episode& episode, double w_sal_bh) {
    const Text<1>& mode = episode.inc.sal_inc;
    if (mode.is("B")) return w_sal_bh;
    if (mode.is("P")) return worked_variable(episode);
    if (mode.is("A")) return busca_ese(episode);
    // Days of an average below nothing can only be a stored fault: before the episode they make a window of no day.
    const bool averages = mode.is("I") || mode.is("M") || mode.is("D");
    if (averages && episode.inc.n_dias < 0) throw BadData("INC:N_DIAS es negativo");
    if (mode.is("I")) return average_before_episode(episode);
    if (mode.is("M") || mode.is("D")) return average_of_closed_periods(episode);
    if (mode.is("O") || (mode.is("X") && promedio(episode).is("S"))) {
        return opromsal(episode, episode.inc.concepto, episode.ine.f_ini);
    }
    return mode.is("X") ? autol_mes(episode, w_sal_bh).value_or(0) : 0;
}

/// That salary held to the basic and the minimum salaries, and rounded as a monthly amount.
double corrected(const Episode& episode, double salary, double w_sal_bh) {
    const Settings& settings = episode.settings;
    if (salary <= 0) {
        episode.debug("!ATENCION Empleado {} sin SALARIO  CALCULADO Se toma el Basico ", episode.emp.empleado);
        salary = w_sal_bh;
    }
    if (salary < w_sal_bh && episode.variable(comp_basico).is("S")) salary = w_sal_bh;
    if (settings.floors_hourly_salary && episode.type.minimo > 0) salary = std::max(salary, episode.minimum_hourly());
    salary = with_benefit_factor(episode, salary, fact_prest_ibc, fact_prest_ibc);
    if (!settings.salary_unit) return salary;
    return episode.hourly(rounded(salary * episode.tnm.hors_por_mes, *settings.salary_unit, Half::down));
}

}  // namespace

std::optional<Salary> salary_of(const Episode& episode) {
    const std::optional<double> basic = basic_salary(episode);
    const std::optional<double> by_mode = basic ? salary_by_mode(episode, *basic) : std::nullopt;
    if (!by_mode) return std::nullopt;

    const Salary salary{.w_sal_bh = *basic, .w_sal_hr = corrected(episode, *by_mode, *basic)};
    episode.debug(" INC:SAL_INC {} W_SAL_BH$ {} W_SAL_HR$ {} Fct$ {}", episode.inc.sal_inc, salary.w_sal_bh,
                  salary.w_sal_hr, episode.fct);
    return salary;
}

}  // namespace dezor::incapacity

#include "generators/events/replacements/replacements.h"

#include "frame/run/employee_rules.h"
#include "frame/run/source_dates.h"
#include "generators/events/replacements/rows.h"
#include "generators/events/replacements/salaries.h"
#include "platform/database/employee_rows.h"
#include "platform/payroll/salaries.h"

namespace dezor {
namespace replacements {
namespace {

constexpr std::string_view general_office = "9999";
constexpr double finished_state = 2;
constexpr std::string_view no_employee = "no encontro empleado";

/// An employee of the run who covered a post in the period, with the rates of the salary in force.
struct Substitute {
    const Emp* emp;
    OwnRates own;
};

/// Why the run passes a replacement over; empty when it does not.
std::string_view reason_to_skip(const Run& run, const Options& options, const Ree& ree, const Emp* emp) {
    if (options.selects_by_state && column_number(ree.estado, "REE:ESTADO") >= finished_state) return "REE:ESTADO >= 2";
    if (!options.selects_by_state && ree.f_fin < run.cpr.f_ini) return "REE:F_FIN < F_INIcial$";
    if (ree.f_ini > run.cpr.f_fin) return "REE:F_INI > F_FINal$";
    if (!emp) return no_employee;
    if (!emp->estado.blank()) return "Empleado retirado";
    if (!run.key.has_payroll_of(*emp)) return "no esta en la nomina";
    return {};
}

const Emp* employee_to_pay(Run& run, const Options& options, const Ree& ree) {
    const Emp* emp = nullptr;
    if (!run.passes(ree.empleado, std::to_string(ree.cnsree), [&] { emp = run.tables.find<Emp>(ree.empleado); })) {
        return nullptr;
    }
    const std::string_view reason = reason_to_skip(run, options, ree, emp);
    if (reason.empty()) return emp;
    options.debug(
        "    Se sale porque {} para {} entre Fecha Inicial {} Fecha Final   {} REE:F_INI {} REE:F_FIN {} "
        "REE:estado {} Nrt:estado {}",
        reason, ree.empleado, run.cpr.f_ini, run.cpr.f_fin, ree.f_ini, ree.f_fin, ree.estado, options.state_setting);
    // A replacement typed under a code that names no one can be paid to no one, and is named rather than left to
    // vanish; one of another payroll is passed over.
    if (reason == no_employee) {
        trace_skipped(run.trace, ree.empleado, std::to_string(ree.cnsree), BadData("REE:EMPLEADO no existe"));
    }
    return nullptr;
}

Sql all_replacements(Run& run) {
    return select_all<Ree>().failing_as(failure_on(run, "REE"));
}

/// The days paid end on the replacement's last day. Its first day may be left empty where only the days of the period
/// are paid, but not hold a text that is no date. Selected by state, a replacement is finished at state 2: a state
/// that is no number could be finished or not.
void check_replacement(const Options& options, const Ree& ree) {
    require_dates(ree, ree.f_fin);
    check_dates(ree, ree.f_ini);
    if (options.selects_by_state) column_number(ree.estado, "REE:ESTADO");
}

bool passes_checks(const Options& options, const Ree& ree) {
    try {
        check_replacement(options, ree);
        return true;
    } catch (const BadData&) {
        return false;
    }
}

/// In the order of their codes, which is that of the table. Only the employees are kept: their replacements are
/// read again as each is paid, so that a run never holds the whole table.
/// The employees named for want of a salary are added to `named`.
std::vector<Substitute> load_substitutes(Run& run, const Options& options, std::set<std::string>& named) {
    std::vector<Substitute> substitutes;
    const Emp* without_salary = nullptr;
    for (const Ree& ree : run.source<Ree>(all_replacements(run))) {
        if (!run.passes(ree.empleado, std::to_string(ree.cnsree), [&] { check_replacement(options, ree); })) continue;
        const Emp* emp = employee_to_pay(run, options, ree);
        if (!emp || emp == without_salary || (!substitutes.empty() && substitutes.back().emp == emp)) continue;
        // A salary row that holds bad data leaves out its employee, not the whole run.
        run.unless_bad_data(ree.empleado, std::to_string(ree.cnsree), [&] {
            const Hsl* hsl = o_cnshsl(run.tables, *emp);
            const std::optional<OwnRates> own =
                hsl ? std::optional(own_rates(run, options, *hsl)) : std::optional<OwnRates>();
            // Without an own rate there is no difference to pay: the employee's days in the post, and the direct
            // rows, would go unpaid without a word. A salary in force of nothing, or never entered, is none either:
            // set against it, the whole of the post's rate would pass for the difference.
            if (own && own->bas_hr + own->flex_sal > 0) {
                substitutes.push_back({emp, *own});
            } else {
                run.trace("Empleado {} sin salario definido", emp->empleado);
                without_salary = emp;
                named.insert(emp->empleado.str());
            }
        });
    }
    return substitutes;
}

/// Under selection by state, a replacement of which nothing was paid yet is paid from its own first day.
DateRange days_to_pay(const Cpr& cpr, const Options& options, const Ree& ree) {
    const bool pays_arrears = options.selects_by_state && ree.estado.blank();
    if (pays_arrears && !ree.f_ini.is_set()) throw BadData("REE:F_INI sin fecha");
    return {pays_arrears ? ree.f_ini : std::max(ree.f_ini, cpr.f_ini), std::min(ree.f_fin, cpr.f_fin)};
}

void pay_replacement(Run& run, const Options& options, RowWriter& rows, const Substitute& substitute, Ree ree) {
    rows.start_replacement(ree);
    const Emp& emp = *substitute.emp;
    const OwnRates& own = substitute.own;
    const PostPay post = post_pay(run, options, emp, ree.oficio_r);
    if (post.salary <= 0) {
        return run.trace(" ATENCION EMPLEADO {} SIN SALARIO ENCONTRADO PARA REEMPLAZAR REE:SAL_MES {}", ree.empleado,
                         post.salary);
    }

    const DateRange window = days_to_pay(run.cpr, options, ree);
    // One that ends before it begins has no day to pay, and went unpaid without a word. One being paid that ended in
    // an earlier period, which selection by state still takes, has no day left in this one and is sound.
    if (ree.f_fin < ree.f_ini) {
        return trace_skipped(run.trace, ree.empleado, std::to_string(ree.cnsree),
                             BadData("REE:F_FIN anterior a REE:F_INI"));
    }
    const auto pay = [&](PayPart part, double own_rate, double post_amount) {
        const Rates rates{own_rate, hourly_rate(post_amount, run.tnm)};
        rows.procesa_reem(emp, {part, rates, window, ree.oficio_r == general_office});
    };
    pay(PayPart::salary, own.bas_hr + own.flex_sal, post.salary);
    if (post.non_salary > 0) pay(PayPart::non_salary, own.flex_nsal, post.non_salary);
    rows.write_replacement();

    if (options.rule == DifferenceRule::time_lines) {
        ree.sal_mes = post.salary;
        run.db.update(ree, ree.sal_mes);
    }
}

/// The complement and the direct rows are the employee's, however many posts were covered. The employee's rows are
/// read again, and the replacements that the run passed over are passed over again.
void pay_substitute(Run& run, const Options& options, RowWriter& rows, const Substitute& substitute,
                    EmployeeRows<Ree>& all) {
    rows.start_substitute(*substitute.emp);
    for (const Ree& ree : all.of(substitute.emp->empleado)) {
        // Those that fail the checks, or hold bad data, were named as left out as the substitutes were gathered.
        if (!all.is_sound(ree) || !passes_checks(options, ree)) continue;
        if (!reason_to_skip(run, options, ree, substitute.emp).empty()) continue;
        run.unless_bad_data(ree.empleado, std::to_string(ree.cnsree),
                            [&] { pay_replacement(run, options, rows, substitute, ree); });
    }
    if (options.complements_basic) rows.write_basic_complement(*substitute.emp, substitute.own.bas_hr);
    rows.write_direct_rows(*substitute.emp, substitute.own.bas_hr);
}

void generate(Run& run) {
    if (run.is_empty<Ree>()) {
        return run.action.say({.text = "NO HAY reemplazos DISPONIBLES",
                               .caption = "Atencion",
                               .line = "NO HAY reemplazos DISPONIBLES  Atencion"});
    }
    const Options options = announce_options(run);
    run.name_process("Ogen_tnr");
    if (!run.tables.find<Cpt>(run.vsy.cpto_bas))
        return run.say("Concepto del basico no definido", " !! Revise parametros");

    RowWriter rows(run, options);
    load_salary_tables(run, options);
    std::set<std::string> accounted_for;
    const std::vector<Substitute> substitutes = load_substitutes(run, options, accounted_for);
    for (const Substitute& substitute : substitutes) accounted_for.insert(substitute.emp->empleado.str());
    const auto name_unpaid_direct_rows = [&] {
        name_direct_strangers(run);
        name_direct_rows_without_replacement(run, accounted_for);
    };
    if (substitutes.empty()) {
        name_unpaid_direct_rows();
        return run.trace("NO HAY REEMPLAZOS EN RANGO DE PERIODO ");
    }

    EmployeeRows<Ree> replacements(run.db, all_replacements(run));
    Progress progress(run.suite, std::ssize(substitutes));
    for (const Substitute& substitute : substitutes) {
        pay_substitute(run, options, rows, substitute, replacements);
        progress.step();
    }
    name_unpaid_direct_rows();
    if (run.written() == 0) run.say("Novedades de Reemplazos no generados", "Atencion");
}

}  // namespace
}  // namespace replacements

void ogen_tnr(Run& run) {
    replacements::generate(run);
    run.glo.treg = 0;
}

}  // namespace dezor

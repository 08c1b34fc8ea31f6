/*
 * Works out the two sides of a replacement's comparison: the substitute's own pay by the hour, and
 * the pay of the office covered. The office side takes the first OSA row whose conditions the
 * employee meets and, where that row asks for it, adds the components of its template. Both sides
 * keep salary and non-salary components apart, each picked out by its own grouping from the
 * options. The tables are loaded first, and the lookups then search them in memory through
 * `run.tables`.
 */
#include "generators/events/replacements/salaries.h"

#include "frame/run/employee_rules.h"
#include "platform/dictionary/replacements.h"
#include "platform/payroll/salaries.h"

namespace dezor::replacements {
namespace {

/// The organisational codes on which an office salary can depend.
constexpr std::pair<std::string_view, std::string_view> dimensions[] = {
    {"Area", "AREA"},
    {"Ccosto", "CCOSTO"},
    {"ClaseEmpleado", "CLASE_EMP"},
    {"ContratoTrabajo", "TP_CONTR"},
    {"Depto", "DPTO"},
    {"Division", "DIVISION"},
    {"Grupo", "GRUPO"},
    {"Nivel", "NIVEL"},
    {"Oficio", "OFICIO"},
    {"Producto", "PRODUCTO"},
    {"Proyecto", "PROYECTO"},
    {"RelacionLaboral", "REL_LABORAL"},
    {"RelacionSindical", "REL_SINDICAL"},
    {"Seccion", "SECCION"},
    {"Subdivision", "SUBDIVISION"},
    {"Subgrupo", "SUBGRUPO"},
    {"Sucursal", "SUC_CIA"},
};

/// Null for a name that is no dimension.
const AnyText* code_in(const Emp& emp, const AnyText& dimension) {
    for (const auto& [name, column] : dimensions) {
        // The pointer leads into `emp.org` itself, so it must not outlive the employee.
        if (dimension.is(name)) return &Organisation::table().column(column)->in<AnyText>(&emp.org);
    }
    return nullptr;
}

/// A set without conditions holds for everyone, and one with an unknown dimension for nobody. So does a set that does
/// not exist: held for everyone, the salary kept for some would be paid to whoever covers the office.
bool meets_conditions(Run& run, const Debug& debug, const Emp& emp, const Osa& osa) {
    const Text<20>& set = osa.datoindice;
    if (debug) {
        const Sql conditions(
            "SELECT OFSED.* FROM OFSE INNER JOIN OFSED ON OFSE.CNSOFSE = OFSED.CNSOFSE  WHERE  OFSED.CNSOFSE = ?", set);
        debug("{} FILTRADO OFSED ", conditions.shown());
    }
    // A missing set is traced and refused without a throw, so the search goes on to the office's
    // next salary.
    if (!run.tables.find<Ofse>(set)) {
        run.trace("OSA {} del oficio {}: OSA:DATOINDICE {} no existe en OFSE; no se toma", osa.cnsosa, osa.oficio, set);
        return false;
    }

    // One failed condition settles the result, yet the loop runs on so that the debug output shows
    // each condition. The flag shown is the running result: of three conditions with only the
    // second unmet, it reads 1, 0, 0.
    bool holds = true;
    for (const Ofsed* condition : run.tables.having<&Ofsed::cnsofse>(set)) {
        const AnyText* code = code_in(emp, condition->indice);
        if (!code || !code->is(condition->datoindice)) holds = false;
        debug(" OFSED:INDICE {} OFSED:DATOINDICE {} ENCONTRO# {:d}", condition->indice, condition->datoindice, holds);
    }
    return holds;
}

bool applies_to(Run& run, const Debug& debug, const Emp& emp, const Osa& osa) {
    debug(" OSA:CNSOSA {} OSA:INDICEOSA {} OSA:DATOINDICE {} OSA:SAL_MES {}", osa.cnsosa, osa.indiceosa, osa.datoindice,
          osa.sal_mes);
    if (osa.indiceosa.is("Multiple")) return meets_conditions(run, debug, emp, osa);
    const AnyText* code = code_in(emp, osa.indiceosa);
    // Outside a set, an index that names no dimension leaves the salary open to every employee,
    // the opposite of an unknown dimension within a set.
    return !code || code->is(osa.datoindice);
}

const Osa* busacar_osa(Run& run, const Debug& debug, const Emp& emp, const Text<20>& office) {
    if (debug) debug("{} FILTRADO OSA ", Sql("SELECT * FROM OSA  WHERE  OSA.OFICIO = ?", office).shown());
    // The first match wins, so a row open to everyone hides those that come after it.
    for (const Osa* osa : run.tables.having<&Osa::oficio>(office)) {
        if (applies_to(run, debug, emp, *osa)) return osa;
    }
    return nullptr;
}

/// The settings that name the groupings of the components compared.
constexpr std::string_view salary_setting = "Ntr:AgrupSal";
constexpr std::string_view non_salary_setting = "Ntr:AgrupNSal";

/// A grouping that does not exist, such as one typed in small letters, would compare the replacement without those
/// components and pay a gap that is not there, or leave one unpaid: the replacement is named and left out.
double template_sum(Run& run, const Debug& debug, Whole template_key, const Text<4>& grouping,
                    std::string_view named_by) {
    // A blank grouping switches this part of the comparison off, and must be tested before the
    // check that the grouping exists.
    if (grouping.blank()) return 0;
    require_concepts_in(run.tables, grouping, named_by);

    double sum = 0;
    for (const Empcp* component : run.tables.having<&Empcp::cnsempbp>(template_key)) {
        // Each grouping is summed on its own, so a component that belongs to both counts in both
        // parts of the pay.
        if (is_in_grouping(run.tables, grouping, component->concepto)) sum += component->valor;
    }
    if (debug) {
        const Sql components =
            Sql("SELECT SUM(EMPCP.VALOR) FROM EMPCP  WHERE  EMPCP.CNSEMPBP = ? AND  EMPCP.CONCEPTO IN ", template_key) +
            concepts_of_grouping(grouping);
        debug("{} FILTRADO PLANTILLA ", components.shown());
        debug(" LOC:FLEX_REE {}", sum);
    }
    return sum;
}

PostPay buscar_plantilla(Run& run, const Options& options, Whole template_key) {
    return {template_sum(run, options.debug, template_key, options.salary_grouping, salary_setting),
            template_sum(run, options.debug, template_key, options.non_salary_grouping, non_salary_setting)};
}

double flexible_rate(Run& run, const Debug& debug, const Hsl& hsl, const Text<4>& grouping, std::string_view named_by) {
    // For an employee whose salary is not flexible, the rate is 0 before the grouping is even
    // checked.
    if (grouping.blank() || salary_kind(hsl) != SalaryKind::flexible) return 0;
    require_concepts_in(run.tables, grouping, named_by);

    // The components are summed first and then brought to an hour, as the basic salary is in
    // `own_rates`; the template sums stay undivided.
    const double rate = hourly_rate(o_salempc(run.tables, hsl, grouping), run.tnm);
    if (debug) {
        const Sql components = Sql("Select SUM(EMPC.VALOR) FROM EMPC  WHERE  EMPC.EMPLEADO = ? AND  EMPC.CNSEMPB = ? "
                                   "AND  EMPC.CONCEPTO IN ",
                                   hsl.empleado, hsl.cnsempb) +
                               concepts_of_grouping(grouping);
        debug("{} FILTRADO FLEXIBLE ", components.shown());
        debug(" LOC:FLEX_ACT {}", rate);
    }
    return rate;
}

}  // namespace

void load_salary_tables(Run& run, const Options& options) {
    run.tables.load<Osa>(failure_on(run, "OSA"));
    run.tables.load<Ofse>(failure_on(run, "OFSED"));
    run.tables.load<Ofsed>(failure_on(run, "OFSED"));
    // With both groupings blank, `template_sum` and `flexible_rate` return 0 before they reach
    // these two tables, so neither is read.
    if (options.salary_grouping.blank() && options.non_salary_grouping.blank()) return;
    run.tables.load<Empcp>(failure_on(run, "WDUM EMPCP"));
    run.tables.load<Empc>(failure_on(run, "WDUM EMPC"));
}

OwnRates own_rates(Run& run, const Options& options, const Hsl& hsl) {
    return {.bas_hr = hourly_rate(hsl.salario, run.tnm),
            .flex_sal = flexible_rate(run, options.debug, hsl, options.salary_grouping, salary_setting),
            .flex_nsal = flexible_rate(run, options.debug, hsl, options.non_salary_grouping, non_salary_setting)};
}

PostPay post_pay(Run& run, const Options& options, const Emp& emp, const Text<20>& office) {
    const Osa* osa = busacar_osa(run, options.debug, emp, office);
    if (!osa) return {};

    options.debug(" LOC:SALARIOOSA {} LOC:IND_PLANILLA {} LOC:CNSEMPBP {}", osa->sal_mes, osa->ind_planilla,
                  osa->cnsempbp);
    // Only an indicator of 1 brings in the template. The row's own amount is added to the salary
    // part alone: with 1000 on the row and a template of 200 salary and 50 non-salary, the result
    // is 1200 and 50; without the template, 1000 and 0.
    PostPay pay = osa->ind_planilla == 1 ? buscar_plantilla(run, options, osa->cnsempbp) : PostPay{};
    pay.salary += osa->sal_mes;
    return pay;
}

}  // namespace dezor::replacements

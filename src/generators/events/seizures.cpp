#include "generators/events/seizures.h"

#include "frame/run/source_dates.h"
#include "platform/dictionary/seizures.h"
#include "platform/payroll/salaries.h"
#include "platform/values/number.h"

namespace dezor {
namespace {

const Setting ebe_debug{"Ogen_Tne", "Ebe:Debug", "Visualizar ogen_tne", Setting::numeric};

/// The part of a salary that the law shields from seizure. Read only for a percentage of the salary.
constexpr ConceptVariable vlr_2{.key = "Vlr_2"};

Sql seizures_of(const RunKey& key) {
    return Sql(
        "SELECT * FROM EBE  WHERE EMPLEADO IN (SELECT EMPLEADO FROM EMP WHERE  EMP.TIPO_NOM = ? AND "
        " EMP.CLASE_NOM = ?)  ORDER BY EBE.EMPLEADO,EBE.F_INI",
        key.tipo_nom, key.clase_nom);
}

/// A seizure ordered under a code that names no one could be taken from no one's pay, in this period or any other. The
/// run reads only the seizures of its payroll's employees, and so never meets it.
void name_strangers(Run& run) {
    // A code never set (NULL) names no one either, and no NOT IN would ever choose it. It is named first on either
    // engine, as on SQLite: no index serves this order.
    const Sql strangers(
        "SELECT * FROM EBE  WHERE (EMPLEADO IS NULL OR EMPLEADO NOT IN (SELECT EMPLEADO FROM EMP WHERE EMPLEADO IS NOT "
        "NULL)) ORDER BY EBE.EMPLEADO NULLS FIRST,EBE.F_INI");
    Rows<Ebe> rows = run.db.select<Ebe>(strangers);
    for (const Ebe& ebe : rows) {
        const bool is_due = !rows.is_sound() || (ebe.estado == "A" && ebe.f_ini <= run.cpr.f_fin);
        if (is_due) run.trace(" EL EMPLEADO {} NO ENCONTRADO", ebe.empleado);
    }
}

bool is_due(Run& run, const Ebe& ebe) {
    if (ebe.estado != "A") {
        run.trace(" PARA EL EMPLEADO {} EL EMBARGO {} NO ESTA ACTIVO ", ebe.empleado, ebe.n_embargo);
        return false;
    }
    // Left empty, a seizure applies from always; a text that is no date could be a day after this period.
    if (!run.passes(ebe.empleado, ebe.n_embargo, [&] { check_dates(ebe, ebe.f_ini); })) return false;
    if (ebe.f_ini > run.cpr.f_fin) {
        run.trace(" PARA EL EMPLEADO {} EL EMBARGO {} LA FECHA {} POSTERIOR A  CPR:F_FIN {}", ebe.empleado,
                  ebe.n_embargo, ebe.f_ini, run.cpr.f_fin);
        return false;
    }
    return true;
}

/// A retired employee is still liable: the last pay can be seized too.
const Emp* liable_employee(Run& run, const Ebe& ebe) {
    const Emp* emp = nullptr;
    if (!run.passes(ebe.empleado, ebe.n_embargo, [&] { emp = run.tables.find<Emp>(ebe.empleado); })) return nullptr;
    if (!emp) run.trace(" EL EMPLEADO {} NO ENCONTRADO", ebe.empleado);
    return emp && run.key.has_payroll_of(*emp) ? emp : nullptr;
}

bool has_concept(Run& run, const Ebe& ebe) {
    const bool exists = run.tables.find<Cpt>(ebe.concepto) != nullptr;
    if (!exists) run.trace(" PARA EL EMPLEADO {} EL CONCEPTO {} NO ENCONTRADO ", ebe.empleado, ebe.concepto);
    return exists;
}

/// The law shields part of a salary from seizure; the concept says how much.
double seizable_salary(Run& run, const Emp& emp, const Ebe& ebe) {
    const Hsl* hsl = o_cnshsl(run.tables, emp);
    if (!hsl) {
        run.trace("Empleado {} sin salario definido", emp.empleado);
        return 0;
    }
    const double shielded = std::max(run.number(ebe.concepto, vlr_2), 0.0);
    const double base = hsl->salario - shielded;
    if (base <= 0) {
        run.trace("Empleado {} baseembargable$ menor que cero {} hsl:salario {} Vlr_2 {}", emp.empleado, base,
                  hsl->salario, shielded);
        return 0;
    }
    return base;
}

/// What is still owed caps every form of seizure except the fixed deduction "D". The total paid adds up many
/// payments, so a seizure paid in full leaves billionths over that nobody owes; a total below nothing would raise the
/// cap and deduct more than the court ordered.
double capped_to_balance(const Ebe& ebe, double value) {
    if (ebe.sld_mxm <= 0 || ebe.forma_d == "D") return value;
    if (ebe.pag_acm < 0) throw BadData("EBE:PAG_ACM es negativo");
    return std::min(value, without_noise(ebe.sld_mxm - ebe.pag_acm));
}

double amount(Run& run, const Emp& emp, const Ebe& ebe, const Debug& debug) {
    debug(" REVISANDO EMPLEADO {} EBE:FORMA_D {}", ebe.empleado, ebe.forma_d);
    const bool is_fixed = ebe.forma_d.is("D") || ebe.forma_d.is("V");
    // No court orders more than the whole seizable salary: a share above it is an amount typed without its form, and
    // taken as a percentage it would deduct many salaries.
    if (!is_fixed && ebe.valor > 100) throw BadData("EBE:VALOR mayor que 100 por ciento");
    const double ordered = is_fixed ? ebe.valor : seizable_salary(run, emp, ebe) * ebe.valor / 100;
    debug(" EMPLEADO {} w_Valor {} EBE:Sld_Mxm {} EBE:Pag_Acm {}", ebe.empleado, ordered, ebe.sld_mxm, ebe.pag_acm);

    const double value = capped_to_balance(ebe, ordered);
    debug(" FINAL EMPLEADO {} w_Valor {} EBE:Sld_Mxm {} EBE:Pag_Acm {}", ebe.empleado, value, ebe.sld_mxm, ebe.pag_acm);
    return value;
}

void write_deduction(Run& run, const Emp& emp, const Ebe& ebe, double value) {
    if (value <= 0) return run.trace(" PARA EL EMPLEADO {} EL EMBARGO {} NO TIENE VALOR ", ebe.empleado, ebe.n_embargo);

    Nvn nvn = run.novelty(emp, ebe.concepto);
    nvn.valor = value;
    nvn.n_prestamo = std::to_string(ebe.cnsebe);
    run.apply_agreement(nvn, emp, ebe.agreement);
    run.write(nvn);
}

}  // namespace

void ogen_tne(Run& run) {
    const Debug debug = run.debug(ebe_debug);
    if (run.is_empty<Ebe>()) return run.say("NO HAY EMBARGOS DISPONIBLES", "Atencion");
    run.name_process("Ogen_Tne");

    const Sql seizures = seizures_of(run.key);
    debug(" FILTRADO {0} loc:owner {1} LOC:OWNERNVN {1}", seizures.shown(), run.db.name());
    name_strangers(run);
    for (const Ebe& ebe : run.source<Ebe>(seizures)) {
        if (!is_due(run, ebe)) continue;
        const Emp* emp = liable_employee(run, ebe);
        if (!emp || !has_concept(run, ebe)) continue;
        // A shield typed as no number could be any amount: the seizure is left out rather than taken whole.
        run.unless_bad_data(ebe.empleado, ebe.n_embargo,
                            [&] { write_deduction(run, *emp, ebe, amount(run, *emp, ebe, debug)); });
    }
    if (run.written() == 0) run.trace_and_say("Embargos no generados", "Embargos no generados", "Atencion");
}

}  // namespace dezor

#include "generators/time/adjustments.h"

#include <cmath>

#include "frame/run/employee_rules.h"
#include "platform/dictionary/adjustments.h"
#include "platform/payroll/averages.h"
#include "platform/payroll/ranges.h"
#include "platform/payroll/salaries.h"

namespace dezor {
namespace {

const Setting aje_debug{"Ogen_Tnaj", "Aje:Debug", "Visualizar ogen_tnaj", Setting::numeric};

// Of the adjustment's concept: "T" computes it against last month's pay, "TH" by a range table, "CO" as a commission.
constexpr ConceptVariable tipo_ajuste{.key = "Aje:TipoAjuste"};
constexpr ConceptVariable tp_base{.key = "Aje:TpBase"};

// A range-table adjustment: the table, the pay and deduction concepts of the difference, the grouping of last
// month's hours and value, and the grouping of the overtime that the difference reprices.
constexpr ConceptVariable tablaimp{.key = "Aje:TABLAIMP"};
constexpr ConceptVariable cpt_pago{.key = "Aje:CptPago"};
constexpr ConceptVariable cpt_deduce{.key = "Aje:CptDeduce"};
constexpr ConceptVariable agrtemplario{.key = "Aje:Agrtemplario"};
constexpr ConceptVariable agr_hextras{.key = "Aje:AgrHextras"};

// Of an overtime concept: the grouping of its hours, its concept after a deduction, and its factor in percent.
constexpr ConceptVariable agr_h{.key = "Aje:AgrH"};
constexpr ConceptVariable cpth_deduc{.key = "Aje:CPTHdeduc"};
constexpr ConceptVariable factor_h{.key = "Aje:FactorH"};

// A commission adjustment: the pay and deduction concepts of the difference, and the grouping of last month's
// commission.
constexpr ConceptVariable cpt_pago_aj{.key = "Aje:CptPagoAj"};
constexpr ConceptVariable cpt_deduce_aj{.key = "Aje:CptDeduceAj"};
constexpr ConceptVariable agr_comision{.key = "Aje:AgrComision"};

// Of the commission's pay concept, the grouping of what follows it; of each of those, the grouping of its value and
// the concept of its row.
constexpr ConceptVariable agr_ajustar{.key = "Aje:AgrAjustar"};
constexpr ConceptVariable agr_v{.key = "Aje:AgrV"};
constexpr ConceptVariable cptv_deduc{.key = "Aje:CPTVdeduc"};

constexpr std::string_view own_concept = "AJE:CONCEPTO";
constexpr std::string_view correction = "5";
constexpr std::string_view carried = "2";

/// One row that an adjustment gives.
struct Item {
    Text<4> concepto;
    std::string_view operacion;
    double horas;
    double valor;
    std::string_view named_by;  ///< the column or variable that named its concept
};

using Items = std::vector<Item>;

/// A grouping that does not exist, such as one typed in small letters, finds nothing paid and no concept to follow:
/// the difference, or what follows from it, would be lost or carried whole without a word.
void require_grouping(Run& run, const Answer& grouping, std::string_view named_by) {
    run.tables.load<Cad>(by_code);
    require_concepts_in(run.tables, grouping, named_by);
}

/// An adjustment that is computed against what its employee was paid in the previous month.
struct Comparison {
    Answer variable(const ConceptVariable& name) const { return run.variable(aje.concepto, name); }
    Sums paid(const Answer& grouping, std::string_view named_by) const {
        if (grouping.blank()) return {};
        require_grouping(run, grouping, named_by);
        return o_salpro(run.tables, grouping, emp, month);
    }
    Item item(std::string_view concepto, double value, std::string_view named_by) const {
        return {concepto, carried, aje.horas, value, named_by};
    }

    /// A difference is paid under the adjustment's own concept unless the variable names another.
    Item payment(const ConceptVariable& name, double value) const {
        const Answer named = variable(name);
        return named.blank() ? item(aje.concepto, value, own_concept) : item(named, value, name.key);
    }

    Run& run;
    const Aje& aje;
    const Emp& emp;
    DateRange month;
    const Debug& debug;
};

/// A state that was never set (NULL) is a blank one: the adjustment is still to be made.
Sql pending_adjustments_of(const RunKey& key) {
    return Sql("SELECT * FROM AJE  WHERE  AJE.ANO_ACT = ? AND  AJE.MES_ACT = ? AND  AJE.PERIODO_ACT = ? AND "
               " (AJE.ESTADO = ' ' OR AJE.ESTADO IS NULL) ORDER BY AJE.CONCEPTO",
               key.ano, key.mes, key.prd)
        .failing_as({.prompt = "{error} AJE {detail}"});
}

DateRange month_before(Date day) {
    const Date last = day.month_start() - 1;
    return {last.month_start(), last};
}

/// Rid of the last bits of the sums, which would turn a settled account into a deduction.
double difference(double due, double paid) {
    return without_noise(due - paid);
}

std::vector<Text<4>> concepts_of(Run& run, const Answer& grouping, std::string_view named_by) {
    if (grouping.blank()) return {};
    require_grouping(run, grouping, named_by);
    std::vector<Text<4>> concepts;
    for (const Cad* cad : shares_of(run.tables, grouping)) concepts.emplace_back(upper(cad->concepto));
    return concepts;
}

/// A deduction whose concept is not set is left out, with a trace line, and what follows from it still comes.
void add_deduction(Items& items, const Comparison& with, const ConceptVariable& concept_variable, double value) {
    const Text<4> deduction = with.variable(concept_variable);
    if (deduction.blank()) {
        return with.run.trace("Ajuste {} Empleado {} deduccion de {} no grabada: {} en blanco", with.aje.n_ajuste,
                              with.aje.empleado, value, concept_variable.key);
    }
    items.push_back(with.item(deduction, value, concept_variable.key));
}

/// A correction is written whatever its amounts, and names the period that it corrects.
bool is_written(const Item& item) {
    return item.operacion == correction || item.horas + item.valor > 0;
}

/// A concept that does not exist is one that no payroll pays or deducts: the adjustment would be booked and made
/// nowhere. Its rows are left out together, so that a correction never goes without its counterpart, nor a
/// difference without what follows from it.
void require_concepts(Run& run, const Items& items) {
    for (const Item& item : items) {
        if (is_written(item) && !run.tables.find<Cpt>(item.concepto)) {
            throw BadData(fmt::format("{} no existe", item.named_by));
        }
    }
}

void add_counterpart(Items& items, const Aje& aje) {
    if (aje.cpto_contra.blank()) return;
    items.push_back({aje.cpto_contra, aje.ind_contra.is("S") ? carried : "", std::abs(aje.horas), std::abs(aje.valor),
                     "AJE:CPTO_CONTRA"});
}

/// Last month's overtime was paid on a rate that this difference has changed.
void add_overtime(Items& items, const Comparison& with, double base, bool is_deduction) {
    Run& run = with.run;
    for (const Text<4>& concepto : concepts_of(run, with.variable(agr_hextras), agr_hextras.key)) {
        const Answer& grouping = run.variable(concepto, agr_h);
        const Text<4> deduction = run.variable(concepto, cpth_deduc);
        if (grouping.blank() || deduction.blank()) continue;
        const double factor = run.number(concepto, factor_h) / 100;
        if (factor <= 0) continue;

        const double hours = with.paid(grouping, agr_h.key).hours;
        const double value = quotient(base, run.tnm.hors_por_mes, "TNM:HORS_POR_MES") * factor * hours;
        with.debug("W_VLR$ {} w_valorAje$ {} Aje:FactorH {} w_HRS_liq$ {} Aje:AgrH {} LQCAD:Concepto {}", value, base,
                   factor, hours, grouping, concepto);
        items.push_back(is_deduction ? with.item(deduction, value, cpth_deduc.key)
                                     : with.item(concepto, value, "CAD:CONCEPTO"));
    }
}

/// The rate of every hour depends on how many were worked in the month, so more hours reprice them all.
void add_range_difference(Items& items, const Comparison& with) {
    // Without a table, or without a range for the month's hours, the difference cannot be valued, and the adjustment
    // would be lost without a word.
    const Answer& table = with.variable(tablaimp);
    if (table.blank()) throw BadData("Aje:TABLAIMP en blanco");
    const Text<4> payment = with.payment(cpt_pago, 0).concepto;
    const Text<4> deduction = with.variable(cpt_deduce);
    const Answer& grouping = with.variable(agrtemplario);
    const Sums paid = with.paid(grouping, agrtemplario.key);
    with.debug("TBC:TABLAIMP {} w_HRS_liq$ {} Aje:Agrtemplario {} Aje:CptPago {} Aje:CptDeduce {} w_Vlr_liq$ {}", table,
               paid.hours, grouping, payment, deduction, paid.value);
    if (paid.hours <= 0) return;

    const double hours = paid.hours + with.aje.horas;
    const Tim* range = o_tabimp(with.run.tables, table, hours);
    if (!range) {
        with.debug("No liquidado por Valor de Tabla de Impuestos {} no encontrado Para w_HRS_liq$ {}", table, hours);
        throw BadData(fmt::format("TIM {} sin rango para {} horas", clipped(table), hours));
    }
    const double due = hours * range->var_imp_01 / 100;
    const double owed = difference(due, paid.value);
    with.debug("W_VLR$ {} aje:horas {} W_vlrHoy$ {} w_Vlr_liq$ {} w_HRS_liq$ {}", owed, with.aje.horas, due, paid.value,
               hours);
    if (owed < 0) {
        add_deduction(items, with, cpt_deduce, -owed);
    } else {
        items.push_back(with.payment(cpt_pago, owed));
    }
    add_overtime(items, with, std::abs(owed), owed < 0);
}

/// What follows the commission just added, concept by concept, until one of them comes to nothing.
void add_dependants(Items& items, const Comparison& with) {
    Run& run = with.run;
    for (const Text<4>& concepto :
         concepts_of(run, run.variable(items.back().concepto, agr_ajustar), agr_ajustar.key)) {
        const Answer& grouping = run.variable(concepto, agr_v);
        const Text<4> target = run.variable(concepto, cptv_deduc);
        if (grouping.blank() || target.blank()) continue;
        if (items.back().valor <= 0) return;

        const double value = with.paid(grouping, agr_v.key).value;
        with.debug("W_VLR$ {} Aje:CPTVdeduc {} Aje:AgrV {} LQCAD:Concepto {}", value, target, grouping, concepto);
        items.push_back(with.item(target, value, cptv_deduc.key));
    }
}

/// The adjustment's value is the commission that should have been paid.
void add_commission_difference(Items& items, const Comparison& with) {
    const Text<4> payment = with.payment(cpt_pago_aj, 0).concepto;
    const Text<4> deduction = with.variable(cpt_deduce_aj);
    const Answer& grouping = with.variable(agr_comision);
    const double paid = with.paid(grouping, agr_comision.key).value;
    with.debug(" Aje:AgrComision {} Aje:CptPagoAj {} Aje:CptDeduceAj {} w_Vlr_liq$ {}", grouping, payment, deduction,
               paid);
    if (paid <= 0) {
        // With no commission paid last month there is nothing to compare: only the counterpart carries the
        // adjustment, and without one it was lost without a word.
        const Aje& aje = with.aje;
        if (aje.cpto_contra.blank() && std::abs(aje.horas) + std::abs(aje.valor) > 0) {
            throw BadData("AJE:CPTO_CONTRA en blanco y sin comision el mes anterior");
        }
        return add_counterpart(items, aje);
    }

    const double owed = difference(with.aje.valor, paid);
    with.debug("W_VLR$ {0} aje:valor {1} W_vlrHoy$ {1} w_Vlr_liq$ {2}", owed, with.aje.valor, paid);
    if (owed >= 0) {
        items.push_back(with.payment(cpt_pago_aj, owed));
        add_dependants(items, with);
    } else {
        add_deduction(items, with, cpt_deduce_aj, -owed);
    }
}

Items items_of(Run& run, const Aje& aje, const Emp& emp, const Debug& debug) {
    Items items;
    if (!run.variable(aje.concepto, tipo_ajuste).is("T")) {
        items.push_back({aje.concepto, correction, aje.horas, aje.valor, own_concept});
        add_counterpart(items, aje);
        return items;
    }
    const Comparison with{run, aje, emp, month_before(run.cpr.f_ini), debug};
    if (debug) {
        debug(" F_INICIAL$ {} finicial$ {} ffinal$ {}", slashed(run.cpr.f_ini), slashed(with.month.first),
              slashed(with.month.last));
    }
    const Answer& base = with.variable(tp_base);
    if (base.is("TH")) add_range_difference(items, with);
    if (base.is("CO")) add_commission_difference(items, with);
    return items;
}

void write_item(Run& run, const Aje& aje, const Emp& emp, const Item& item) {
    if (!is_written(item)) return;
    const bool corrects = item.operacion == correction;

    Nvn nvn = run.novelty(emp, item.concepto);
    nvn.horas = item.horas;
    nvn.valor = item.valor;
    nvn.operacion = item.operacion;
    nvn.n_prestamo = aje.n_ajuste;
    nvn.f_novedad = run.cpr.f_fin;
    nvn.mes_contable = {};
    nvn.org.cdg_ccf = {};
    if (corrects) {
        nvn.ano_aj = aje.ano;
        nvn.mes_aj = aje.mes;
        nvn.periodo_aj = aje.periodo;
    }
    run.apply_agreement(nvn, emp, aje.agreement);
    run.write(nvn);
}

}  // namespace

void ogen_tnaj(Run& run) {
    if (run.is_empty<Aje>()) return run.say("NO HAY Ajustes GRABADo", "Revise");
    run.name_process("Ogen_tnaj");
    const Debug debug = run.debug(aje_debug);

    for (const Aje& aje : run.source<Aje>(pending_adjustments_of(run.key))) {
        const Emp* emp = employee_of_row(run, "AJE", aje.empleado, aje.n_ajuste);
        if (!emp) continue;
        run.unless_bad_data(aje.empleado, aje.n_ajuste, [&] {
            const Items items = items_of(run, aje, *emp, debug);
            require_concepts(run, items);
            for (const Item& item : items) write_item(run, aje, *emp, item);
        });
    }
    if (run.written() == 0) {
        run.trace_and_say("Novedades de AJUSTES no generadas  Revise", "Novedades de AJUSTES no generadas", "Revise");
    }
}

}  // namespace dezor

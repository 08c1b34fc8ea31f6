#include "generators/events/severance.h"

#include <set>
#include <string>
#include <utility>

#include "frame/run/employee_rules.h"
#include "frame/run/novelty_rules.h"
#include "frame/run/source_dates.h"
#include "frame/run/totals.h"
#include "platform/database/sql.h"
#include "platform/dictionary/severance.h"
#include "platform/dictionary/treasury.h"
#include "platform/payroll/severance_paid_now.h"

namespace dezor {
namespace {

const Setting annual_concept{"Ogen_ces", "Kvps:CptoAnual", "Concepto Anual", Setting::alphanumeric};

constexpr std::string_view badly_defined = "Conceptos de Cesantias mal definidos Revise Parametros de Cesantias";

struct RequiredConcept {
    Text<4> Pce::*code;
    std::string_view undefined;
};

constexpr RequiredConcept required_concepts[] = {
    {&Pce::cpto_ces_par, "Concepto de Cesantias parciales no definido PCE:Cpto_Ces_Par"},
    {&Pce::cpto_int_par, "Concepto de Intereses parciales no definido PCE:Cpto_Int_Par"},
    {&Pce::cpto_ces, "Concepto de Cesantias Anual no definido PCE:Cpto_Ces"},
    {&Pce::cpto_int, "Concepto de Intereses Anual no definido PCE:Cpto_Int"},
    {&Pce::cpto_cesnvo, "Concepto de Cesantias Anual Nuevo Regimen no definido pce:cpto_cesnvo"},
    {&Pce::cpto_intnvo, " Concepto de Intereses Anual Nuevo Regimen no definido pce:cpto_intnvo"},
    {&Pce::cptocesparnvo, "Concepto de Cesantias parcial Nuevo Regimen no definido pce:cptocesparnvo"},
    {&Pce::cptointparnvo, "Concepto de Intereses Parcial Nuevo Regimen no definido pce:cptointparnvo"},
};

/// What this run pays, and under which concepts.
struct Terms {
    Pce pce;
    Text<20> new_regime;  ///< its labour relation
    Text<4> annual_concept;
    Text<1> only_kind;  ///< blank for every kind of row
    bool pays_severance;
    bool pays_interest;
    bool through_fund;
};

struct Concepts {
    Text<4> severance;
    Text<4> interest;
};

struct Payment {
    Text<4> concepto;
    double value;
    double percentage = 0;
};

/// Severance and interest can be paid apart only in a run of partial payments.
Terms terms_of(Run& run, const Text<3>& option) {
    const Glo& glo = run.glo;
    const bool only_partial = glo.tipopagoces.is("P");
    return {.pce = run.db.first<Pce>().value_or(Pce{}),
            .new_regime = run.db.first<Vsy>().value_or(Vsy{}).rel_cesnvo,
            .annual_concept = run.setting(annual_concept),
            .only_kind = only_partial || glo.tipopagoces.is("C") ? upper(glo.tipopagoces) : "",
            .pays_severance = !(only_partial && glo.pagarces.is("I")),
            .pays_interest = !(only_partial && glo.pagarces.is("C")),
            .through_fund = same_in_any_case(characters(option, 2, 1), "F")};
}

/// An empty source does not stop the checks, so that one run lists every missing concept.
bool can_start(Run& run, const Pce& pce) {
    bool sound = !run.is_empty<Ces>();
    if (!sound) run.trace("NO HAY cesantias DISPONIBLES ");
    for (const auto& [code, undefined] : required_concepts) {
        const Text<4>& concepto = pce.*code;
        if (concepto.blank()) run.trace("{} Revise Parametros de Cesantias", undefined);
        if (concepto.blank() || !run.tables.find<Cpt>(concepto)) sound = false;
    }
    if (!sound) run.trace.write(badly_defined);
    return sound;
}

/// Severance dated before the employee's seniority belongs to an earlier contract, which a seniority that is no date
/// leaves unknown.
const Emp* entitled_employee(Run& run, const Ces& ces) {
    const Emp* emp = employee_of_row(run, "CES", ces.empleado, "CES");
    if (!emp || !run.passes(ces.empleado, "CES", [&] { check_dates(*emp, emp->f_antiguedad); })) return nullptr;
    return ces.fecha >= emp->f_antiguedad ? emp : nullptr;
}

Concepts concepts_of(const Terms& terms, const Emp& emp, const Ces& ces) {
    const Pce& pce = terms.pce;
    const bool is_new = emp.org.rel_laboral == terms.new_regime;
    if (ces.tipo.is("P")) {
        return is_new ? Concepts{pce.cptocesparnvo, pce.cptointparnvo} : Concepts{pce.cpto_ces_par, pce.cpto_int_par};
    }
    if (ces.tipo.is("C")) {
        return is_new ? Concepts{pce.cpto_cesnvo, pce.cpto_intnvo} : Concepts{pce.cpto_ces, pce.cpto_int};
    }
    return {};
}

/// An interest row always carries a percentage: 1 stands in where the amounts give none.
double interest_percentage(const Ces& ces) {
    if (ces.vlr_cesantia == 0) return 1;
    const double percentage = rounded(ces.vlr_interes / ces.vlr_cesantia * 100, Unit::cents);
    return percentage > 0 ? percentage : 1;
}

bool is_defined(Run& run, const Text<4>& concepto) {
    if (concepto.blank()) run.trace.write(badly_defined);
    return !concepto.blank();
}

bool is_paid_by_treasury(Run& run, const Ces& ces) {
    if (!ces.cnsfct.blank()) run.trace("ConceCUTIVO DE Cuentas por Pagar - Ya generado CES:CNSFCT {}", ces.cnsfct);
    return !ces.cnsfct.blank();
}

/// A batch sends the fund an advance with its interest, unless a run has paid that interest already: either way the
/// interest of an advance linked to a commitment is not to be paid here, where it was paid a second time.
bool is_interest_paid_by_treasury(Run& run, const Ces& ces) {
    if (!ces.cnsfct.blank()) {
        run.trace(
            "ConceCUTIVO DE Cuentas por Pagar - Ya generado CES:CNSFCT {} - CES:VLR_INT_PAGO no se paga en nomina",
            ces.cnsfct);
    }
    return !ces.cnsfct.blank();
}

/// A kind typed in small letters is still that kind: its concepts, its difference and the run's choice of kind all
/// read it so.
bool pays_annual_difference(const Terms& terms, const Ces& ces) {
    return !terms.annual_concept.blank() && ces.tipo.is("C");
}

/// The rows due of which a figure was never entered, which reads as none, by employee and day.
using Unentered = std::set<std::pair<std::string, Whole>>;

struct UnenteredFigures {
    Unentered severance;  ///< the severance the row records
    Unentered paid_now;
    Unentered interest;  ///< to pay now
};

/// One reading for the three figures: each column read holds 1 where its figure was never entered.
UnenteredFigures unentered_figures(Run& run) {
    const bool any_text = run.db.engine().holds_any_text();
    const Sql severance = never_entered(Sql("CES.VLR_CESANTIA"), any_text);
    const Sql paid_now = never_entered(Sql("CES.VLR_CES_PAGO"), any_text);
    const Sql interest = never_entered(Sql("CES.VLR_INT_PAGO"), any_text);
    const Sql unentered = Sql("SELECT EMPLEADO, FECHA, CASE WHEN ") + severance +
                          Sql(" THEN 1 ELSE 0 END AS VLR_CESANTIA, CASE WHEN ") + paid_now +
                          Sql(" THEN 1 ELSE 0 END AS VLR_CES_PAGO, CASE WHEN ") + interest +
                          Sql(" THEN 1 ELSE 0 END AS VLR_INT_PAGO FROM CES WHERE CES.ESTADO = ? AND (", "2") +
                          severance + Sql(" OR ") + paid_now + Sql(" OR ") + interest + Sql(")");
    UnenteredFigures figures;
    for (const Ces& ces : run.db.select<Ces>(unentered.failing_as(with_statement))) {
        const std::pair<std::string, Whole> row{ces.empleado.str(), ces.fecha.number()};
        if (ces.vlr_cesantia == 1) figures.severance.insert(row);
        if (ces.vlr_ces_pago == 1) figures.paid_now.insert(row);
        if (ces.vlr_int_pago == 1) figures.interest.insert(row);
    }
    return figures;
}

/// The annual difference is what is not paid now: paid now below nothing would pay more than the severance holds.
/// Nor can more of it be paid now than the row holds: the surplus, by all likelihood a figure mistyped, would be paid
/// beyond what is owed. Both are weighed to the cent that is paid: a severance worked out by days keeps fractions of a
/// cent that its figure to pay rounds up. A row that records no severance is paid as it stands. A row whose severance
/// to pay was never entered would pay its interest alone, a consolidation its whole severance as not paid now, and one
/// whose interest to pay was never entered its severance alone, and a consolidation whose severance was never entered
/// no difference: what was never entered would be paid by no run.
void check_paid_now(Run& run, const Terms& terms, const UnenteredFigures& unentered, const Ces& ces) {
    if (pays_annual_difference(terms, ces) && ces.vlr_ces_pago < 0) throw BadData("CES:VLR_CES_PAGO es negativo");
    const bool pays_severance_here = terms.pays_severance && ces.cnsfct.blank();
    const std::pair<std::string, Whole> row{ces.empleado.str(), ces.fecha.number()};
    if (pays_annual_difference(terms, ces) && unentered.severance.contains(row)) {
        throw BadData("CES:VLR_CESANTIA en blanco");
    }
    if (pays_severance_here && unentered.paid_now.contains(row)) throw BadData("CES:VLR_CES_PAGO en blanco");
    if (terms.pays_interest && ces.cnsfct.blank() && unentered.interest.contains(row)) {
        throw BadData("CES:VLR_INT_PAGO en blanco");
    }
    if (pays_severance_here && pays_beyond_severance(ces)) {
        throw BadData("CES:VLR_CES_PAGO mayor que CES:VLR_CESANTIA");
    }
    // No payroll pays the difference under a concept that does not exist, nor under one in small letters.
    const bool owes_difference = pays_annual_difference(terms, ces) && ces.vlr_cesantia - ces.vlr_ces_pago > 0;
    if (owes_difference && !run.tables.find<Cpt>(terms.annual_concept)) {
        throw BadData(fmt::format("Kvps:CptoAnual '{}' no existe", terms.annual_concept));
    }
}

std::vector<Payment> payments_of(Run& run, const Terms& terms, const Emp& emp, const Ces& ces) {
    const auto [severance, interest] = concepts_of(terms, emp, ces);
    std::vector<Payment> payments;
    if (terms.pays_severance && ces.vlr_ces_pago > 0 && is_defined(run, severance) && !is_paid_by_treasury(run, ces)) {
        payments.push_back({severance, ces.vlr_ces_pago});
    }
    if (terms.pays_interest && ces.vlr_int_pago > 0 && is_defined(run, interest) &&
        !is_interest_paid_by_treasury(run, ces)) {
        payments.push_back({interest, ces.vlr_int_pago, interest_percentage(ces)});
    }
    const double not_paid_now = ces.vlr_cesantia - ces.vlr_ces_pago;
    if (pays_annual_difference(terms, ces) && not_paid_now > 0) {
        payments.push_back({terms.annual_concept, not_paid_now});
    }
    return payments;
}

Nvn novelty_of(const Run& run, const Emp& emp, const Ces& ces, const Payment& payment) {
    Nvn nvn = run.novelty(emp, payment.concepto);
    nvn.f_novedad = ces.fecha;
    nvn.valor = rounded(payment.value, Unit::cents);
    nvn.porcentaje = payment.percentage;
    nvn.org = without_contract_codes(emp.org);
    return nvn;
}

/// What a fund pays never enters the payroll, but still counts in the shipment's totals.
void list_for_fund(Run& run, const Nvn& nvn) {
    run.unless_bad_data(nvn.empleado, nvn.concepto, [&] {
        check_storable(nvn);
        run.trace("{},{},{},{},{},{}", nvn.empleado, nvn.concepto, nvn.valor, run.key.ano, run.key.mes, run.key.prd);
        add_to_totals(run.glo, nvn);
    });
}

}  // namespace

void ogen_ces(Run& run, const Text<3>& option) {
    run.name_process("Ogen_ces");
    // An advance linked to a treasury commitment is paid there: a batch linking one while this run reads it would
    // have it paid twice.
    run.db.engine().also_lock(treasury_lock);
    const Terms terms = terms_of(run, option);
    if (!can_start(run, terms.pce)) return;

    const UnenteredFigures unentered = unentered_figures(run);
    run.number_rows_from(0);
    const Whole counted_before = run.glo.numero;
    const Sql due(" SELECT * FROM CES  WHERE  CES.ESTADO = ? ORDER BY CES.EMPLEADO", "2");
    for (const Ces& ces : run.source<Ces>(due.failing_as(with_statement))) {
        // The date is the row's key and its novelties' event date.
        if (!run.passes(ces.empleado, "CES", [&] { require_dates(ces, ces.fecha); })) continue;
        const Emp* emp = entitled_employee(run, ces);
        if (!emp || (!terms.only_kind.blank() && !ces.tipo.is(terms.only_kind))) continue;
        if (!run.passes(ces.empleado, "CES", [&] { check_paid_now(run, terms, unentered, ces); })) continue;
        for (const Payment& payment : payments_of(run, terms, *emp, ces)) {
            Nvn nvn = novelty_of(run, *emp, ces, payment);
            if (terms.through_fund) {
                list_for_fund(run, nvn);
            } else {
                run.write(nvn);
            }
        }
    }
    if (run.glo.numero == counted_before)
        run.trace_and_say("Cesantias no generadas", "Cesantias no generadas", "Revise");
}

}  // namespace dezor

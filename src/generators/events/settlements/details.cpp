#include "generators/events/settlements/details.h"

#include "frame/run/employee_rules.h"
#include "frame/run/source_dates.h"
#include "platform/payroll/salaries.h"

namespace dezor::settlements {
namespace {

const Setting share_rounding{viewer, "Liq:Redondeo", "Reondeo por Defecto en la liquidacion ", Setting::alphanumeric};

/// On a detail's concept: "S" splits the detail over the earlier novelties of its concept.
constexpr ConceptVariable distributes{.key = "Ldf:PasaDistribCpt"};
/// On a detail's concept: "S" passes a payment in kind to payroll.
constexpr ConceptVariable passes_in_kind{.key = "Ldf:PasaEspecieCpt"};

constexpr std::string_view distributed = "7";
constexpr std::string_view in_kind = "8";

bool is_in_kind(const Lqd& detail) {
    return detail.estado.is("2") || detail.estado.is("Z");
}

double net_value(const Lqd& detail) {
    return detail.ind_descuento == "1" ? detail.valor - detail.vlr_descuento : detail.valor;
}

bool has_concept(Run& run, const Lqd& detail) {
    if (run.tables.find<Cpt>(detail.concepto)) return true;
    run.trace(" EMPLEADO {} F_RETIRO {} LQD:Concepto {} MO EXISTE ", detail.empleado,
              pictured(detail.f_retiro, run.glo.formatfecha), detail.concepto);
    return false;
}

/// The start of the debug lines about a detail.
std::string described(const Lqd& detail) {
    return fmt::format("{} F_RETIRO {} LQD:Concepto {} LQD:Valor {}", detail.empleado, detail.f_retiro, detail.concepto,
                       detail.valor);
}

/// The detail's own codes stand even where the employee has others under the agreement.
void charge_to_agreement(Run& run, Nvn& nvn, const Lqe& lqe) {
    if (run.glo.ind_convenio == 0) return;
    nvn.agreement = lqe.agreement;
    if (!run.tables.find<Empv>(lqe.empleado, lqe.agreement.convenio)) nvn.agreement.convenio = nvn.org.dpto;
}

}  // namespace

Details::Details(Run& run, const Selection& selection, const Debug& debug)
    : run_(run),
      debug_(debug),
      only_grouping_(selection.deferred_grouping()),
      rounding_(Rounding::named(run.setting(share_rounding))),
      bases_(run, selection, debug),
      details_(run.db, selection.details()) {
    for (const Lqd& detail : run.db.select<Lqd>(selection.numbers_of_nameless_details()))
        nameless_.insert(detail.cns_lqe);
    for (const Lqd& detail : run.db.select<Lqd>(selection.numbers_of_strangers_details()))
        strangers_.insert(detail.cns_lqe);
}

Payout Details::payout_of(const Lqe& lqe, const Emp& emp) {
    const std::vector<const Lqd*> details = details_of(lqe);
    Sheet sheet{lqe, emp};

    // Earlier novelties are many, and most companies distribute nothing over them.
    const auto is_distributed = [&](const Lqd* detail) { return distribution_switch(*detail).is("S"); };
    if (debug_ || bases_.is_by_grouping() || std::ranges::any_of(details, is_distributed)) sheet.basis = bases_.of(lqe);
    if (sheet.basis.by_agreement && !sheet.basis.rows.empty()) {
        sheet.agreement = upper(sheet.basis.rows.back()->agreement.convenio);
    }

    debug_(" INICIA GENDETLIQ LQE:F_Retiro {} LOC:FORMATF {}", lqe.f_retiro, run_.glo.formatfecha);
    if (debug_) debug_(" FILTRADO LQD {}", statement_for(lqe));
    sheet.payout.rows.reserve(details.size());
    for (const Lqd* detail : details) add_detail(sheet, *detail);
    return std::move(sheet.payout);
}

std::string Details::statement_for(const Lqe& lqe) const {
    const Sql grouping = Sql(" AND  LQD.CONCEPTO IN ") + concepts_of_grouping(only_grouping_);
    return fmt::format(
        "SELECT * FROM LQD  WHERE  LQD.EMPLEADO = {} AND  LQD.CNS_LQE  = {} AND  LQD.F_RETIRO = {}{} ORDER BY LQD.CONCEPTO",
        fnsqlfmt(lqe.empleado.str()), lqe.cns, fnsqlfmt(lqe.f_retiro, run_.glo.formatfecha),
        only_grouping_.blank() ? "" : grouping.shown());
}

void Details::check_dates_of(const Lqe& lqe) {
    // A grouping of deferred concepts that does not exist, such as one typed in small letters, passes no detail: the
    // settlement would be named as one without details.
    if (!only_grouping_.blank()) {
        run_.tables.load<Cad>(by_code);
        require_concepts_in(run_.tables, only_grouping_, "Lqe:AgrAplazadas");
    }
    // A detail that carries the settlement's number under a code of nobody is, in all likelihood, its own mistyped.
    if (nameless_.contains(lqe.cns)) throw BadData("LQD:EMPLEADO no existe");
    // So is one under another employee's code, which neither settlement pays.
    if (strangers_.contains(lqe.cns)) throw BadData("LQD:EMPLEADO distinto de LQE:EMPLEADO");
    for (const Lqd& detail : details_.of(lqe.empleado)) {
        // A detail whose settlement number cannot be read may be this settlement's; one of another settlement of the
        // employee, such as an earlier contract's, is none of its business.
        const Column* faulty = details_.faulty(detail);
        if (detail.cns_lqe != lqe.cns && !(faulty && faulty->name == "CNS_LQE")) continue;
        details_.check(detail);
        require_dates(detail, detail.f_retiro);
        // The settlement's number is its own: a detail under it dated otherwise is its own mis-dated, and paying the
        // rest would retire the employee with that detail never paid.
        if (detail.cns_lqe == lqe.cns && detail.f_retiro != lqe.f_retiro) {
            throw BadData("LQD:F_RETIRO distinta de LQE:F_RETIRO");
        }
        // A discount below nothing would pay more than the detail holds.
        if (detail.ind_descuento == "1" && detail.vlr_descuento < 0) throw BadData("LQD:VLR_DESCUENTO es negativo");
    }
    bases_.check_dates_of(lqe);
    for (const Lqd* detail : details_of(lqe)) {
        if (!is_in_kind(*detail) && distribution_switch(*detail).is("S")) bases_.check_rows_of(lqe, *detail);
    }
}

std::vector<const Lqd*> Details::details_of(const Lqe& lqe) {
    std::vector<const Lqd*> details;
    for (const Lqd& detail : details_.of(lqe.empleado)) {
        const bool is_its_own = detail.cns_lqe == lqe.cns && detail.f_retiro == lqe.f_retiro && lqe.f_retiro.is_set();
        if (is_its_own && (only_grouping_.blank() || is_in_grouping(run_.tables, only_grouping_, detail.concepto))) {
            details.push_back(&detail);
        }
    }
    return details;
}

Answer Details::distribution_switch(const Lqd& detail) {
    return run_.variable(detail.concepto, distributes);
}

void Details::add_detail(Sheet& sheet, const Lqd& detail) {
    const Answer in_kind_passes = run_.variable(detail.concepto, passes_in_kind);
    const Answer is_distributed = distribution_switch(detail);
    if (debug_) {
        debug_(" EMPLEADO {} LQD:ESTADO {} Ldf:PasaEspecieCpt {} Ldf:PasaDistribCpt {}", described(detail),
               detail.estado, in_kind_passes, is_distributed);
    }
    if (is_in_kind(detail) && !in_kind_passes.is("S")) return;
    if (!has_concept(run_, detail) || net_value(detail) < 0) return;

    Nvn whole = novelty_of(sheet, detail);
    if (debug_) debug_(" EMPLEADO {} loc:operacion {}", described(detail), whole.operacion);
    if (!is_in_kind(detail) && is_distributed.is("S") && add_shares(sheet, detail, whole)) return;

    ++sheet.payout.nvdemp;
    add_row(sheet, detail, std::move(whole), 0);
}

/// False when the basis gives the detail no share at all.
bool Details::add_shares(Sheet& sheet, const Lqd& detail, const Nvn& whole) {
    const Distribution distribution = distribute(sheet.basis, detail, whole.valor, rounding_);
    for (Whole row = 0; row < distribution.without_hours; ++row) {
        run_.trace(" Para  EMPLEADO {} F_RETIRO {} No existen ni Valores Ni Horas para distribuir", detail.empleado,
                   detail.f_retiro);
    }
    for (const auto& [row, value, matched_so_far] : distribution.shares) {
        debug_("--PasaDistribCpt  EMPLEADO {} F_RETIRO {} Loc:CptNvd {} Loc:VlrNvd {}", detail.empleado,
               detail.f_retiro, detail.concepto, value);
        Nvn share = whole;
        share.operacion = distributed;
        share.valor = value;
        share.horas = row->horas;
        share.n_prestamo = row->n_prestamo;
        share.org = row->org;
        if (sheet.basis.by_agreement) sheet.agreement = upper(row->agreement.convenio);
        add_row(sheet, detail, std::move(share), matched_so_far);
    }
    if (debug_) debug_(" EMPLEADO {} PARADISTRI# {}", described(detail), distribution.matched);
    sheet.agreement = distribution.last_agreement;
    sheet.payout.nvdemp += distribution.matched;
    return !distribution.shares.empty();
}

Nvn Details::novelty_of(const Sheet& sheet, const Lqd& detail) const {
    Nvn nvn = run_.novelty(sheet.emp, detail.concepto);
    nvn.mes_contable = {};
    nvn.f_novedad = sheet.lqe.f_retiro;
    nvn.horas = detail.horas;
    nvn.valor = net_value(detail);
    nvn.n_prestamo = detail.n_documento;
    nvn.org = detail.org;
    if (is_in_kind(detail)) nvn.operacion = in_kind;
    nvn.base = detail.base;
    nvn.cnshsl = sheet.emp.cnshsl;
    nvn.fecha_inicio = detail.fecha_inicio;
    nvn.fecha_final = detail.fecha_final;
    nvn.porc_f_solidaridad = detail.porc_f_solidaridad;
    nvn.porc_f_subsistencia = detail.porc_f_subsistencia;
    nvn.valor_f_solidaridad = detail.valor_f_solidaridad;
    nvn.valor_f_subsistencia = detail.valor_f_subsistencia;
    nvn.porcentaje = detail.porcentaje;
    nvn.sal_int = has_integral_salary(sheet.emp, run_.vsy) ? 1 : 0;
    return nvn;
}

void Details::add_row(Sheet& sheet, const Lqd& detail, Nvn nvn, Whole paradistri) {
    if (debug_) {
        debug_(" Grabando novedad del Empleado {} Loc:VlrNvd {} loc:operacion {} PARADISTRI# {}", described(detail),
               nvn.valor, nvn.operacion, paradistri);
    }
    nvn.agreement.convenio = sheet.agreement;
    charge_to_agreement(run_, nvn, sheet.lqe);
    sheet.payout.rows.push_back(std::move(nvn));
}

}  // namespace dezor::settlements

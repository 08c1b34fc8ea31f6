#include "loans/commitments.h"

#include "loans/computations/capital.h"
#include "platform/payroll/calendar.h"

namespace dezor::loans {
namespace {

const Setting ogen_tnp_c_fecha{"Tnp:Tp_nv Ogen_Tnp", "Dezor:Ogen_TnpCFecha", "Controlar la Fecha De compromisos",
                               Setting::alphanumeric, "S"};

bool is_percentage(const Lib& lib) {
    return lib.val_por == "P";
}

/// An extra instalment is charged from its date on, until it is paid.
std::optional<double> instalment_value(const Lib& lib, const Cpr& cpr) {
    const Date due = lib.fecha_cobro.is_set() ? lib.fecha_cobro : lib.fecha;
    return due <= cpr.f_fin ? std::optional(unpaid(lib)) : std::nullopt;
}

bool is_dated_in_period(const Lib& lib, const Cpr& cpr, const Answer& date_rule) {
    const DateRange period{cpr.f_ini, cpr.f_fin};
    if (date_rule.is("S")) return period.contains(lib.fecha);
    if (date_rule.is("C")) return !lib.fecha_cobro.is_set() || period.contains(lib.fecha_cobro);
    return true;
}

/// A pledge on other pay waits for the month of its collection. A percentage goes to payroll as it stands.
std::optional<double> pledge_value(const Lib& lib, const Cpr& cpr, const Debug& debug) {
    const double value = is_percentage(lib) ? lib.porcent : unpaid(lib);
    if (debug) {
        debug(" LIB:VAL_POR {} LIB:PORCENT {} LIB:FECHA_COBRO {}", lib.val_por, lib.porcent, slashed(lib.fecha_cobro));
    }
    if (lib.fecha_cobro > cpr.f_fin.month_end()) return std::nullopt;
    if (debug) {
        debug(" LIB:VAL_POR {} LIB:PORCENT {} LIB:FECHA_COBRO {} S$ {}", lib.val_por, lib.porcent,
              slashed(lib.fecha_cobro), value);
    }
    return value;
}

}  // namespace

NoveltyKind novelty_kind(const Glo& glo) {
    if (glo.tp_nv.is("C")) return NoveltyKind::complete;
    if (glo.tp_nv.is("S")) return NoveltyKind::pledges_only;
    return glo.tp_nv.is("D") ? NoveltyKind::disbursements_only : NoveltyKind::unknown;
}

Answer pledge_date_setting(Run& run) {
    return run.setting(ogen_tnp_c_fecha);
}

bool charges_commitments_of(Run& run, const Text<4>& concepto) {
    const Cpt* cpt = run.tables.find<Cpt>(concepto);
    return cpt && cpt->mod_prest != "N";
}

std::optional<double> commitment_value(Run& run, const Lib& lib, const Debug& debug) {
    const Cpt* cpt = run.tables.find<Cpt>(lib.concepto);
    if (!cpt) return std::nullopt;
    debug(
        " LIB:CONCEPTO {} CPT:MOD_PREST {} LIB:CPTO_ASOC {} LIB:tp_cuota {} LIB:VALOR {} LIB:ACUM_PAG {} "
        "LIB:TP_ASOC {} LIB:VAL_POR {}",
        lib.concepto, cpt->mod_prest, lib.cpto_asoc, lib.tp_cuota, lib.valor, lib.acum_pag, lib.tp_asoc, lib.val_por);

    const bool is_pledge = !lib.cpto_asoc.blank();
    const bool is_open = unpaid(lib) > 0 || lib.tp_asoc == "R" || is_percentage(lib);
    if (cpt->mod_prest == "N" || !(is_pledge || lib.tp_cuota == "1") || !is_open) return std::nullopt;

    const Answer date_rule = pledge_date_setting(run);
    if (debug) {
        debug(" glo:TP_NV {} LIB:CPTO_ASOC {} Dezor:Ogen_TnpCFecha {} LIB:FECHA {} CPR:F_INI {} CPR:F_FIN {}",
              run.glo.tp_nv, lib.cpto_asoc, date_rule, slashed(lib.fecha), slashed(run.cpr.f_ini),
              slashed(run.cpr.f_fin));
    }
    const NoveltyKind kind = novelty_kind(run.glo);
    if (!is_pledge) return kind == NoveltyKind::complete ? instalment_value(lib, run.cpr) : std::nullopt;
    if (kind == NoveltyKind::unknown || !is_dated_in_period(lib, run.cpr, date_rule)) return std::nullopt;
    return pledge_value(lib, run.cpr, debug);
}

}  // namespace dezor::loans

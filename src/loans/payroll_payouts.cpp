#include "loans/payroll_payouts.h"

#include <set>

#include "platform/dictionary/novelties.h"
#include "platform/dictionary/payrolls.h"

namespace dezor::loans {
namespace {

using Period = std::tuple<std::string, std::string, std::string, std::string, std::string>;

/// The periods that payroll has closed, having settled them.
std::set<Period> closed_periods(Database& db) {
    const Sql periods("SELECT TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, ESTADO FROM CPR");
    std::set<Period> closed;
    for (const Cpr& cpr : db.select<Cpr>(periods.failing_as(by_code))) {
        if (!cpr.estado.blank())
            closed.insert({cpr.tipo_nom.str(), cpr.clase_nom.str(), cpr.ano.str(), cpr.mes.str(), cpr.periodo.str()});
    }
    return closed;
}

}  // namespace

PayrollPayouts::PayrollPayouts(Database& db, const RunKey* own) {
    // Payroll took the loans that a closed period paid out as paid out as it settled it: one still to pay out since was
    // marked so again, to be paid out anew, and that payout no longer stands for it.
    const std::set<Period> closed = closed_periods(db);
    const Sql paid(
        "SELECT N_PRESTAMO, EMPLEADO, CONCEPTO, F_P_LIQ, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, ENVIO FROM NVN WHERE "
        "NVN.N_PRESTAMO IN (SELECT MSP.N_PRESTAMO FROM MSP WHERE MSP.ESTADO = '1' AND MSP.IND_PAG = '1')");
    for (const Nvn& nvn : db.select<Nvn>(paid.failing_as(by_code))) {
        if (own && own->has_payroll_of(nvn) && nvn.ano == own->ano && nvn.mes == own->mes && nvn.periodo == own->prd &&
            nvn.envio == own->envio) {
            continue;
        }
        if (closed.contains(
                {nvn.tipo_nom.str(), nvn.clase_nom.str(), nvn.ano.str(), nvn.mes.str(), nvn.periodo.str()})) {
            continue;
        }
        PayrollPayout& latest = latest_[{nvn.n_prestamo.str(), nvn.empleado.str(), nvn.concepto.str()}];
        if (!latest.run.empty() && nvn.f_p_liq <= latest.f_p_liq) continue;
        latest = {fmt::format("Envio {} {}/{} {}/{}/{}", nvn.envio, nvn.tipo_nom, nvn.clase_nom, nvn.ano, nvn.mes,
                              nvn.periodo),
                  nvn.f_p_liq};
    }
}

const PayrollPayout* PayrollPayouts::of(const Msp& msp, const Text<4>& cpto_pag) const {
    if (cpto_pag.blank()) return nullptr;
    const auto found = latest_.find({msp.n_prestamo.str(), msp.empleado.str(), cpto_pag.str()});
    if (found == latest_.end() || found->second.f_p_liq < msp.f_aprobado) return nullptr;
    return &found->second;
}

}  // namespace dezor::loans

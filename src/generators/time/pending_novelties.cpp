#include "generators/time/pending_novelties.h"

#include "frame/run/held_back.h"
#include "frame/run/source_dates.h"
#include "platform/dictionary/adjustments.h"

namespace dezor {
namespace {

Sql pending_novelties_of(const RunKey& key) {
    return (Sql(" SELECT * FROM NVP  WHERE  NVP.TIPO_NOM = ? AND  NVP.CLASE_NOM = ? AND ", key.tipo_nom,
                key.clase_nom) +
            still_pending() + Sql(" ORDER BY NVP.CONCEPTO, NVP.NUMERO"))
        .failing_as({.prompt = "{code} NVP {detail}"});
}

/// A novelty that carries nothing because a figure was never entered, which reads as none, would be paid nothing, and
/// marked paid. Only such a novelty is read again, to tell a figure never entered from a 0.
void check_entered(Run& run, const Nvp& nvp) {
    if (nvp.horas != 0 || nvp.valor != 0) return;
    const bool any_text = run.db.engine().holds_any_text();
    const Sql unentered = (Sql("SELECT NVP.CNSNVP, CASE WHEN ") + never_entered(Sql("NVP.HORAS"), any_text) +
                           Sql(" THEN 1 ELSE 0 END AS HORAS, CASE WHEN ") + never_entered(Sql("NVP.VALOR"), any_text) +
                           Sql(" THEN 1 ELSE 0 END AS VALOR FROM NVP WHERE NVP.CNSNVP = ?", nvp.cnsnvp))
                              .failing_as({.prompt = "{code} NVP {detail}"});
    const std::optional<Nvp> figures = run.db.first<Nvp>(unentered);
    if (!figures) return;
    if (figures->valor == 1) throw BadData("NVP:VALOR en blanco");
    if (figures->horas == 1) throw BadData("NVP:HORAS en blanco");
}

/// An employee who has since moved to another payroll is still paid by the one that owes the novelty.
const Emp* payee(Run& run, const Nvp& nvp) {
    const Emp* emp = nullptr;
    if (!run.passes(nvp.empleado, nvp.numero, [&] { emp = run.tables.find<Emp>(nvp.empleado); })) return nullptr;
    if (!emp) {
        run.trace("Empleado no existe  {}", nvp.empleado);
    } else if (!emp->estado.blank()) {
        run.trace("Empleado no activo {}", nvp.empleado);
    } else if (!run.tables.find<Cpt>(nvp.concepto)) {
        run.trace("Concepto no existe {}", nvp.concepto);
    } else {
        return emp;
    }
    return nullptr;
}

void carry(Run& run, const Emp& emp, const Nvp& nvp, Date today) {
    Nvn nvn = run.novelty(emp, nvp.concepto);
    nvn.horas = nvp.horas;
    nvn.valor = nvp.valor;
    nvn.f_novedad = today;
    nvn.mes_contable = {};
    nvn.operacion = "2";
    nvn.n_prestamo = nvp.numero;
    nvn.numeronvp = nvp.referencia;
    run.write(nvn);
}

}  // namespace

void ogen_tnnp(Run& run) {
    run.db.engine().also_lock(pending_novelties_lock(run.key));
    if (run.is_empty<Nvp>()) return run.say("NO HAY NOVEDADES PENDIENTES DISPONIBLES", "", Icon::none);
    run.name_process("Ogen_Tnnp");

    const Date today = Date::today();
    for (const Nvp& nvp : run.source<Nvp>(pending_novelties_of(run.key))) {
        // Left empty, the day payroll settles it is no later than this period's end; a text that is no date could be
        // any day.
        if (!run.passes(nvp.empleado, nvp.numero, [&] { check_dates(nvp, nvp.f_p_liq); })) continue;
        if (nvp.f_p_liq > run.cpr.f_fin) continue;
        if (!run.passes(nvp.empleado, nvp.numero, [&] { check_entered(run, nvp); })) continue;
        if (const Emp* emp = payee(run, nvp)) carry(run, *emp, nvp, today);
    }
    if (run.written() == 0) run.say("Novedades pendientes no generados", "", Icon::none);
}

}  // namespace dezor

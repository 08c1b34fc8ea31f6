#include "windows/vacations/vacation_run.h"

#include "frame/run/run.h"
#include "frame/run/source_dates.h"
#include "platform/dictionary/absences.h"
#include "platform/payroll/settings.h"
#include "platform/suite/action.h"
#include "windows/vacations/vacation_rows.h"

namespace dezor {
namespace {

const Setting vacation_debug{VacationRun::procedure, "Dezor:GenNominaVACDebug", "Visualizar GENERACION DE VACACIONES",
                             Setting::numeric};

constexpr std::string_view marked = "1";

/// Unattended, the trace log is the only witness, so it tells of every row.
Debug debug_of(Suite& suite) {
    if (suite.unattended()) return {suite.trace, true};
    Tables tables(suite.db);
    return debug_switch(tables, suite.trace, vacation_debug);
}

Sql vacations_of_period(const Suite& suite) {
    const Glo& glo = suite.glo;
    return Sql(" SELECT * FROM VAC  WHERE  VAC.ANOP = ? AND  VAC.MESP = ? AND  VAC.PRDP = ? AND  VAC.INDPER = ?",
               glo.ano, glo.mes, glo.prd, "1")
        .failing_as({.prompt = suite.unattended() ? "{error}  VAC {detail} {statement}" : "{error}  {detail}"});
}

/// One transaction over the period's rows of the payroll's employees. `change` says whether its row is to be stored.
Outcome change_marks(Suite& suite, const std::function<bool(Vac&)>& change) {
    RunKey key = RunKey::of(suite.glo);
    key.envio = "";
    return Action::perform(suite, key.lock(), [&](Action&) {
        const auto staff = staff_of(suite.db, key);
        Vac changed;
        for (const Vac& vac : suite.db.select<Vac>(vacations_of_period(suite))) {
            if (!staff.contains(vac.empleado) || !change(changed = vac)) continue;
            suite.db.update(changed, changed.estado, changed.ind_dinero);
        }
    });
}

bool mark_row(Suite& suite, Vac& vac, const Debug& debug) {
    const auto dates = [&] { check_dates(vac, vac.f_reg_r, vac.f_fd); };
    if (!passes(suite.trace, vac.empleado, fmt::format("VAC {}", vac.cnsvac), dates)) return false;
    if (!is_payable_vacation(vac)) {
        debug(" Empleado SIN vacaciones {} vac:estado {} vac:ind_vac {} vac:f_reg_r {} vac:f_fd {} VAC:DIAS_DIN {}",
              vac.empleado, vac.estado, vac.ind_vac, vac.f_reg_r, vac.f_fd, vac.dias_din);
        return false;
    }
    if (vac.ind_vac == "1") vac.estado = marked;
    if (vac.f_fd.is_set() && vac.dias_din > 0) vac.ind_dinero = marked;
    debug(" Empleado EN vacaciones {}  {} vac:estado {}", vac.indiad.blank() ? "NORMALES" : "Adicionales", vac.empleado,
          vac.estado);
    return true;
}

bool has_mark(const Vac& vac) {
    return vac.estado == marked || vac.ind_dinero == marked;
}

bool unmark_row(Vac& vac) {
    if (!has_mark(vac)) return false;
    if (vac.estado == marked) vac.estado = "";
    if (vac.ind_dinero == marked) vac.ind_dinero = "";
    return true;
}

/// Whether the period exists.
bool keep_defined_run_key(Suite& suite) {
    Glo& glo = suite.glo;
    const Nom& nom = suite.buffers.of<Nom>() = suite.db.find<Nom>(glo.tipo_nom, glo.clase_nom).value_or(Nom{});
    glo.tipo_nom = nom.tipo_nom;
    glo.clase_nom = nom.clase_nom;

    const std::optional<Cpr> cpr = find_period(suite.db, RunKey::of(glo));
    suite.buffers.of<Cpr>() = cpr.value_or(Cpr{});
    if (!cpr) RunKey{.tipo_nom = nom.tipo_nom, .clase_nom = nom.clase_nom, .envio = glo.envio}.put_into(glo);
    return cpr.has_value();
}

}  // namespace

VacationRun::VacationRun(Suite& suite, std::string_view tipo_proceso)
    : suite_(suite), tipo_proceso_(clipped(tipo_proceso)), debug_(debug_of(suite)), trace_(suite) {
    trace_.write_header(fmt::format("Para el Proceso Dezor:GenNominaVAC - Generacion de VACACIONES {}", Date::today()));
}

bool VacationRun::has_run_key() {
    const RunKey key = RunKey::of(suite_.glo);
    if (key.names_a_period()) return true;
    suite_.trace(" Revise parametros glo:tipo_nom {} glo:clase_nom {} Periodo {}{}{} In:tipoProceso {}", key.tipo_nom,
                 key.clase_nom, key.ano, key.mes, key.prd, tipo_proceso_);
    return false;
}

VacationRun::State VacationRun::state() {
    if (!keep_defined_run_key(suite_)) return State::nothing_to_pay;

    const auto staff = staff_of(suite_.db, RunKey::of(suite_.glo));
    const Sql vacations = vacations_of_period(suite_);
    debug_(" Seleccionar vacaciones {}", vacations.shown());
    State found = State::nothing_to_pay;
    for (const Vac& vac : suite_.db.select<Vac>(vacations)) {
        if (!staff.contains(vac.empleado) || !is_payable_vacation(vac)) continue;
        if (!has_mark(vac)) return State::pending;
        found = State::marked;
    }
    return found;
}

Outcome VacationRun::mark() {
    debug_(" GENERAR Seleccionar vacaciones {}", vacations_of_period(suite_).shown());
    bool any_payable = false;
    const Outcome outcome = change_marks(suite_, [&](Vac& vac) {
        const bool payable = mark_row(suite_, vac, debug_);
        any_payable |= payable;
        return payable;
    });
    if (outcome != Outcome::done || any_payable) return outcome;

    suite_.say(
        {.text = "Vacaciones No Generadas ", .caption = " ! Atencion", .line = "Vacaciones No Generadas  ! Atencion"});
    return Outcome::refused;
}

Outcome VacationRun::take_back() {
    return change_marks(suite_, unmark_row);
}

Outcome VacationRun::run_unattended() {
    if (!has_run_key()) return Outcome::refused;
    return tipo_proceso_ == "2" ? take_back() : mark();
}

}  // namespace dezor

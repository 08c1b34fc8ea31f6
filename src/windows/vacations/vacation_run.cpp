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

std::string source_row(const Vac& vac) {
    return fmt::format("VAC {}", vac.cnsvac);
}

/// What a transaction over the period's vacations did.
struct Pass {
    Outcome outcome;
    bool met_others = false;  ///< some vacation names no employee of the payroll
};

/// Whether a vacation paid in money whose money days read as none had them never entered: only such a one is read
/// again, by its number, to tell them from a 0.
bool money_days_never_entered(Suite& suite, const Vac& vac) {
    if (!vac.f_fd.is_set() || vac.dias_din != 0) return false;
    const Sql unentered = Sql("SELECT CNSVAC FROM VAC WHERE VAC.CNSVAC = ? AND ", vac.cnsvac) +
                          never_entered(Sql("VAC.DIAS_DIN"), suite.db.engine().holds_any_text());
    return suite.db.first<Vac>(unentered.failing_as(vacations_of_period(suite).failure_form())).has_value();
}

/// One transaction over the period's rows of the payroll's employees. `change` says whether its row is to be stored;
/// it is told what bad data the row holds, blank for none.
Pass change_marks(Suite& suite, const std::function<bool(Vac&, const std::string& fault)>& change) {
    RunKey key = RunKey::of(suite.glo);
    key.envio = "";
    Pass pass;
    pass.outcome = Action::perform(suite, key.lock(), [&](Action&) {
        const auto staff = staff_of(suite.db, key);
        Vac changed;
        Rows<Vac> vacations = suite.db.select<Vac>(vacations_of_period(suite));
        for (const Vac& vac : vacations) {
            const bool of_staff = staff.contains(vac.empleado);
            pass.met_others |= !of_staff;
            if (!of_staff) continue;
            std::string fault = vacations.fault();
            // Money days never entered could be any, as those below nothing: the money would go unpaid without a word.
            if (fault.empty() && money_days_never_entered(suite, vac)) fault = "VAC:DIAS_DIN en blanco";
            if (!change(changed = vac, fault)) continue;
            suite.db.update(changed, changed.estado, changed.ind_dinero);
        }
    });
    return pass;
}

/// A vacation that names no employee is of no payroll, but is not to stay unmarked without a word. Only one that
/// names no employee of the payroll can name none at all, so a period of the payroll's own is not read again for them.
Sql strangers_of_period(const Suite& suite) {
    // A code never set (NULL) names no one either, and no NOT IN would ever choose it.
    return vacations_of_period(suite) + Sql(" AND (VAC.EMPLEADO IS NULL OR VAC.EMPLEADO NOT IN"
                                            " (SELECT EMPLEADO FROM EMP WHERE EMPLEADO IS NOT NULL))");
}

void name_strangers(Suite& suite) {
    for (const Vac& vac : suite.db.select<Vac>(strangers_of_period(suite))) {
        trace_skipped(suite.trace, vac.empleado, source_row(vac), BadData("VAC:EMPLEADO no existe"));
    }
}

/// Whether the first of two days comes after the last; either may be no date.
bool out_of_order(Date first, Date last) {
    return first.is_set() && last.is_set() && last < first;
}

/// The days are what payroll pays for the time off, or the money, that the mark passes on: days that are no number or
/// below nothing could be any, and so could those of a time off that ends before it begins, or of money whose last
/// day comes before its first.
void check_days(const Vac& vac, const std::string& fault) {
    if (!fault.empty()) throw BadData(fault);
    if (vac.dias_vac < 0) throw BadData("VAC:DIAS_VAC es negativo");
    if (vac.f_fd.is_set() && vac.dias_din < 0) throw BadData("VAC:DIAS_DIN es negativo");
    check_dates(vac, vac.f_reg_r, vac.f_fd);
    const bool passes_time_off = vac.ind_vac == "1" && vac.estado.str() <= marked;
    if (passes_time_off && out_of_order(vac.f_sal_r, vac.f_reg_r)) throw BadData("VAC:F_REG_R anterior a VAC:F_SAL_R");
    if (vac.dias_din > 0 && out_of_order(vac.f_id, vac.f_fd)) throw BadData("VAC:F_FD anterior a VAC:F_ID");
}

/// Sets the marks of the parts that payroll is to pay. A time off gone beyond payroll keeps its state while its money
/// is passed: marking it would pass the time off again, and taking the mark back would leave it as never passed.
void pass_to_payroll(Vac& vac) {
    if (vac.ind_vac == "1" && vac.estado.str() <= marked) vac.estado = marked;
    if (vac.f_fd.is_set() && vac.dias_din > 0) vac.ind_dinero = marked;
}

bool mark_row(Suite& suite, Vac& vac, const std::string& fault, const Debug& debug) {
    if (!passes(suite.trace, vac.empleado, source_row(vac), [&] { check_days(vac, fault); })) return false;
    if (!is_payable_vacation(vac)) {
        debug(" Empleado SIN vacaciones {} vac:estado {} vac:ind_vac {} vac:f_reg_r {} vac:f_fd {} VAC:DIAS_DIN {}",
              vac.empleado, vac.estado, vac.ind_vac, vac.f_reg_r, vac.f_fd, vac.dias_din);
        return false;
    }
    pass_to_payroll(vac);
    debug(" Empleado EN vacaciones {}  {} vac:estado {}", vac.indiad.blank() ? "NORMALES" : "Adicionales", vac.empleado,
          vac.estado);
    return true;
}

/// Whether the marking is to look at it: a payable vacation, or one that a return or last day in money that is no
/// date keeps from being told payable, which the marking names. Such a date is taken as a date here: the money of a
/// vacation whose return is no date is kept back as well.
bool is_for_marking(const Vac& vac) {
    if (is_payable_vacation(vac)) return true;
    if (!vac.f_reg_r.is_unreadable() && !vac.f_fd.is_unreadable()) return false;
    const auto dated = [](const Date& date) { return date.is_set() || date.is_unreadable(); };
    const bool time_off = vac.ind_vac == "1" && dated(vac.f_reg_r) && vac.estado.str() <= marked;
    return time_off || dated(vac.f_fd);
}

bool has_mark(const Vac& vac) {
    return vac.estado == marked || vac.ind_dinero == marked;
}

/// Whether "Generar" has still to look at a vacation for marking: one of no mark, or one whose money or time off was
/// recorded after the rest of it was passed, which the mark of the rest would hide.
bool is_pending(const Vac& vac) {
    if (!has_mark(vac)) return true;
    Vac passed = vac;
    pass_to_payroll(passed);
    return passed.estado != vac.estado || passed.ind_dinero != vac.ind_dinero;
}

/// Whether a vacation of the period that names no employee at all is still to be named by a press.
bool has_pending_strangers(Suite& suite) {
    for (const Vac& vac : suite.db.select<Vac>(strangers_of_period(suite))) {
        if (is_for_marking(vac) && is_pending(vac)) return true;
    }
    return false;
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
    bool others_pending = false;
    for (const Vac& vac : suite_.db.select<Vac>(vacations)) {
        if (!is_for_marking(vac)) continue;
        if (!staff.contains(vac.empleado)) {
            others_pending |= is_pending(vac);
            continue;
        }
        if (is_pending(vac)) return State::pending;
        found = State::marked;
    }
    // A vacation due that no employee of the payroll has is another payroll's, or no one's, which only a press names.
    return others_pending && has_pending_strangers(suite_) ? State::pending : found;
}

Outcome VacationRun::mark() {
    debug_(" GENERAR Seleccionar vacaciones {}", vacations_of_period(suite_).shown());
    bool any_payable = false;
    const auto [outcome, met_others] = change_marks(suite_, [&](Vac& vac, const std::string& fault) {
        const bool payable = mark_row(suite_, vac, fault, debug_);
        any_payable |= payable;
        return payable;
    });
    if (outcome == Outcome::done && met_others) name_strangers(suite_);
    if (outcome != Outcome::done || any_payable) return outcome;

    suite_.say(
        {.text = "Vacaciones No Generadas ", .caption = " ! Atencion", .line = "Vacaciones No Generadas  ! Atencion"});
    return Outcome::refused;
}

Outcome VacationRun::take_back() {
    return change_marks(suite_, [](Vac& vac, const std::string&) { return unmark_row(vac); }).outcome;
}

Outcome VacationRun::run_unattended() {
    if (!has_run_key()) return Outcome::refused;
    // No run of the payroll pays a period that it does not have, as the console says: what is assigned to one is
    // neither passed nor taken back, as in the window.
    if (!find_period(suite_.db, RunKey::of(suite_.glo))) {
        suite_.say({.text = "Periodo no definido", .caption = "Atencion", .line = "periodo no definido Atencion"});
        return Outcome::refused;
    }
    return tipo_proceso_ == "2" ? take_back() : mark();
}

}  // namespace dezor

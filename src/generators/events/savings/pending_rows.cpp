#include "generators/events/savings/pending_rows.h"

#include "frame/run/held_back.h"
#include "platform/dictionary/adjustments.h"
#include "platform/payroll/calendar.h"
#include "platform/payroll/consecutives.h"

namespace dezor::savings {
namespace {

/// A period of no state is open, as a blank one is. A run period whose year or month is no number has no next one
/// to hold anything back for.
std::optional<Cpr> find_next_period(Run& run) {
    const Whole year = truncated(column_number(run.cpr.ano, "CPR:ANO"));
    const Whole month = truncated(column_number(run.cpr.mes, "CPR:MES"));
    const Date next_month(year, month + 1, 1);
    const Sql open_periods(
        "SELECT * FROM CPR  WHERE CPR.TIPO_NOM = ? AND CPR.CLASE_NOM = ? AND (CPR.ESTADO = ? OR CPR.ESTADO IS NULL)"
        " ORDER BY CPR.ANO,CPR.MES,CPR.PERIODO",
        run.key.tipo_nom, run.key.clase_nom, " ");
    for (const Cpr& cpr : run.db.all<Cpr>(open_periods)) {
        if (cpr.tipoperiodo.blank() && DateRange{cpr.f_ini, cpr.f_fin}.contains(next_month)) return cpr;
    }
    return std::nullopt;
}

/// A generation held back again replaces what it held back before, whichever period that went to, so that nothing is
/// deducted twice. Rows of other runs, and those of no known run, are not its own.
void remove_earlier_rows(Run& run, const Options& options) {
    const Sql earlier = held_back_rows(run.key);
    options.debug(" FILTRADO NVP  SELECT *{}", earlier.shown(options.date_picture));
    run.db.execute(Sql("DELETE") + earlier);
}

/// What the run held back and the next period has since settled ("X") was deducted there. Generated again, the run
/// would hold it back, or deduct it, once more; so it is not generated again, and nothing of it is removed.
void refuse_when_settled(Run& run) {
    if (!run.db.exists(Sql("SELECT NVP.NUMERO") + settled_held_back_rows(run.key))) return;
    run.say(settled_held_back(run.key) + " - Ahorros no generados", "Revise ");
    throw Cancelled();
}

/// What a pending shipment has carried of the run is deducted from that shipment's rows; it goes first.
void refuse_when_carried(Run& run) {
    const Text<2>& envio_pen = run.vsy.envio_pen;
    if (envio_pen.blank() || !run.db.exists(Sql("SELECT NVP.NUMERO") + carried_held_back_rows(run.key, envio_pen))) {
        return;
    }
    run.say(carried_held_back(run.key, envio_pen) + " - Ahorros no generados", "Revise ");
    throw Cancelled();
}

/// The last two digits of this year, and six of the pending novelties' consecutive.
std::string next_number(Tables& tables) {
    constexpr Whole beyond_six_digits = 1'000'000;
    const Whole consecutive = ogencns(tables, "TNNP");
    if (consecutive >= beyond_six_digits) throw Failure("El consecutivo del modulo TNNP supera 999999");
    return std::to_string(Date::today().year() % 100 * beyond_six_digits + consecutive);
}

}  // namespace

const Cpr* PendingRows::next_period() {
    if (!looked_up_) next_period_ = find_next_period(run_);
    looked_up_ = true;
    return next_period_ ? &*next_period_ : nullptr;
}

void PendingRows::prepare() {
    run_.db.engine().also_lock(pending_novelties_lock(run_.key));
    refuse_when_settled(run_);
    refuse_when_carried(run_);
    if (options_.expects_pending_rows && !next_period()) {
        run_.say("Periodo Siguiente No encontrado - Ahorros no generados", "Revise ");
        throw Cancelled();
    }
    remove_earlier_rows(run_, options_);
}

void PendingRows::add(const Emp& emp, std::string_view concepto, double value) {
    if (value <= 0) return;

    const Cpr* found = next_period();
    const Cpr next = found ? *found : Cpr{};
    const Nvp nvp{.tipo_nom = run_.key.tipo_nom,
                  .clase_nom = run_.key.clase_nom,
                  .numero = next_number(run_.tables),
                  .ano = next.ano,
                  .mes = next.mes,
                  .periodo = next.periodo,
                  .empleado = emp.empleado,
                  .concepto = concepto,
                  .cantidad = held_back_quantity,
                  .valor = value,
                  .f_p_liq = next.f_ini,
                  .org = emp.org,
                  .origen = held_back_origin(run_.key)};
    run_.db.insert(nvp);
    empty_ = false;
    if (!found) {
        run_.trace("Novedad pendiente sin periodo siguiente EMPLEADO {} CONCEPTO {} VALOR {} NVP:NUMERO {}",
                   nvp.empleado, nvp.concepto, rounded(value, Unit::cents), nvp.numero);
    }
    options_.debug(
        " NOVEDAD PENDIENTE EMP:EMPLEADO {} CONCEPTO {} VALOR {} PERIODO {}{}{} NOMINA {}{} NVP:NUMERO {}"
        " DEL {}",
        nvp.empleado, nvp.concepto, value, nvp.ano, nvp.mes, nvp.periodo, nvp.tipo_nom, nvp.clase_nom, nvp.numero,
        nvp.f_p_liq);
}

}  // namespace dezor::savings

/*
 * Fills the suite's queue of payroll runs, either with the one period that the run key names or
 * with one open period for each payroll the user may see. Both ways end in add(), whose binary
 * search relies on the queue being sorted already and is what refuses duplicates. run_of() goes
 * the other way and turns an entry back into a run key.
 */
#include "windows/batch/payroll_queue.h"

#include "platform/framework/rules.h"

namespace dezor {
namespace {

constexpr FailureForm payrolls_not_read{.prompt = "{error} NOM {detail} {statement}", .clipboard = true};
constexpr FailureForm periods_not_read{.prompt = "{error} CPR {detail} {statement}", .clipboard = true};

// The tuple holds references into the entry, so it must not outlive it. Search and duplicate test
// share this order; state, description and dates play no part.
auto queue_key(const Qcn& entry) {
    return std::tie(entry.tipo_nom, entry.clase_nom, entry.ano, entry.mes, entry.periodo);
}

bool add(std::vector<Qcn>& queue, const Cpr& cpr) {
    const Qcn entry{cpr.tipo_nom, cpr.clase_nom,   cpr.ano,   cpr.mes,  cpr.periodo,
                    cpr.estado,   cpr.descripcion, cpr.f_ini, cpr.f_fin};
    // With periods 01 and 03 of a payroll queued, adding 02 stops at 03, finds another key there
    // and inserts before it.
    const auto place = std::ranges::lower_bound(queue, queue_key(entry), {}, queue_key);
    if (place != queue.end() && queue_key(*place) == queue_key(entry)) return false;
    queue.insert(place, entry);
    return true;
}

Sql visible_payrolls(Suite& suite) {
    Sql payrolls("Select * from NOM  WHERE NOM.TIPO_NOM = ?", suite.glo.tipo_nom);
    // The parentheses keep an OR inside the filter from loosening the condition on the payroll
    // type.
    if (const Sql filter = o_verselfsv(suite, Nom::table()); !filter.text().empty()) {
        payrolls += Sql(" AND (") + filter + Sql(")");
    }
    return (payrolls + Sql(" ORDER BY NOM.CLASE_NOM")).failing_as(payrolls_not_read);
}

/// A period of no state is open, as its blank reads.
Sql open_periods_of(const Nom& nom) {
    return Sql("Select * from CPR  WHERE CPR.TIPO_NOM = ? AND CPR.CLASE_NOM = ? AND "
               "(CPR.ESTADO = ? OR CPR.ESTADO IS NULL) ORDER BY CPR.ANO,CPR.MES,CPR.PERIODO,CPR.F_INI",
               nom.tipo_nom, nom.clase_nom, " ")
        .failing_as(periods_not_read);
}

}  // namespace

RunKey run_of(const Qcn& entry, const Text<2>& envio) {
    return {entry.tipo_nom, entry.clase_nom, entry.ano, entry.mes, entry.periodo, envio};
}

bool queue_period(Suite& suite) {
    const RunKey key = RunKey::of(suite.glo);
    // Carries the key alone, so a period that is not found is queued with blank state and dates.
    const Cpr undefined{key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd};
    return add(suite.glo.qcn, find_period(suite.db, key).value_or(undefined));
}

void queue_open_periods(Suite& suite) {
    suite.glo.qcn.clear();
    for (const Nom& nom : suite.db.all<Nom>(visible_payrolls(suite))) {
        suite.glo.clase_nom = nom.clase_nom;
        // The query sorts by year, month and period, so the first row is the earliest open period.
        // A payroll without one adds nothing.
        if (const std::optional<Cpr> cpr = suite.db.first<Cpr>(open_periods_of(nom))) add(suite.glo.qcn, *cpr);
    }
}

}  // namespace dezor

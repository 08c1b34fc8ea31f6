/*
 * Collects, per employee, the departure dates of vacations that this run pays but that start after
 * its period, and uses them to stretch a pay window. The constructor does all the reading;
 * revisa_vacant only searches. With the setting off the map stays empty and every window comes
 * back unchanged.
 */
#include "generators/absence/advance_vacations.h"

#include "frame/run/source_dates.h"
#include "platform/dictionary/absences.h"

namespace dezor {
namespace {

const Setting anticipa_aus{"Ogen_Tnap Ogen_Tnic", "Liq:AnticipaAus", "Anticipa Ausencia", Setting::alphanumeric, "N"};

// The order by departure date matters: it leaves each employee's list ascending, which the binary
// search in revisa_vacant requires.
Sql vacations_paid_in(const RunKey& key) {
    return Sql(
        "SELECT * FROM VAC  WHERE  VAC.ANOP = ? AND  VAC.MESP = ? AND  VAC.PRDP = ?"
        " ORDER BY VAC.F_SAL_R,VAC.ANO,VAC.CNS",
        key.ano, key.mes, key.prd);
}

}  // namespace

AdvanceVacations::AdvanceVacations(Run& run, Date period_end, const Debug& debug, const FailureForm& form) {
    if (run.setting(anticipa_aus) != "S") return;

    const Sql vacations = vacations_paid_in(run.key).failing_as(form);
    debug("{}", vacations.shown());
    for (const Vac& vac : run.db.select<Vac>(vacations)) {
        // Such a vacation cannot end anybody's window: it is named, so that the window is not taken for whole unseen.
        if (!run.passes(vac.empleado, fmt::format("VAC {}", vac.cnsvac), [&] { check_dates(vac, vac.f_sal_r); }))
            continue;
        if (vac.f_sal_r > period_end) departures_[vac.empleado].push_back(vac.f_sal_r);
    }
}

// For a window ending June 30 and departures on July 5 and July 20, the result is July 4.
Date AdvanceVacations::revisa_vacant(const Text<20>& empleado, Date window_end) const {
    const auto found = departures_.find(empleado);
    if (found == departures_.end()) return window_end;
    const auto departure = std::ranges::upper_bound(found->second, window_end);
    return departure == found->second.end() ? window_end : *departure - 1;
}

}  // namespace dezor

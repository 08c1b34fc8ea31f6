#include "generators/events/imports/consumption.h"

#include <unordered_set>

#include "frame/run/import_marks.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/settlements.h"

namespace dezor::imports {
namespace {

std::string period_code(const RunKey& key) {
    return fmt::format("{}{}{}", key.ano, key.mes, key.prd);
}

/// The employees with a vacation in payroll that is assigned to the run's period, or to none. The mark is compared as
/// the column, where blanks after it do not count: another program may store "1 ".
struct OnVacation {
    OnVacation(Tables& tables, const RunKey& key) {
        const Sql vacations(
            "SELECT EMPLEADO FROM VAC WHERE ESTADO = '1' AND"
            " (INDPER <> '1' OR INDPER IS NULL OR RTRIM(ANOP) || RTRIM(MESP) || RTRIM(PRDP) = ?)",
            period_code(key));
        for (const Vac& vac : tables.db.select<Vac>(vacations.failing_as(prompted_and_traced))) {
            employees.insert(vac.empleado);
        }
    }

    std::unordered_set<Text<20>> employees;
};

/// The employees whose final settlement the run's period pays.
struct BeingSettled {
    BeingSettled(Tables& tables, const RunKey& key) {
        const Sql settlements("SELECT EMPLEADO FROM LQE WHERE PER_PRO_ACUM = ?", period_code(key));
        for (const Lqe& lqe : tables.db.select<Lqe>(settlements.failing_as(prompted_and_traced))) {
            employees.insert(lqe.empleado);
        }
    }

    std::unordered_set<Text<20>> employees;
};

bool is_on_vacation(Run& run, const Emp& emp, const Debug& debug) {
    if (debug) {
        debug("{}", Sql(" SELECT * FROM VAC  WHERE  VAC.EMPLEADO = ? AND  VAC.ESTADO = ?", emp.empleado, "1").shown());
    }
    return run.tables.cached<OnVacation>(run.key).employees.contains(emp.empleado);
}

bool is_being_settled(Run& run, const Emp& emp, const Debug& debug) {
    if (debug) {
        debug("{}", Sql(" Select LQE.CNS from LQE  WHERE  LQE.EMPLEADO = ? AND  LQE.PER_PRO_ACUM = ?", emp.empleado,
                        period_code(run.key))
                        .shown());
    }
    return run.tables.cached<BeingSettled>(run.key).employees.contains(emp.empleado);
}

bool is_paid_by_period_type(Run& run, const Emp& emp, const Debug& debug) {
    if (run.cpr.tipoperiodo.is("V")) return is_on_vacation(run, emp, debug);
    if (run.cpr.tipoperiodo.is("D")) return is_being_settled(run, emp, debug);
    return !is_on_vacation(run, emp, debug) && !is_being_settled(run, emp, debug);
}

}  // namespace

void wait_for_other_consumers(Run& run, const Options& options) {
    if (options.consumption == Consumption::none) return;
    run.db.engine().also_lock(consumers_lock(run.key.tipo_nom, run.key.clase_nom));
    // A row is consumed by the run of the payroll that holds its employee, whichever payroll's file brought it: the
    // earlier import of a file is not deleted while any run consumes its rows.
    run.db.engine().also_share(payers_lock(Exv::table().name));
}

bool may_consume(Run& run, const Options& options, const Exv& exv, const Emp& emp) {
    if (options.consumption == Consumption::none) return true;
    if (!run.key.has_payroll_of(emp) || !exv.identificador.blank()) return false;
    return options.consumption == Consumption::by_period || is_paid_by_period_type(run, emp, options.debug);
}

void mark_consumed(Run& run, const Options& options, const Exv& exv) {
    if (options.consumption == Consumption::none) return;
    const Exv mark{.nrointerno = exv.nrointerno, .identificador = run_identifier(run.key)};
    run.db.update(mark, mark.identificador);
}

}  // namespace dezor::imports

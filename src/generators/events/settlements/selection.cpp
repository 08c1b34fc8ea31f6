/*
 * Builds the SQL that decides which LQE rows a run pays and which rows of other tables belong with
 * them. The constructor reads the settings, and the statements share one condition, so that
 * settlements, employees and details are chosen by the same rule. Nothing is queried here: callers
 * run the statements.
 */
#include "generators/events/settlements/selection.h"

namespace dezor::settlements {
namespace {

const Setting by_period{viewer, "O_Gen_Vin:PerAcum", "Genere por periodo de acumulación", Setting::alphanumeric, "S"};
const Setting deferral{viewer, "liq:CtrolRet", "Control de Retirados sin LQE", Setting::alphanumeric, "X"};
const Setting deferred_concepts{viewer, "Lqe:AgrAplazadas", "Agrupacion de conceptos para pasar cuando esten aplazados",
                                Setting::alphanumeric};

}  // namespace

Selection::Selection(Run& run) {
    if (run.setting(deferral).is("X")) deferred_grouping_ = run.setting(deferred_concepts);
    // A key of 2024, 03 and 02 gives "20240302", compared whole with PER_PRO_ACUM. Under any other
    // answer period_ stays empty and settlements of every period qualify.
    if (run.setting(by_period).is("S")) period_ = fmt::format("{}{}{}", run.key.ano, run.key.mes, run.key.prd);
}

/// A settlement deferred by hand in small letters ("x"), or stored with a blank after the mark, is deferred all the
/// same.
Sql Selection::condition() const {
    // The parentheses matter: AND binds tighter than OR, so without them the period added below
    // would restrict only the deferred settlements.
    const Sql state = deferred_grouping_.blank() ? Sql("LQE.ESTADO = ?", "1")
                                                 : Sql("(LQE.ESTADO = ? OR  UPPER(RTRIM(LQE.ESTADO)) = ?)", "1", "X");
    return period_ ? state + Sql(" and  LQE.PER_PRO_ACUM = ?", *period_) : state;
}

Sql Selection::settlements() const {
    const Sql sql = (period_ ? Sql(" ") : Sql()) + Sql("Select * from LQE  WHERE  ") + condition() +
                    Sql(" ORDER BY LQE.EMPLEADO,LQE.F_RETIRO");
    return sql.failing_as({.prompt = "{error} LQE  {statement} {detail}", .clipboard = true});
}

Sql Selection::of_their_employees() const {
    return Sql("EMPLEADO IN (SELECT LQE.EMPLEADO FROM LQE WHERE ") + condition() + Sql(")");
}

// Chosen by employee, not by CNS_LQE, so details of the same employee's other settlements come
// along too.
Sql Selection::details() const {
    const Sql sql = Sql("SELECT * FROM LQD WHERE ") + of_their_employees() + Sql(" ORDER BY EMPLEADO, CONCEPTO");
    return sql.failing_as({.prompt = "{error} LQD {detail} {statement}", .clipboard = true});
}

Sql Selection::numbers_of_nameless_details() const {
    const Sql sql = Sql("SELECT LQD.CNS_LQE FROM LQD WHERE LQD.CNS_LQE IN (SELECT LQE.CNS FROM LQE WHERE ") +
                    condition() + Sql(") AND NOT EXISTS (SELECT 1 FROM EMP WHERE EMP.EMPLEADO = LQD.EMPLEADO)");
    return sql.failing_as({.prompt = "{error} LQD {detail} {statement}", .clipboard = true});
}

// A detail of employee B pointing to settlement 7 of employee A yields 7, once for each such
// detail.
Sql Selection::numbers_of_strangers_details() const {
    const Sql sql = Sql("SELECT LQD.CNS_LQE FROM LQD WHERE LQD.CNS_LQE IN (SELECT LQE.CNS FROM LQE WHERE ") +
                    condition() +
                    Sql(") AND NOT EXISTS (SELECT 1 FROM LQE OWN WHERE OWN.CNS = LQD.CNS_LQE AND OWN.EMPLEADO = "
                        "LQD.EMPLEADO)");
    return sql.failing_as({.prompt = "{error} LQD {detail} {statement}", .clipboard = true});
}

}  // namespace dezor::settlements

#include "generators/absence/incapacity/staff.h"

namespace dezor::incapacity {
namespace {

Sql staff_of(const RunKey& key) {
    return Sql(" WHERE EMPLEADO IN (SELECT EMPLEADO FROM EMP WHERE TIPO_NOM = ? AND CLASE_NOM = ?)", key.tipo_nom,
               key.clase_nom);
}

/// The surname comes from a correlated subquery rather than a join, which loses rows on keys with trailing blanks.
Sql episodes_by_surname(const RunKey& key) {
    return (Sql("SELECT * FROM INE") + staff_of(key) +
            Sql(" ORDER BY (SELECT EMP.APELLIDO FROM EMP WHERE EMP.EMPLEADO = INE.EMPLEADO), EMPLEADO, F_INI, CNSINE"))
        .failing_as(prompted_and_traced);
}

}  // namespace

Whole staff_count(Run& run) {
    const Sql count = Sql("SELECT COUNT(DISTINCT EMPLEADO) FROM INE") + staff_of(run.key);
    return truncated(run.db.number(count.failing_as(prompted_and_traced)));
}

void for_each_member(Run& run, const Debug& debug, const Member& take) {
    debug(" SELECT DISTINCT(INE.EMPLEADO) FROM INE");
    std::vector<Ine> history;
    const auto hand_over = [&] {
        if (history.empty()) return;
        if (const Emp* emp = run.tables.find<Emp>(history.front().empleado)) take(*emp, history);
        history.clear();
    };
    for (const Ine& ine : run.db.select<Ine>(episodes_by_surname(run.key))) {
        if (!history.empty() && history.front().empleado != ine.empleado) hand_over();
        history.push_back(ine);
    }
    hand_over();
}

Sql episodes_of(const Emp& emp) {
    return Sql(" SELECT INE.CNSINE FROM INE  WHERE  INE.EMPLEADO = ? ORDER BY INE.F_INI", emp.empleado);
}

}  // namespace dezor::incapacity

#include "generators/absence/incapacity/staff.h"

namespace dezor::incapacity {
namespace {

Sql episodes_of_payroll(const RunKey& key) {
    return Sql("SELECT * FROM INE WHERE EMPLEADO IN (SELECT EMPLEADO FROM EMP WHERE TIPO_NOM = ? AND CLASE_NOM = ?)"
               " ORDER BY EMPLEADO, F_INI",
               key.tipo_nom, key.clase_nom)
        .failing_as(prompted_and_traced);
}

}  // namespace

Staff::Staff(Run& run, const Debug& debug) {
    debug(" SELECT DISTINCT(INE.EMPLEADO) FROM INE");
    for (const Ine& ine : run.db.select<Ine>(episodes_of_payroll(run.key))) {
        if (histories_.empty() || histories_.back().front().empleado != ine.empleado) histories_.emplace_back();
        histories_.back().push_back(ine);
    }
    for (const std::vector<Ine>& episodes : histories_) {
        if (const Emp* emp = run.tables.find<Emp>(episodes.front().empleado)) qemp_.push_back({emp, episodes});
    }
    std::ranges::sort(qemp_, {},
                      [](const Member& member) { return std::tie(member.emp->apellido, member.emp->empleado); });
}

Sql episodes_of(const Emp& emp) {
    return Sql(" SELECT INE.CNSINE FROM INE  WHERE  INE.EMPLEADO = ? ORDER BY INE.F_INI", emp.empleado);
}

}  // namespace dezor::incapacity

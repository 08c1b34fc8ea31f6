/*
 * Reads the vacations that the browse lists, and the employee codes that tell whose they are. SQL
 * narrows the rows by assignment and period; payroll membership and payability are then checked in
 * memory.
 */
#include "windows/vacations/vacation_rows.h"

#include "platform/dictionary/employees.h"

namespace dezor {
namespace {

Sql filter_of(const RunKey& key, VacationList list) {
    Sql assigned(" INDPER = ?", "1");
    if (list == VacationList::assigned) return assigned;
    const Sql of_period = Sql(" ANOP = ? AND  MESP = ? AND  PRDP = ? AND ", key.ano, key.mes, key.prd) + assigned;
    // A mark that another program left NULL is no mark: the run passes such a vacation as a blank one.
    return list == VacationList::payable
               ? of_period
               : of_period +
                     Sql(" AND  (ESTADO = ? OR ESTADO IS NULL) AND  (IND_DINERO = ? OR IND_DINERO IS NULL)", " ", " ");
}

Sql lines_where(const Sql& filter) {
    Sql selection("SELECT ");
    for (const Column& column : VacationLine::table().columns) {
        // The first column is told by its address, so table() must give the same object on each
        // call.
        if (&column != &VacationLine::table().columns.front()) selection += Sql(", ");
        selection += Sql(column);
    }
    return (selection + Sql(" FROM VAC WHERE") + filter).failing_as({.prompt = "{statement}"});
}

}  // namespace

std::unordered_set<Text<20>> staff_of(Database& db, const RunKey& key) {
    std::unordered_set<Text<20>> staff;
    const Sql codes("SELECT EMPLEADO FROM EMP WHERE TIPO_NOM = ? AND CLASE_NOM = ?", key.tipo_nom, key.clase_nom);
    for (const Emp& emp : db.select<Emp>(codes)) staff.insert(emp.empleado);
    return staff;
}

std::vector<VacationLine> vacation_lines(Database& db, const RunKey& key, VacationList list) {
    std::vector<VacationLine> lines = db.all<VacationLine>(lines_where(filter_of(key, list)));
    // Returned before the staff check, so this list keeps other payrolls' vacations and those
    // whose code is not in EMP.
    if (list == VacationList::assigned) return lines;

    const std::unordered_set<Text<20>> staff = staff_of(db, key);
    std::erase_if(lines, [&](const VacationLine& line) {
        // Unmarked rows need only belong to the payroll; payable ones must also pass
        // is_payable_vacation, the test that the marking run applies.
        return !staff.contains(line.empleado) || (list == VacationList::payable && !is_payable_vacation(line));
    });
    return lines;
}

}  // namespace dezor

/*
 * Turns a reader's DueRows into a statement, tells for a row whether its employee and its date
 * belong to the batch, and puts what is owed on the queue. The statement does not filter by
 * employee, so a reader has to ask employee() about each row and pass over those that get null.
 * The employee lists are read on first need and then kept as long as the Reading.
 */
#include "windows/treasury/reading.h"

#include "platform/dictionary/employees.h"

namespace dezor::treasury {

// Members are initialised in the order the class declares them: db and trace are taken from suite,
// and queue from debug, so those must stay declared first.
Reading::Reading(Action& action, const Batch& read_batch, Debug debug_lines)
    : suite(action.suite),
      db(suite.db),
      tables(action.tables),
      trace(suite.trace),
      batch(read_batch),
      debug(debug_lines),
      queue(action, debug) {}

Sql Reading::employee_conditions() const {
    Sql active("(EMP.ESTADO = ' ' OR EMP.ESTADO IS NULL)");
    if (!batch.selection.by_payroll) return active;
    return Sql("EMP.TIPO_NOM = ? AND EMP.CLASE_NOM = ? AND ", batch.period.tipo_nom, batch.period.clase_nom) + active;
}

Sql Reading::statement(const DueRows& due) const {
    const Sql table(due.table);
    Sql sql =
        Sql("SELECT ") + due.columns + Sql(" FROM ") + table + Sql(" WHERE ") + due.conditions + Sql(" ORDER BY ");
    // Blanks after a surname do not count, as on the server: SQLite would put it after the same surname without them.
    // One of no surname comes first, as on SQLite, where the server would put it last.
    if (due.by_surname) {
        sql += Sql("RTRIM((SELECT APELLIDO FROM EMP WHERE EMP.EMPLEADO = ") + table + Sql(".EMPLEADO)) NULLS FIRST,");
    }
    return (sql + due.order).failing_as(due.failure);
}

std::string Reading::shown(const DueRows& due) const {
    return fmt::format("SELECT * FROM {0},EMP WHERE {0}.EMPLEADO = EMP.EMPLEADO AND {1} AND {2} ORDER BY {3}{4}",
                       due.table.name, employee_conditions().shown(), due.conditions.shown(),
                       due.by_surname ? "EMP.APELLIDO," : "", due.order.shown());
}

// Both ends count: with 1 to 31 March selected, a row of the 31st is taken and one of 1 April is
// not.
bool Reading::takes_date(Date date) const {
    const Selection& selection = batch.selection;
    return selection.by_payroll || (selection.fdesde <= date && date <= selection.fhasta);
}

const Organisation* Reading::employee(const Text<20>& empleado) {
    if (!employees_) {
        // Of the whole employee master, treasury needs only these few codes.
        const Sql codes = Sql("SELECT EMPLEADO, REL_LABORAL, UBICACION, CCOSTO, AREA, DPTO, GRUPO, SUBGRUPO, SECCION, "
                              "SUC_CIA, NIVEL FROM EMP WHERE ") +
                          employee_conditions();
        // Set before the rows are read, so a batch without matching employees does not repeat the
        // query at each row.
        employees_.emplace();
        for (const Emp& emp : db.select<Emp>(codes)) {
            const std::string_view code(emp.empleado);
            // The first row of a code wins; a later one under the same code is ignored.
            if (!employees_->find(code)) (*employees_)[std::string(code)] = emp.org;
        }
    }
    return employees_->find(std::string_view(empleado));
}

void Reading::name_if_of_no_one(const Text<20>& empleado) {
    if (!everyone_) {
        everyone_.emplace();
        for (const Emp& emp : db.select<Emp>(Sql("SELECT EMPLEADO FROM EMP"))) everyone_->insert(emp.empleado);
    }
    if (!everyone_->contains(empleado)) trace("Empleado No Encontrado {}", empleado);
}

bool Reading::owe(const Text<20>& idtercero, const Text<4>& concepto, const Organisation& org, double valor,
                  std::string_view cnsmodulo) {
    const Pro* third_party = tables.find<Pro>(idtercero);
    if (!third_party) {
        trace("{} Tercero No Encontrado", idtercero);
        // True although nothing was queued: the line above has named the row, and false would make
        // the caller blame the concept.
        return true;
    }
    if (!tables.find<Cpt>(concepto)) return false;
    queue.add({*third_party, concepto, org, valor, cnsmodulo});
    return true;
}

}  // namespace dezor::treasury

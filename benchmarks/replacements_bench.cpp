/*
 * Creates short replacements in the post JEFE, the salaries of that post and the typed-in items,
 * then declares the workload with the replacements and items as its floor.
 */
#include "platform/dictionary/replacements.h"
#include "workload.h"

namespace dezor::bench {
namespace {

/// Replacements of two days each, and a typed-in item for every employee.
void add_replacements(const Payroll& payroll) {
    payroll.db.insert(Osa{.oficio = "JEFE", .indiceosa = "Depto", .datoindice = "ADM", .sal_mes = 3'600'000});
    payroll.db.insert(Osa{.oficio = "JEFE", .indiceosa = "Depto", .datoindice = "PRO", .sal_mes = 3'000'000});
    for (Whole row = 0; row < payroll.rows; ++row) {
        // Passes over the staff start on 16, 19, 22 and 25 March. Each replacement ends the day
        // after its start, so an employee's own never overlap.
        const Date start = Date(2026, 3, 16) + 3 * (row / payroll.employees);
        payroll.db.insert(
            Ree{.empleado = payroll.employee(row), .f_ini = start, .oficio_r = "JEFE", .f_fin = start + 1});
    }
    for (Whole row = 0; row < payroll.employees; ++row) {
        payroll.db.insert(
            Nre{.empleado = payroll.employee(row), .fecha_n = Date(2026, 3, 18), .cpt1 = "1822", .hrs1 = 2});
    }
}

const Listed replacements(
    {.name = "OGEN_TNR", .shipment = "RE", .populate = add_replacements, .floor = {{&Ree::table()}, {&Nre::table()}}});

}  // namespace
}  // namespace dezor::bench

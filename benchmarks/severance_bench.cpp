/*
 * Fills the severance table with partial and complete payments in turn, and declares the workload
 * timed against a copy of it.
 */
#include "platform/dictionary/severance.h"
#include "workload.h"

namespace dezor::bench {
namespace {

void add_severance(const Payroll& payroll) {
    for (Whole row = 0; row < payroll.rows; ++row) {
        // Even rows are partial, with 1,200,000 paid, and odd ones complete, with none. An even
        // staff count keeps an employee on one kind in every pass, with dates from 1 to 4 March.
        const bool partial = row % 2 == 0;
        payroll.db.insert(Ces{.empleado = payroll.employee(row),
                              .fecha = Date(2026, 3, 1) + row / payroll.employees,
                              .vlr_cesantia = 1'900'000,
                              .vlr_interes = 228'000,
                              .vlr_ces_pago = partial ? 1'200'000.0 : 0.0,
                              .vlr_int_pago = 144'000,
                              .estado = "2",
                              .tipo = partial ? "P" : "C"});
    }
}

const Listed severance({.name = "OGEN_CES", .shipment = "CE", .populate = add_severance, .floor = {{&Ces::table()}}});

}  // namespace
}  // namespace dezor::bench

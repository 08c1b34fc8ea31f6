/*
 * Fills the subsidies table with three types in rotation, all approved and open until the end of
 * the year, and declares the workload timed against a copy of it.
 */
#include "platform/dictionary/subsidies.h"
#include "workload.h"

namespace dezor::bench {
namespace {

void add_subsidies(const Payroll& payroll) {
    const char* const types[] = {"EDUCACION", "RODAMIENTO", "VIVIENDA"};
    // Only VIVIENDA, the third type, carries a percentage. At full scale rows 0, 50,000 and
    // 100,000 give one employee EDUCACION, VIVIENDA and RODAMIENTO, all from 1 March.
    for (Whole row = 0; row < payroll.rows; ++row) {
        payroll.db.insert(Axe{.n_auxilio = fmt::format("B{:09}", row),
                              .empleado = payroll.employee(row),
                              .auxilio = types[row % 3],
                              .f_ini = Date(2026, 3, 1) + row % 25,
                              .f_fin = Date(2026, 12, 30),
                              .monto = 2'000'000,
                              .cuota = 100'000,
                              .acumulado = 300'000,
                              .estadoaxe = "Aprobado",
                              .formapago = "N",
                              .porc_auxiilio = row % 3 == 2 ? 10.0 : 0.0});
    }
}

const Listed subsidies({.name = "OGEN_TNAX", .shipment = "AX", .populate = add_subsidies, .floor = {{&Axe::table()}}});

}  // namespace
}  // namespace dezor::bench

/*
 * Fills the savings table by cycling through five template plans, and declares the workload that
 * is timed against a copy of that table.
 */
#include "platform/dictionary/savings.h"
#include "workload.h"

namespace dezor::bench {
namespace {

/// Plans of every instalment kind, one in twenty being refunded.
void add_plans(const Payroll& payroll) {
    const Ahe kinds[] = {{.cpto = "5260", .tipo_cuota = "X", .vr_cuota = 40'000},
                         {.cpto = "5260", .tipo_cuota = "%", .vr_cuota = 500},
                         {.cpto = "5260", .tipo_cuota = "D", .vr_cuota = 100},
                         {.cpto = "5260", .tipo_cuota = "E", .vr_cuota = 60'000},
                         {.cpto = "5261", .tipo_cuota = "H", .vr_cuota = 5}};
    for (Whole row = 0; row < payroll.rows; ++row) {
        // Five divides both 20 and 50,000. Refunded plans are therefore always of the first kind,
        // and at full scale an employee's four plans, such as rows 0 and 50,000, share one kind
        // and differ by number.
        Ahe ahe = kinds[row % std::ssize(kinds)];
        ahe.empleado = payroll.employee(row);
        ahe.tipo_ahorro = "NAV";
        ahe.n_ahorro = fmt::format("B{:09}", row);
        ahe.f_inicio = Date(2025, 1, 1);
        ahe.acumulado = 500'000;
        ahe.estado = row % 20 == 0 ? "D" : "A";
        ahe.tasa = 6;
        payroll.db.insert(ahe);
    }
}

const Listed savings({.name = "OGEN_TNHE", .shipment = "AH", .populate = add_plans, .floor = {{&Ahe::table()}}});

}  // namespace
}  // namespace dezor::bench

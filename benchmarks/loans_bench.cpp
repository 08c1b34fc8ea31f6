#include "platform/dictionary/loans.h"
#include "workload.h"

namespace dezor::bench {
namespace {

/// Copies of the demo's loans, which have every policy; one in five has an extra instalment ahead.
void add_loans(const Payroll& payroll) {
    const std::vector<Msp> models = payroll.db.all<Msp>(select_all<Msp>() + Sql(" WHERE N_PRESTAMO LIKE 'PR-%'"));
    for (Whole row = 0; row < payroll.rows; ++row) {
        Msp msp = models[row % models.size()];
        msp.n_prestamo = fmt::format("B{:07}", row);
        msp.empleado = payroll.employee(row);
        msp.f_aprobado = Date(2025, 1, 1) + row * 365 / payroll.rows;
        payroll.db.insert(msp);
        if (row % 5 != 0) continue;
        payroll.db.insert(Lib{0, msp.empleado, msp.n_prestamo, "1", "5400", "1", Date(2026, 6, 30), {}, 200'000});
    }
}

const Listed loans(
    {.name = "OGEN_TNP", .shipment = "PR", .populate = add_loans, .floor = {{&Msp::table()}, {&Lib::table()}}});

}  // namespace
}  // namespace dezor::bench

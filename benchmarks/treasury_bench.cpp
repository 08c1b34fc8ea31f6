/*
 * Registers the DEZOR:WINFCT benchmark, which times the sending of loans to the treasury.
 * Constructing the `Listed` object at static initialisation adds the workload to the table. Its
 * populate step inserts suppliers first and then loans that name them, and its action builds a
 * batch by payroll and generates from it.
 */
#include "platform/dictionary/loans.h"
#include "platform/dictionary/treasury.h"
#include "windows/treasury/generation.h"
#include "workload.h"

namespace dezor::bench {
namespace {

/// A loan for each employee, and a supplier for every ten. The class and its accounts are the demo's.
void add_undisbursed_loans(const Payroll& payroll) {
    // Below ten employees the division gives 0, and `row % suppliers` would divide by zero.
    const Whole suppliers = std::max<Whole>(payroll.employees / 10, 1);
    // With 25 employees there are 2 suppliers, so loan row 7 gets T00000001.
    const auto supplier = [&](Whole row) { return fmt::format("T{:08}", row % suppliers); };
    for (Whole row = 0; row < suppliers; ++row) payroll.db.insert(Pro{supplier(row), "Proveedor", "05001"});

    for (Whole row = 0; row < payroll.employees; ++row) {
        payroll.db.insert(Msp{.n_prestamo = fmt::format("T{:08}", row),
                              .empleado = payroll.employee(row),
                              .estado = "1",
                              .clase_pre = "ELEC",
                              .f_aprobado = Date(2026, 3, 1) + row % 30,
                              .valor = 1'500'000,
                              .monto_t = 1'500'000,
                              .ind_pag = "1",
                              .formapago = "PROVEEDOR",
                              .proveedor = supplier(row)});
    }
}

Outcome send_to_treasury(Suite& suite) {
    suite.glo.modulo = "Tnp";
    return treasury::generate(suite, treasury::batch_of(suite, {.by_payroll = true}).value());
}

const Listed commitments({.name = "DEZOR:WINFCT",
                          .populate = add_undisbursed_loans,
                          .floor = {{.table = &Msp::table(), .stored_back = true}, {&Fct::table()}, {&Fcti::table()}},
                          .action = send_to_treasury});

}  // namespace
}  // namespace dezor::bench

/*
 * Fills the seizures table with fixed and percentage deductions and declares the workload timed
 * against a copy of it.
 */
#include "platform/dictionary/seizures.h"
#include "workload.h"

namespace dezor::bench {
namespace {

void add_seizures(const Payroll& payroll) {
    for (Whole row = 0; row < payroll.rows; ++row) {
        // One row in three takes a fixed 80,000, the others 10 percent. All share the number B, so
        // the start date tells an employee's apart: rows 0 and 50,000 start on 1 January and 27
        // December.
        const bool fixed = row % 3 == 0;
        payroll.db.insert(Ebe{.empleado = payroll.employee(row),
                              .n_embargo = "B",
                              .concepto = "5011",
                              .f_ini = Date(2025, 1, 1) + row % 365,
                              .valor = fixed ? 80'000.0 : 10.0,
                              .forma_d = fixed ? "V" : "P",
                              .sld_mxm = 2'000'000,
                              .pag_acm = 500'000,
                              .estado = "A"});
    }
}

const Listed seizures({.name = "OGEN_TNE", .shipment = "EM", .populate = add_seizures, .floor = {{&Ebe::table()}}});

}  // namespace
}  // namespace dezor::bench

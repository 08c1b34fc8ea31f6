/*
 * Registers the GENNOMINAVAC benchmark: its populate step fills the vacations table, and its
 * action runs the vacation generator for shipment VA.
 */
#include "platform/dictionary/absences.h"
#include "windows/vacations/vacation_windows.h"
#include "workload.h"

namespace dezor::bench {
namespace {

void add_vacations(const Payroll& payroll) {
    for (Whole row = 0; row < payroll.rows; ++row) {
        // Rows run through the whole staff before the year advances: with 50,000 employees, row
        // 120,000 is employee B0020000 in 2024, so no employee gets the same year twice.
        payroll.db.insert(Vac{.empleado = payroll.employee(row),
                              .ano = 2022 + row / payroll.employees,
                              .ind_vac = "1",
                              .f_sal_r = Date(2026, 4, 6),
                              .f_reg_r = Date(2026, 4, 23),
                              .indper = "1",
                              .anop = "2026",
                              .mesp = "03",
                              .prdp = "2"});
    }
}

const Listed vacations({.name = "GENNOMINAVAC",
                        .shipment = "VA",
                        .populate = add_vacations,
                        .floor = {{.table = &Vac::table(), .stored_back = true}},
                        .action = [](Suite& suite) { return dezor_gennominavac(suite, ""); }});

}  // namespace
}  // namespace dezor::bench

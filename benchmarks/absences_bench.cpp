/*
 * Prepares absences and earlier payments for a timed run, and hands the step that inserts them to
 * the benchmark together with the tables whose rows make up its floor.
 */
#include "platform/dictionary/absences.h"
#include "platform/dictionary/history.h"
#include "workload.h"

namespace dezor::bench {
namespace {

/// Each employee has an absence of each demo type, and has been paid in four fortnights.
void add_absences(const Payroll& payroll) {
    constexpr std::array types{"LR", "NR", "LU", "PS"};
    for (Whole row = 0; row < payroll.rows; ++row) {
        // Dividing by the staff counts whole passes over it: with 50,000 employees, row 100,000 is
        // turn 2, an LU absence from 22 March.
        const Whole turn = row / payroll.employees % 4;
        payroll.db.insert(Ape{.n_ausencia = std::to_string(row),
                              .empleado = payroll.employee(row),
                              .ausencia = types.at(turn),
                              .f_ini = Date(2026, 3, 16) + 3 * turn,
                              .horas = 16,
                              .tipo_nom = "QN",
                              .clase_nom = "01"});
        payroll.db.insert(
            Acu{0, payroll.employee(row), "QN", "01", "1510", Date(2026, 1, 14) + 15 * turn, 120, 1'500'000});
    }
}

// The payments added above fall on 14 and 29 January and 13 and 28 February, so the date condition
// copies only half of them.
const Listed absences({.name = "OGEN_TNAP",
                       .shipment = "AU",
                       .populate = add_absences,
                       .floor = {{&Ape::table()},
                                 {&Apec::table()},
                                 {&Acu::table(), Sql("FECHA BETWEEN '2026-02-01' AND '2026-02-28'")}}});

}  // namespace
}  // namespace dezor::bench

/*
 * Fills the table of imported rows with a fixed mix of amounts and hours, and declares the
 * workload that reads them and stores them back.
 */
#include "platform/dictionary/absences.h"
#include "platform/dictionary/imports.h"
#include "workload.h"

namespace dezor::bench {
namespace {

/// A row in ten is distributed and another is also an absence; all are marked as consumed, so each is stored back.
void add_imported_rows(const Payroll& payroll) {
    for (Whole row = 0; row < payroll.rows; ++row) {
        // The last digit of the row decides: 0 gives eight hours of 1701, 1 gives eight hours of
        // 1703, and 2 to 9 give an amount of 1700.
        const char* in_hours = row % 10 == 0 ? "1701" : "1703";
        const bool is_amount = row % 10 > 1;
        payroll.db.insert(Exv{.nrointerno = fmt::format("B{:09}", row),
                              .empleado = payroll.employee(row),
                              .concepto = is_amount ? "1700" : in_hours,
                              .horas = is_amount ? 0.0 : 8.0,
                              .valor = is_amount ? 45'000.0 : 0.0,
                              .f_novedad = {Date(2026, 3, 16) + row % 15, Time(8, 0)},
                              .tipo_nom = "QN",
                              .clase_nom = "01",
                              .ano = "2026",
                              .mes = "03",
                              .periodo = "2",
                              .ruta = "Novedades_01_QN0120260302.txt"});
    }
}

// Being stored back, the imported rows are copied twice in the floor, once as read and once as
// written.
const Listed imports({.name = "OGEN_IMP",
                      .shipment = "IM",
                      .populate = add_imported_rows,
                      .floor = {{.table = &Exv::table(), .stored_back = true}, {&Ape::table()}}});

}  // namespace
}  // namespace dezor::bench

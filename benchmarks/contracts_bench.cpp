/*
 * Fills the contracts table with rows that differ in expiry date, contract number and kind of
 * value, and offers it as a workload with that table as its floor.
 */
#include "platform/dictionary/contracts.h"
#include "workload.h"

namespace dezor::bench {
namespace {

void add_contracts(const Payroll& payroll) {
    // Expiry dates run from 1 April to 17 October 2026 and then repeat. One row in three has kind
    // P, the others an empty kind.
    for (Whole row = 0; row < payroll.rows; ++row) {
        payroll.db.insert(Ecnc{.empleado = payroll.employee(row),
                               .f_vcmt_contr = Date(2026, 4, 1) + row % 200,
                               .nrocontrato = fmt::format("K{}", row),
                               .org = {.dpto = "ADM", .ccosto = "ESCUELA"},
                               .valor = 2'400'000,
                               .hrs_contratadas = 120,
                               .horasxliq = 12,
                               .hrs_liquidadas = 48,
                               .agrupacion = "INST",
                               .tipo_valor = row % 3 == 0 ? "P" : "",
                               .pagahoras = "1"});
    }
}

const Listed contracts({.name = "OGEN_ECNC", .shipment = "CO", .populate = add_contracts, .floor = {{&Ecnc::table()}}});

}  // namespace
}  // namespace dezor::bench

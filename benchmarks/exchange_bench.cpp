/*
 * Times novelties going out to a file and coming back in, as two workloads over the same rows. The
 * import needs a file to read, so it runs the export as its preparation, which is not timed.
 */
#include "frame/shipments/remote_export.h"
#include "frame/shipments/remote_import.h"
#include "workload.h"

namespace dezor::bench {
namespace {

void add_novelties(const Payroll& payroll) {
    Nvn nvn{.concepto = "1000",
            .horas = 8,
            .valor = 64'000,
            .f_p_liq = Date(2026, 3, 30),
            .mes_contable = "03",
            .f_novedad = Date(2026, 3, 16),
            .org = payroll.db.find<Emp>("1001").value().org};
    // The key is stamped once, as only the number and the employee change from row to row.
    RunKey{"QN", "01", "2026", "03", "2", "MA"}.stamp(nvn);
    for (Whole row = 0; row < payroll.rows; ++row) {
        nvn.numero += 1;
        nvn.empleado = payroll.employee(row);
        payroll.db.insert(nvn);
    }
}

Outcome export_novelties(Suite& suite) {
    // The import workload runs under shipment RT, so the export has to select the MA rows itself.
    suite.glo.envio = "MA";
    suite.glo.nvz = "NVZ.DAT";
    return exportar_nvz(suite, EarlierRecords::deleted);
}

Outcome import_novelties(Suite& suite) {
    return import_shipment(suite, {.target = "RT"}).outcome;
}

const Listed exchange[] = {
    Workload{.name = "ZTGEN:EXPNVN", .shipment = "MA", .populate = add_novelties, .action = export_novelties},
    Workload{.name = "ZTGEN:IMPNVN",
             .shipment = "RT",
             .populate = add_novelties,
             .prepare = export_novelties,
             .action = import_novelties},
};

}  // namespace
}  // namespace dezor::bench

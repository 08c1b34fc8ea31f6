/*
 * Turns one amount of a savings plan, be it instalment, refund or interest, into a novelty bearing
 * the plan's number.
 */
#include "generators/events/savings/plan.h"

namespace dezor::savings {

void write_novelty(const Plan& plan, std::string_view concepto, double value) {
    if (value <= 0) return;

    Nvn nvn = plan.run.novelty(plan.emp, concepto);
    nvn.valor = value;
    nvn.n_prestamo = plan.ahe.n_ahorro;
    nvn.cpto_asoc = plan.cpto_asoc;
    // Blank unless `generate` took the instalment step of a special plan, so other rows keep their
    // operation.
    if (!plan.cpto_asoc.blank()) nvn.operacion = "3";
    plan.run.apply_agreement(nvn, plan.emp, plan.ahe.agreement);
    if (!plan.run.write(nvn)) return;
    plan.options.debug(" Grabar Novedad Empleado {} Concepto {} Valor {} NVN:CNSKWEB {}", nvn.empleado, nvn.concepto,
                       nvn.valor, nvn.cnskweb);
}

}  // namespace dezor::savings

/*
 * Builds a final settlement for every employee: a header, its details, two affiliations and, for
 * some, earlier hours to distribute by. Header and details are tied by the settlement number, and
 * one concept links the details to those hours. The floor also covers tables that nothing here
 * fills, as it is copied after the run.
 */
#include "platform/dictionary/settlements.h"
#include "platform/dictionary/social_security.h"
#include "workload.h"

namespace dezor::bench {
namespace {

// The setting, the detail and the earlier hours must all name this concept to belong together.
constexpr const char* distributed_concept = "1843";

void add_basis(Database& db, const std::string& employee) {
    for (const char* cost_centre : {"CORTE", "COSTUR"}) {
        Nvn nvn{.empleado = employee, .concepto = distributed_concept, .horas = 60, .org = {.ccosto = cost_centre}};
        // Period 1 of March matches the 2026031 that the settlement gives as its distribution
        // period, while the run itself is period 2.
        RunKey{"QN", "01", "2026", "03", "1", "LX"}.stamp(nvn);
        db.insert(nvn);
    }
}

void add_settlement(Database& db, Whole cns, const std::string& employee) {
    const Date retirement(2026, 3, 25);
    db.insert(Lqe{.cns = cns,
                  .empleado = employee,
                  .f_retiro = retirement,
                  .estado = "1",
                  .per_pro_acum = "2026032",
                  .periodo_liq = "2026032",
                  .periodo_dist = "2026031"});
    for (const char* concepto : {"1840", "1841", "1842", distributed_concept}) {
        db.insert(Lqd{.cns_lqe = cns,
                      .empleado = employee,
                      .f_retiro = retirement,
                      .concepto = concepto,
                      .valor = 425'000,
                      .org = {.dpto = "PRO", .ccosto = "CORTE"}});
    }
    for (const char* service : {"SA", "PE"}) {
        db.insert(Ese{.empleado = employee, .servicio = service, .docto_ident = employee, .base = 1'800'000});
    }
}

/// The whole staff leaves, and every one's affiliations close; one in ten has a detail to distribute.
void add_settlements(const Payroll& payroll) {
    // One setting row marks the concept for the whole run.
    payroll.db.insert(Cvr{distributed_concept, "Ldf:PasaDistribCpt", "S"});
    // Counts employees, not rows: 50,000 settlements make 200,000 details and 100,000
    // affiliations, and 5,000 employees get two basis rows each.
    for (Whole number = 0; number < payroll.employees; ++number) {
        add_settlement(payroll.db, 1000 + number, payroll.employee(number));
        if (number % 10 == 0) add_basis(payroll.db, payroll.employee(number));
    }
}

const Listed settlements({.name = "OGEN_VIN",
                          .shipment = "LD",
                          .populate = add_settlements,
                          .floor = {{&Lqe::table()},
                                    {&Lqd::table()},
                                    {.table = &Emp::table(), .stored_back = true},
                                    {.table = &Ese::table(), .stored_back = true},
                                    {&Emr::table()},
                                    {&Meft::table()},
                                    {&Nvs::table()}}});

}  // namespace
}  // namespace dezor::bench

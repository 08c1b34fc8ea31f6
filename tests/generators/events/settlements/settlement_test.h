/*
 * Common ground of the settlement tests: E1 is hired as the members are initialised, then the
 * constructor adds concepts and Pss rows. A test adjusts `lqe`, stores it with settle() and
 * generates; start_again() clears the way for another round.
 */
#pragma once

#include "generators/events/settlements/settlements.h"
#include "platform/dictionary/settlements.h"
#include "platform/dictionary/social_security.h"
#include "support/payroll_test.h"

namespace dezor {

/// E1 leaves on 20 March.
class SettlementTest : public PayrollTest {
protected:
    SettlementTest() {
        add_concept("A");
        add_concept("B");
        add(Pss{.nov_retiro = "OLD"}, Pss{.nov_retiro = "RET", .nov_mes = "MES"});
    }

    /// Stores a settlement with its details.
    void settle(const Lqe& settlement, std::vector<Lqd> details = {{.concepto = "A", .valor = 100}}) {
        add(settlement);
        for (Lqd& detail : details) {
            // The test's own keys are overwritten, so a detail meant to disagree with its
            // settlement is changed by SQL afterwards.
            detail.cns_lqe = settlement.cns;
            detail.empleado = settlement.empleado;
            detail.f_retiro = settlement.f_retiro;
            add(detail);
        }
    }

    /// Takes back the settlements and whatever they did to employees.
    void start_again() {
        // Affiliations, relations and settings are not touched; a test that varies them resets
        // them itself.
        empty<Lqe, Lqd, Emr, Meft, Nvs>();
        db.execute(Sql("UPDATE EMP SET ESTADO = '', F_RETIRO = NULL"));
    }

    bool is_retired(std::string_view employee) { return db.find<Emp>(employee)->estado == "R"; }

    const Emp e1 = hire({.empleado = "E1",
                         .docto_ident = "D1",
                         .nrocontrato = "C-1",
                         .org = {.dpto = "OWN", .ccosto = "CORTE", .rel_laboral = "INTEGRAL", .tp_contr = "IND"}});
    Lqe lqe{.cns = 7, .empleado = "E1", .f_retiro = Date(2026, 3, 20), .estado = "1", .per_pro_acum = "2026031"};
};

}  // namespace dezor

/*
 * Decides from the listed users whether the current user may run a procedure, and leaves the four
 * rights in the shared QRT record. These are the rights of the procedure checked last, so checking
 * another one replaces them.
 */
#include "platform/framework/rights.h"

namespace dezor {

std::vector<Qrtder> users_of(Suite& suite, std::string_view procedure) {
    std::vector<Qrtder> users = suite.db.all<Qrtder>();
    std::erase_if(users, [&](const Qrtder& rights) {
        const bool of_application = rights.aplicacion.blank() || rights.aplicacion.is(suite.qrt.aplicacion);
        return !of_application || !rights.procedimiento.is(procedure);
    });
    return users;
}

bool o_verifi(Suite& suite, std::string_view procedure) {
    Qrt& qrt = suite.qrt;
    const std::vector<Qrtder> users = users_of(suite, procedure);
    const bool restricted = !users.empty();
    std::optional<Qrtder> own;
    for (const Qrtder& rights : users) {
        // Should a user be listed twice, the last row counts.
        if (rights.usuario == qrt.usuario) own = rights;
    }

    // With no list every right is granted; with one, a user who is not on it gets none.
    const auto holds = [&](Whole Qrtder::*right) { return !restricted || (own && (*own).*right != 0); };
    qrt.a_adi = holds(&Qrtder::a_adi);
    qrt.a_mod = holds(&Qrtder::a_mod);
    qrt.a_bor = holds(&Qrtder::a_bor);
    qrt.a_veronly = holds(&Qrtder::a_veronly);
    return !restricted || own;
}

ProcedureEntry::ProcedureEntry(Suite& suite, std::string_view procedure)
    : errors_(suite.services.errors), allowed_(o_verifi(suite, procedure)) {
    suite.qrt.proceso = procedure;
    if (errors_) errors_->procedure_name = procedure;
}

ProcedureEntry::~ProcedureEntry() {
    // Only the error handler forgets the procedure here; QRT:PROCESO keeps its name.
    if (errors_) errors_->procedure_name.clear();
}

}  // namespace dezor

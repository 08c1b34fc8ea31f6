#include "platform/framework/rights.h"

#include "platform/dictionary/security.h"

namespace dezor {

bool o_verifi(Suite& suite, std::string_view procedure) {
    Qrt& qrt = suite.qrt;
    bool restricted = false;
    std::optional<Qrtder> own;
    for (const Qrtder& rights : suite.db.select<Qrtder>()) {
        const bool of_application = rights.aplicacion.blank() || rights.aplicacion.is(qrt.aplicacion);
        if (!of_application || !rights.procedimiento.is(procedure)) continue;
        restricted = true;
        if (rights.usuario == qrt.usuario) own = rights;
    }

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
    if (errors_) errors_->procedure_name.clear();
}

}  // namespace dezor

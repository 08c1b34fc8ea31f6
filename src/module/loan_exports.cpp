#include "loans/generator.h"
#include "loans/kind_window.h"
#include "loans/policies/policies.h"
#include "loans/policy_call.h"
#include "module/exported.h"

using namespace dezor;

namespace {

void exported_policy(loans::Policy policy) noexcept {
    exported([&](Suite& suite) { loans::call_on_buffers(suite, policy); });
}

}  // namespace

extern "C" {

void OGEN_TNP() {
    exported_generator(ogen_tnp);
}

void TNP_TP_NV() {
    exported_launcher(tnp_tp_nv);
}

// clang-format off
void PGANS() { exported_policy(loans::pgans); }
void PGANU() { exported_policy(loans::pganu); }
void PGCCT() { exported_policy(loans::pgcct); }
void PGCUN() { exported_policy(loans::pgcun); }
void PGDTA() { exported_policy(loans::pgdta); }
void PGDTF() { exported_policy(loans::pgdtf); }
void PGDTV() { exported_policy(loans::pgdtv); }
void PGFGE() { exported_policy(loans::pgfge); }
void PGFHC() { exported_policy(loans::pgfhc); }
void PGFHN() { exported_policy(loans::pgfhn); }
void PGFIN() { exported_policy(loans::pgfin); }
void PGIGU() { exported_policy(loans::pgigu); }
void PGIPC() { exported_policy(loans::pgipc); }
void PGKSI() { exported_policy(loans::pgksi); }
void PGMCI() { exported_policy(loans::pgmci); }
void PGP96() { exported_policy(loans::pgp96); }
void PGPPG() { exported_policy(loans::pgppg); }
void PGPSI() { exported_policy(loans::pgpsi); }
void PGPVR() { exported_policy(loans::pgpvr); }
void PGSCM() { exported_policy(loans::pgscm); }
void PGTKP() { exported_policy(loans::pgtkp); }
void PGVIV() { exported_policy(loans::pgviv); }
// clang-format on
}

/*
 * Exports the loan generator, its options window and one procedure for each policy in
 * DEZOR_LOAN_POLICIES, which works on the record buffers of the thread's Suite.
 */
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
    exported_options_window(tnp_tp_nv, &Vsy::envio_prest);
}

// The line for PGVIV, for example, becomes void PGVIV(), which calls
// exported_policy(loans::pgviv).
#define DEZOR_EXPORTED_POLICY(NAME, function, reads) \
    void NAME() {                                    \
        exported_policy(loans::function);            \
    }
DEZOR_LOAN_POLICIES(DEZOR_EXPORTED_POLICY)
#undef DEZOR_EXPORTED_POLICY
}

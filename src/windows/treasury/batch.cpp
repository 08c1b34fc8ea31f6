/*
 * Turns the user's selection into a batch with a text key, and reads from the commitments that
 * carry the key how far the batch has got. batch_of() gives nothing for an incomplete selection,
 * so the queries work on a complete key.
 */
#include "windows/treasury/batch.h"

#include "frame/run/run_key.h"

namespace dezor::treasury {
namespace {

std::optional<Batch> payroll_batch(Suite& suite, const Selection& selection) {
    const RunKey key = RunKey::of(suite.glo);
    if (!key.names_a_period() || !suite.db.find<Nom>(key.tipo_nom, key.clase_nom)) return std::nullopt;
    const std::optional<Cpr> period = find_period(suite.db, key);
    if (!period) return std::nullopt;

    // Commitments are found again by this exact text, so changing the parts or their order would
    // cut existing ones off from their batch.
    const std::string idafiliado = fmt::format("{}{}{}{}{}{}{}", suite.glo.ciausr, key.ano, key.mes, key.prd,
                                               key.tipo_nom, key.clase_nom, suite.glo.modulo);
    return Batch{selection, idafiliado, *period};
}

/// Ranges that begin on the same day are one batch.
std::optional<Batch> range_batch(const Glo& glo, const Selection& selection) {
    if (!selection.fdesde.is_set() || !selection.fhasta.is_set()) return std::nullopt;
    // Company 01, day number 81000 and module NOM give 01AL:81000NOM.
    return Batch{selection, fmt::format("{}AL:{}{}", glo.ciausr, selection.fdesde.number(), glo.modulo)};
}

}  // namespace

std::optional<Batch> batch_of(Suite& suite, const Selection& selection) {
    return selection.by_payroll ? payroll_batch(suite, selection) : range_batch(suite.glo, selection);
}

Sql commitments_of(const Batch& batch) {
    return Sql("Select * from FCT WHERE  FCT.IDAFILIADO = ?", batch.idafiliado).failing_as(by_code);
}

Sql nothing_paid() {
    // The outer parentheses let state_of() put NOT before the whole condition; without them it
    // would negate only the first half.
    return Sql("(COALESCE(FCT.ACUM_PAG, 0) <= 0 OR TRIM(CAST(FCT.ACUM_PAG AS TEXT)) = '')");
}

BatchState state_of(Database& db, const Batch& batch) {
    if (!db.exists(commitments_of(batch))) return BatchState::empty;
    // One commitment with a payment is enough to mark the whole batch.
    const bool paid = db.exists(commitments_of(batch) + Sql(" AND NOT ") + nothing_paid());
    return paid ? BatchState::with_payments : BatchState::generated;
}

}  // namespace dezor::treasury

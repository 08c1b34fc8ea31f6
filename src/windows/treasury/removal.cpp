/*
 * Deletes a batch's unpaid commitments from the outermost records inwards. Each statement works
 * out the set of commitments anew from FCT, and the movements are found through FCTI. So movements
 * go first, then the links of the source rows, then FCTI, and FCT last; deleting either table
 * earlier would leave the statements after it with nothing to match.
 */
#include "windows/treasury/removal.h"

#include "windows/treasury/obligation.h"

namespace dezor::treasury {
namespace {

void remove_movements(Suite& suite, const Sql& commitments) {
    const Text<20>& company = suite.glo.ciausr;
    const Sql movements = Sql(" FROM MCP WHERE MCP.COMPANIA = ? AND MCP.MCPCNS IN ", company) +
                          Sql("(SELECT MCPCNS FROM FCTI WHERE FCTI.MCPCNS <> ' ' AND FCTI.CNSFCT IN ") + commitments +
                          Sql(")");
    // Details go before their movements, because this subquery finds them through the MCP rows
    // that the next statement deletes.
    const Sql details("DELETE FROM MCH WHERE MCH.COMPANIA = ? AND MCH.MCPCNS IN ", company);
    suite.db.execute(details.failing_as(by_code) + Sql("(SELECT MCPCNS") + movements + Sql(")"));
    suite.db.execute(Sql("DELETE").failing_as(by_code) + movements);
}

void unlink_sources(Suite& suite, const Sql& commitments) {
    const Obligation* obligation = obligation_of(suite.glo.modulo);
    // A module code of no obligation has no source table to unlink; the rest of the removal still
    // goes on.
    if (!obligation) return;
    const Sql unlink = Sql("UPDATE ") + Sql(obligation->table) + Sql(" SET CNSFCT = '' WHERE CNSFCT IN ") + commitments;
    suite.db.execute(unlink.failing_as(obligation->failure));
}

}  // namespace

Outcome remove_unpaid(Suite& suite, const Batch& batch) {
    const Sql unpaid = Sql(" WHERE FCT.IDAFILIADO = ? AND ", batch.idafiliado) + nothing_paid();
    const Sql commitments = Sql("(SELECT CNSFCT FROM FCT") + unpaid + Sql(")");

    return Action::perform(suite, treasury_lock, [&](Action&) {
        // Treasury records payments without this module's lock: holding the rows keeps one from arriving half-way.
        suite.db.execute(Sql("UPDATE FCT SET ACUM_PAG = ACUM_PAG").failing_as(by_code) + unpaid);

        remove_movements(suite, commitments);
        unlink_sources(suite, commitments);
        suite.db.execute(Sql("DELETE FROM FCTI WHERE FCTI.CNSFCT IN ").failing_as(by_code) + commitments);
        suite.db.execute(Sql("DELETE FROM FCT").failing_as(by_code) + unpaid);
    });
}

}  // namespace dezor::treasury

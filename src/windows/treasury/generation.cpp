/*
 * Generates the commitments of one batch from start to finish. Under the treasury lock it checks
 * that the batch is still to be generated, has the module's obligation read its debts into a
 * queue, and writes one commitment per payee. How that went is kept apart from the action's own
 * outcome, and the two are combined at the end into what the caller gets.
 */
#include "windows/treasury/generation.h"

#include "frame/run/run.h"
#include "frame/run/trace_session.h"
#include "windows/treasury/commitment_writer.h"

namespace dezor::treasury {
namespace {

enum class Result { sent, nothing_due, no_parameters, generated_meanwhile };

Result report_nothing_due(Suite& suite, std::string_view last_statement) {
    suite.trace("No Se pudo Crear en Tabla de Compromisos {}", suite.glo.modulo);
    suite.trace.write(last_statement);
    return Result::nothing_due;
}

// Reading fills the queue as it goes and must end before the first write, since a later row may
// still add to a payee: two rows of 100 and 200 under one imputation make a single line of 300.
Result send(Action& action, const Batch& batch, const Obligation& obligation) {
    const Debug debug = debug_switch(action.tables, action.suite.trace, obligation.debug);
    Reading reading(action, batch, debug);
    const std::optional<std::string> statement = obligation.read(reading);
    if (!statement) return Result::no_parameters;
    if (reading.queue.payees().empty()) return report_nothing_due(action.suite, *statement);

    CommitmentWriter writer(action, batch, obligation, debug);
    for (const auto& [nit, payee] : reading.queue.payees()) writer.write(payee);
    return Result::sent;
}

}  // namespace

Outcome generate(Suite& suite, const Batch& batch) {
    TraceSession trace(suite);
    const Obligation* obligation = obligation_of(suite.glo.modulo);
    if (obligation) trace.write_short_header(fmt::format("Para la {} {}", clipped(obligation->title), Date::today()));

    // Set inside the action and read after it. An action that ends before setting it leaves
    // nothing_due, which does not count as sent.
    Result result = Result::nothing_due;
    const Outcome outcome = Action::perform(suite, treasury_lock, [&](Action& action) {
        // The window offered "Generar" before its turn: another workstation may have generated the batch meanwhile,
        // whose commitments, none paid yet, a second generation would join with the rows of another range.
        if (state_of(suite.db, batch) == BatchState::generated) {
            result = Result::generated_meanwhile;
            return;
        }
        result =
            obligation ? send(action, batch, *obligation) : report_nothing_due(suite, commitments_of(batch).shown());
    });
    // These two refusals return before the trace is shown.
    if (result == Result::no_parameters || result == Result::generated_meanwhile) return Outcome::refused;

    if (state_of(suite.db, batch) == BatchState::empty) suite.trace("Generacion NO Realizada de {}", suite.glo.modulo);
    trace.show();
    // An action that finished without sending anything is refused; any other outcome of the action
    // is passed on unchanged.
    return outcome == Outcome::done && result != Result::sent ? Outcome::refused : outcome;
}

}  // namespace dezor::treasury

#pragma once

#include "platform/dictionary/payrolls.h"
#include "platform/dictionary/treasury.h"
#include "platform/suite/suite.h"

namespace dezor::treasury {

/// What the user chose: the payroll period of the run key, or a range of days.
struct Selection {
    bool by_payroll = false;
    Date fdesde{};
    Date fhasta{};
};

/// A complete selection. Its commitments carry its key.
struct Batch {
    Selection selection{};
    Text<255> idafiliado{};
    Cpr period{};  ///< blank for a range of days

    Date invoice_date() const { return selection.by_payroll ? period.f_ini : selection.fdesde; }
};

enum class BatchState { empty, generated, with_payments };

/// None while a date is missing, or the payroll or its period does not exist.
std::optional<Batch> batch_of(Suite& suite, const Selection& selection);

Sql commitments_of(const Batch& batch);

/// The condition that nothing has been paid on a commitment of `FCT`. An amount paid that another program left NULL, or
/// blank where the engine keeps any text, reads as 0, as it does once the commitment is read and shown.
Sql nothing_paid();

BatchState state_of(Database& db, const Batch& batch);

}  // namespace dezor::treasury

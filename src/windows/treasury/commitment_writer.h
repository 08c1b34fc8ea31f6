#pragma once

#include "windows/treasury/commitment_keys.h"
#include "windows/treasury/obligation.h"

namespace dezor::treasury {

/// Turns what is owed to each third party into a commitment with its lines, and links the source rows to it.
class CommitmentWriter {
public:
    CommitmentWriter(Action& action, const Batch& batch, const Obligation& obligation, Debug debug);

    void write(const Payee& payee);

private:
    Fct header(const Pro& third_party, const Entry& first);
    void set_terms(Fct& fct, const Accounting& accounting);
    void set_calendar(Fct& fct) const;
    Fcti add_line(const Fct& fct, Whole number, const Entry& entry);

    Suite& suite_;
    Tables& tables_;
    const Batch& batch_;
    const Obligation& obligation_;
    Debug debug_;
    CommitmentKeys keys_;
    Text<20> previous_nit_;
};

}  // namespace dezor::treasury

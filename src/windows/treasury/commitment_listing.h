#pragma once

#include "platform/dictionary/treasury.h"
#include "platform/suite/suite.h"

namespace dezor::treasury {

/// Where a commitment or one of its lines stands on the reference date.
struct Standing {
    double saldo = 0;
    int days_overdue = 0;
    int days_to_go = 0;
};

Standing standing_of(const Fct& fct, Date reference);
Standing standing_of(const Fcti& line, Date reference);

enum class Order { by_third_party, by_invoice };

/// What the commitment browse lists: one class and one batch of the user's company.
class CommitmentListing {
public:
    CommitmentListing(Suite& suite, std::string_view clase, std::string_view idafiliado, std::string_view mode);

    std::string title() const;
    std::string mode_text() const;

    /// Those whose document number holds `invoice`.
    std::vector<Fct> commitments(Order order, std::string_view invoice) const;

    /// The commitment as it is stored now, while the listing would still show it: another workstation may have
    /// removed it or paid it since it was read.
    std::optional<Fct> as_it_stands(const Fct& fct) const;

    std::vector<Fcti> lines_of(const Fct& fct) const;

    /// Each is blank when there is no such row.
    std::string third_party_name(const Fct& fct) const;
    std::string staff_name(const Text<20>& codigo) const;
    std::string imputation_name(const Fcti& line) const;

private:
    Sql of_the_batch() const;
    bool shows(const Standing& standing) const;

    Suite& suite_;
    Text<255> clase_;
    Text<255> idafiliado_;
    bool due_only_;
};

}  // namespace dezor::treasury

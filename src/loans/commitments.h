#pragma once

#include "frame/run/run.h"
#include "platform/dictionary/loans.h"

namespace dezor::loans {

/// GLO:TP_NV: what a run writes beside the disbursements.
enum class NoveltyKind {
    complete,
    pledges_only,  ///< the commitments that are collected from another concept
    disbursements_only,
    unknown,
};

NoveltyKind novelty_kind(const Glo& glo);

/// "Dezor:Ogen_TnpCFecha" as it is stored.
Answer pledge_date_setting(Run& run);

/// Whether the run charges commitments of the concept: never those of a concept of no row, or one that no loan uses.
bool charges_commitments_of(Run& run, const Text<4>& concepto);

/// What a loan's commitment charges in this run; nothing when it is paid, not yet due, or not of the run's kind.
std::optional<double> commitment_value(Run& run, const Lib& lib, const Debug& debug);

}  // namespace dezor::loans

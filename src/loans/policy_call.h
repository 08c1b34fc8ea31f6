#pragma once

#include "loans/computations/loan.h"

namespace dezor::loans {

/// The rows of GLO:TAB_N that a policy gives. A loan that cannot be valued gets a trace line instead, and is then
/// neither stored nor charged.
std::optional<std::vector<Tbn>> apply(Policy policy, Loan& loan);

/// A policy as another module calls it: on the rows in the record buffers, in the mode of GLO:STRING, adding to
/// GLO:TAB_N. It reads only what concerns that loan, and writes at most one row, so it needs no transaction.
void call_on_buffers(Suite& suite, Policy policy);

}  // namespace dezor::loans

#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// DEZOR:SLCFCT: the commitments of a class ("P" payable, "C" receivable) and a batch, over their lines. The mode
/// "Programadas" keeps only what is due and unpaid. Opened to select, it leaves the chosen one in the FCT buffer.
Outcome slcfct(Suite& suite, std::string_view clase, std::string_view idafiliado, std::string_view mode);

}  // namespace dezor

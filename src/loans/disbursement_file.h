#pragma once

#include "frame/run/run_key.h"
#include "platform/dictionary/loans.h"

// PREEXT: the loans that are paid out by cheque or transfer, for whoever pays them. Each payroll has its own file.

namespace dezor::loans {

std::filesystem::path disbursement_path(const Pmp& pmp, const RunKey& key);

/// The 59 bytes of a loan's line. Throws Failure for a value that its ten digits cannot hold.
std::string disbursement_record(const Msp& msp);

}  // namespace dezor::loans

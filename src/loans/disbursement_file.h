#pragma once

#include "frame/run/run_key.h"
#include "platform/dictionary/loans.h"

// PREEXT: the loans that are paid out by cheque or transfer, for whoever pays them. Each payroll has its own file.

namespace dezor::loans {

std::filesystem::path disbursement_path(const Pmp& pmp, const RunKey& key);

/// The 59 bytes of a loan's line. Throws Failure for a value that its ten digits cannot hold.
std::string disbursement_record(const Msp& msp);

/// Whether a line carries the borrower whole. The file has room for the first 12 characters of the code.
bool disbursement_carries_borrower_of(const Msp& msp);

}  // namespace dezor::loans

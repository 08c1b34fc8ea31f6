#pragma once

#include <map>

#include "frame/run/run_key.h"
#include "platform/dictionary/loans.h"

// The loans that a loan run has paid out through payroll and payroll has not yet taken as paid out.

namespace dezor::loans {

/// A run that paid a loan out through payroll, as the trace names it ("Envio PR QN/01 2026/03/2"), and the last day of
/// its period.
struct PayrollPayout {
    std::string run;
    Date f_p_liq;
};

/// Payroll takes a loan as paid out (`MSP:IND_PAG` no longer "1") only as it settles the period whose run paid it out.
/// Until then the payout novelty of each loan still to pay out stands in NVN, in whichever run, payroll or shipment
/// wrote it; one of a period that payroll has closed is taken, and a loan marked to pay out since is so anew.
class PayrollPayouts {
public:
    /// Those of every run but `own`, where one is being written.
    explicit PayrollPayouts(Database& db, const RunKey* own = nullptr);

    /// The latest run that paid the loan out under its class's payout concept, if any. One of a period that ended
    /// before the loan was approved paid out an earlier loan under its number.
    const PayrollPayout* of(const Msp& msp, const Text<4>& cpto_pag) const;

private:
    std::map<std::tuple<std::string, std::string, std::string>, PayrollPayout> latest_;
};

}  // namespace dezor::loans

#pragma once

#include "platform/payroll/settings.h"
#include "windows/treasury/reading.h"

namespace dezor::treasury {

inline constexpr std::string_view treasury_procedure = "Dezor:WinFCT";

/// One kind of debt that the payroll settles through treasury.
struct Obligation {
    std::string_view modulo;  ///< the host's code for it
    std::string_view title;
    const Setting& debug;
    const Table& table;  ///< whose CNSFCT links a row to its commitment
    FailureForm failure;

    /// Books the rows that are due, and returns its statement as the trace log shows it; nothing when its parameters
    /// are missing.
    std::optional<std::string> (*read)(Reading& reading);

    void (*link)(Database& db, std::span<const std::string> source_keys, const Text<40>& cnsfct);
};

extern const Obligation loan_disbursements;
extern const Obligation subsidies;
extern const Obligation partial_severance;

/// The one whose code this is, in any case; null when there is none.
const Obligation* obligation_of(const Text<8>& modulo);

/// The one that the window announces, which goes by the exact code and falls back on subsidies.
const Obligation& announced_obligation(const Text<8>& modulo);

}  // namespace dezor::treasury

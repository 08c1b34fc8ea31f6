#pragma once

#include "generators/events/savings/plan.h"

namespace dezor::savings {

/// The instalments that a run holds back, as pending novelties of the first open period of the next month.
class PendingRows {
public:
    PendingRows(Run& run, const Options& options) : run_(run), options_(options) {}

    /// Removes what an earlier generation of this same run held back. With company contributions it first finds that
    /// period; when there is none it says so and throws Cancelled, so that the run leaves nothing behind.
    void prepare();

    /// Holds back one amount, unless it is 0 or less. Without a next period found, the row waits undated, so that it
    /// is paid by the next run of pending novelties rather than lost.
    void add(const Emp& emp, std::string_view concepto, double value);

    bool empty() const { return empty_; }

private:
    const Cpr* next_period();

    Run& run_;
    const Options& options_;
    bool looked_up_ = false;
    std::optional<Cpr> next_period_;
    bool empty_ = true;
};

}  // namespace dezor::savings

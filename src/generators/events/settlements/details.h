#pragma once

#include <unordered_set>

#include "generators/events/settlements/basis.h"

namespace dezor::settlements {

/// What one settlement pays.
struct Payout {
    std::vector<Nvn> rows{};
    Whole nvdemp = 0;  ///< plain rows and basis rows matched, as debug lines count them
};

/// Turns the details of settlements into novelties, without writing any. Settlements must come by employee.
class Details {
public:
    Details(Run& run, const Selection& selection, const Debug& debug);

    Payout payout_of(const Lqe& lqe, const Emp& emp);

    /// Throws BadData for a detail of the settlement without its retirement date, by which details are matched, or
    /// pointing to it under a code that names no employee: left out, it would have the settlement paid short.
    void check_dates_of(const Lqe& lqe);

    /// One settlement's details as a statement, for trace lines.
    std::string statement_for(const Lqe& lqe) const;

private:
    /// The settlement being worked out.
    struct Sheet {
        const Lqe& lqe;
        const Emp& emp;
        Basis basis{};
        Text<20> agreement{};  ///< under a basis by grouping, the agreement last worked on; plain rows take it too
        Payout payout{};
    };

    std::vector<const Lqd*> details_of(const Lqe& lqe);
    Answer distribution_switch(const Lqd& detail);
    void add_detail(Sheet& sheet, const Lqd& detail);
    bool add_shares(Sheet& sheet, const Lqd& detail, const Nvn& whole);
    Nvn novelty_of(const Sheet& sheet, const Lqd& detail) const;
    void add_row(Sheet& sheet, const Lqd& detail, Nvn nvn, Whole paradistri);

    Run& run_;
    Debug debug_;
    Answer only_grouping_;
    Rounding rounding_;
    BasisReader bases_;
    EmployeeRows<Lqd> details_;
    std::unordered_set<Whole> nameless_;   ///< the settlements that a detail naming no employee points to
    std::unordered_set<Whole> strangers_;  ///< those that a detail naming another employee points to
};

}  // namespace dezor::settlements

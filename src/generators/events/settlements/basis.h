#pragma once

#include "generators/events/settlements/distribution.h"
#include "generators/events/settlements/selection.h"
#include "platform/database/employee_rows.h"

namespace dezor::settlements {

/// Finds the distribution basis of each settlement: the novelties of one earlier shipment or, where the basic-salary
/// concept names a grouping, all those of its concepts since the settlement's first date.
class BasisReader {
public:
    BasisReader(Run& run, const Selection& selection, const Debug& debug);

    bool is_by_grouping() const { return !grouping_.blank(); }

    /// Settlements must come by employee. The rows last until the next employee's are read.
    Basis of(const Lqe& lqe);

    /// Throws BadData, naming the column, when a novelty that may be the basis over a grouping is dated on a text that
    /// is no date: counted on no day, its hours would drop out of the basis.
    void check_dates_of(const Lqe& lqe);

    /// Throws BadData, naming the column, when a novelty of the settlement's basis over the detail's concept holds a
    /// figure that is no number: its share would go to the others. So it does when the detail is shared by the hours of
    /// the whole basis and any novelty of it holds hours that are no number.
    void check_rows_of(const Lqe& lqe, const Lqd& detail);

private:
    Sql all_candidates(const Selection& selection) const;
    Sql candidates_of_no_day(const Selection& selection) const;
    Sql statement_for(const Lqe& lqe) const;
    bool belongs_to(const Lqe& lqe, const Nvn& row) const;

    Run& run_;
    Debug debug_;
    Answer grouping_;
    Answer shipment_;
    EmployeeRows<Nvn> candidates_;
};

}  // namespace dezor::settlements

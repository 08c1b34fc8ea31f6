#pragma once

#include "generators/events/settlements/affiliations.h"
#include "generators/events/settlements/snapshot.h"
#include "platform/database/employee_rows.h"

namespace dezor::settlements {

// clang-format off
#define EMPLOYEE_FILE_COLUMNS(X) \
    X(empleado, Text<20>) \
    X(file,     PersonnelFile)
DEZOR_COLUMNS(EmployeeFile, EMPLOYEE_FILE_COLUMNS);
// clang-format on

/// Retires the employees whose settlements were paid. They must come in the order of their codes.
class Retirements {
public:
    Retirements(Run& run, const Selection& selection, const Pss& pss, const Debug& debug);

    /// Marks the employee, records the history and the snapshot, and tells social security, unless already retired.
    /// `settled` is the employee's row in the run's copy, which shows the mark too.
    void retire(const Lqe& lqe, const Emp& settled);

    /// Throws BadData for what retiring the employee would read and cannot, before anything of the settlement is
    /// written.
    void check(const Lqe& lqe, const Emp& settled);

private:
    Run& run_;
    bool enabled_;
    EmployeeRows<EmployeeFile> files_;
    Snapshots snapshots_;
    Affiliations affiliations_;
};

}  // namespace dezor::settlements

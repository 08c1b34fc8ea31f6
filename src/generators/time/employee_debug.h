#pragma once

#include "frame/run/run.h"

namespace dezor {

/// A debug switch with a second setting that names one employee. When that is set, it alone decides.
class EmployeeDebug {
public:
    EmployeeDebug(Run& run, const Setting& for_all, const Setting& for_one)
        : general(run.debug(for_all)), trace_(run.trace), only_(run.setting(for_one)) {}

    Debug of(const Emp& emp) const { return only_.blank() ? general : Debug(trace_, only_.is(emp.empleado)); }

    /// For the lines that are about no employee.
    const Debug general;

private:
    TraceLog& trace_;
    Text<20> only_;
};

}  // namespace dezor

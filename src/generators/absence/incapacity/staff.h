#pragma once

#include "frame/run/run.h"
#include "platform/dictionary/incapacities.h"

namespace dezor::incapacity {

/// The employees of the run's payroll who have ever had an incapacity, each with all their episodes.
class Staff {
public:
    struct Member {
        const Emp* emp;
        std::span<const Ine> episodes;  ///< oldest first
    };

    Staff(Run& run, const Debug& debug);
    Staff(const Staff&) = delete;
    Staff& operator=(const Staff&) = delete;

    /// By surname, as the report lists them.
    const std::vector<Member>& qemp() const { return qemp_; }

private:
    std::deque<std::vector<Ine>> histories_;
    std::vector<Member> qemp_;
};

/// The statement that debug lines show for one employee's episodes.
Sql episodes_of(const Emp& emp);

}  // namespace dezor::incapacity

#pragma once

#include <functional>
#include <unordered_map>

#include "frame/run/run.h"
#include "platform/dictionary/incapacities.h"

namespace dezor::incapacity {

/// Why an episode whose row holds bad data, a figure that is no number or a text with a NUL byte, cannot be paid, by
/// the episode's number.
using Faults = std::unordered_map<Whole, std::string>;

/// One employee's whole history: every episode, closed or not, oldest first, with the faults of those that hold bad
/// data.
using Member = std::function<void(const Emp& emp, std::span<const Ine> episodes, const Faults& faults)>;

/// The employees of the run's payroll who have ever had an incapacity, by surname as the report lists them, each
/// with the codes that their episodes are stored under. Another program may have stored a code in lower case, which
/// names the employee as it does upper-cased.
class Staff {
public:
    /// Finds them, and names in the trace log each episode whose code names no employee at all.
    explicit Staff(Run& run);

    Whole count() const { return std::ssize(members_); }

    /// Hands over each of them with their history. Only a few thousand employees' episodes are held at a time, so that
    /// a large payroll's history is streamed.
    void for_each_member(const Member& take) const;

private:
    struct Entry {
        const Emp* emp;
        std::vector<Text<20>> codes;  ///< as stored
        /// The employee's surname and code, held here for the sort: reading the employee's row for each comparison
        /// cost most of it.
        std::string_view apellido;
        std::string_view empleado;
    };

    Run& run_;
    std::vector<Entry> members_;
};

/// The statement that debug lines show for one employee's episodes.
Sql episodes_of(const Emp& emp);

}  // namespace dezor::incapacity

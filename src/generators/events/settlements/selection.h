#pragma once

#include "frame/run/run.h"

namespace dezor::settlements {

/// The name under which the viewer lists this generator's settings.
inline constexpr std::string_view viewer = "Ogen_Vin";

/// Which settlements a run pays.
class Selection {
public:
    explicit Selection(Run& run);

    /// By employee and retirement date.
    Sql settlements() const;

    /// The condition that keeps the rows of another table to the employees of those settlements.
    Sql of_their_employees() const;

    /// The details of them all, by employee and concept.
    Sql details() const;

    /// The settlement numbers of details that point to one of those settlements under a code that names no employee.
    Sql numbers_of_nameless_details() const;

    /// The same for details under the code of an employee other than their settlement's.
    Sql numbers_of_strangers_details() const;

    /// Not blank when deferred settlements are paid too; then every settlement pays only this grouping's concepts.
    const Answer& deferred_grouping() const { return deferred_grouping_; }

private:
    Sql condition() const;

    Answer deferred_grouping_;
    std::optional<std::string> period_;
};

}  // namespace dezor::settlements

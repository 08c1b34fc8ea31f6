#pragma once

#include "platform/dictionary/security.h"
#include "platform/suite/suite.h"

// What a user's group may see and change. Names of procedures, controls and tables match in any case.

namespace dezor {

enum class ControlRule {
    none,
    hidden,
    disabled,
    fixed,  ///< disabled only while a row is being changed
};

/// Whether the procedure has control rules, for any group.
bool leerspr(Suite& suite, std::string_view procedure);

ControlRule leerscc(Suite& suite, std::string_view procedure, std::string_view control, std::string_view group);

void store_control_rule(Suite& suite, std::string_view procedure, std::string_view control, std::string_view group,
                        ControlRule rule);

/// How the forms on a table are guarded; a row with only the table's name when they are not.
Qrtarc leersfl(Suite& suite, std::string_view table);

/// The rule of one field of a form; a row with only its key when it has none.
Qrtcmp leersfc(Suite& suite, std::string_view table, std::string_view field, std::string_view group);

/// Also puts the table's field rules in force.
void store_field_rule(Suite& suite, const Qrtcmp& rule);

/// The condition that keeps a selection to the rows of `table` that the user may see; its text is empty when that is
/// all of them. A row must hold one of the listed values in each listed column.
Sql o_verselfsv(Suite& suite, const Table& table);

}  // namespace dezor

#pragma once

#include "platform/suite/suite.h"

namespace dezor {

enum class Logged { as_inserted = 1, as_changed = 2, as_it_was = 9 };

void makelog(Suite& suite, std::string_view label, const Table& table, const void* row, Logged action);

/// Adds an image of the row to the change log, with the user and the moment.
template <class Row>
void makelog(Suite& suite, std::string_view label, const Row& row, Logged action) {
    makelog(suite, label, Row::table(), &row, action);
}

}  // namespace dezor

#pragma once

#include "platform/database/engine.h"

namespace dezor {

/// The statements that create the table and its indexes under `name`. Every column has a default, so that other
/// programs insert only the columns they know.
std::string definition_of(const Table& table, std::string_view name, const Engine& engine);

/// The columns that the table has in the database: the row type's and those it leaves out.
std::vector<Column> stored_columns(const Table& table);

/// The statement that adds `column` to a table made without it. The rows it holds take the column's default; a
/// numbered key added so late is a plain number, for those rows have no numbers to resume from.
std::string addition_of(const Column& column, std::string_view name, const Engine& engine);

}  // namespace dezor

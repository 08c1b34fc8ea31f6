#pragma once

#include "platform/database/database.h"

namespace dezor {

const std::vector<const Table*>& all_tables();

/// Creates the tables that are missing, empty. It never drops or changes one.
void create_missing_tables(Database& db);

/// Brings the tables of a database made by an earlier version up to date: adds each column that a table lacks, with
/// its default, to the rows it holds. It drops nothing. Returns the columns it added, as "TABLE.COLUMN".
std::vector<std::string> add_missing_columns(Database& db);

/// Makes the tables of a database made by an earlier version leave room on the pages that they write from now on, as
/// those that this version creates do; pages already full stay so until the table is rewritten. Returns the tables it
/// changed.
std::vector<std::string> fill_pages_as_declared(Database& db);

/// The tables, as "TABLE", and the columns of the other tables, as "TABLE.COLUMN", that the database lacks.
std::vector<std::string> missing_from(Database& db);

/// Whether this is a payroll database at all, rather than some other program's.
bool has_schema(Database& db);

/// Runs a script that fills the tables, and lets the consecutives go on after those it stored.
void load_script(Database& db, const std::string& script);

bool holds_any_row(Database& db);

}  // namespace dezor

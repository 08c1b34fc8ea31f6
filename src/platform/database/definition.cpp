/*
 * Writes the SQL that creates a table or adds a column to it, taking types, numbering and storage
 * from the engine and the rest from the Table.
 */
#include "platform/database/definition.h"

namespace dezor {
namespace {

std::string default_of(const Column& column) {
    // Without a default, a date left out of an insert is NULL, which a cursor reads as blank.
    if (column.kind == Kind::date || column.kind == Kind::date_time) return "";
    return column.kind == Kind::text ? fmt::format(" DEFAULT '{}'", column.blank) : " DEFAULT 0";
}

}  // namespace

std::vector<Column> stored_columns(const Table& table) {
    std::vector<Column> columns = table.columns;
    if (table.keys.left_out) std::ranges::copy(table.keys.left_out->columns, std::back_inserter(columns));
    return columns;
}

std::string addition_of(const Column& column, std::string_view name, const Engine& engine) {
    return fmt::format("ALTER TABLE {} ADD COLUMN {} {}{};\n", name, column.name, engine.column_type(column),
                       default_of(column));
}

std::string definition_of(const Table& table, std::string_view name, const Engine& engine) {
    std::string script = fmt::format("CREATE TABLE {} (", name);
    for (const Column& column : stored_columns(table)) {
        // The numbering key takes the engine's own type and no default, as a DEFAULT 0 would
        // compete with the numbering.
        const bool numbers_itself = table.keys.numbered && column.name == table.key.front()->name;
        script += fmt::format(
            "{} {}, ", column.name,
            numbers_itself ? std::string(engine.numbered_key_type()) : engine.column_type(column) + default_of(column));
    }
    script += fmt::format("PRIMARY KEY ({})){};\n", names_of(table.key), engine.storage_clause(table));

    // Indexes are numbered from 1 by their place in the list, so EMP gets EMP_1 and EMP_2;
    // reordering the list changes which name means which index.
    for (int number = 0; const std::string_view index : table.keys.indexes) {
        script +=
            fmt::format("CREATE INDEX {0}_{1} ON {0} ({2});\n", name, ++number, names_of(table.columns_named(index)));
    }
    return script;
}

}  // namespace dezor

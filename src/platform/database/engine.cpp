/*
 * Words the statement of a write plan, and completes engine errors with the statement, form and
 * subject before throwing them.
 */
#include "platform/database/engine.h"

namespace dezor {

std::string WritePlan::statement() const {
    const std::string by_key = names_of(table->key, " = ?", " AND ");
    if (verb == Verb::remove) return fmt::format("DELETE FROM {} WHERE {}", table->name, by_key);
    if (verb == Verb::update) {
        return fmt::format("UPDATE {} SET {} WHERE {}", table->name, names_of(columns, " = ?"), by_key);
    }
    // Starts from one "?", so an insert must name at least one column; three columns give "?, ?,
    // ?".
    std::string values = "?";
    for (std::size_t more = 1; more < columns.size(); ++more) values += ", ?";
    return fmt::format("INSERT INTO {} ({}) VALUES ({})", table->name, names_of(columns), values);
}

void fail(DatabaseError error, const Sql& sql) {
    error.statement = sql.shown();
    error.form = sql.failure_form();
    throw std::move(error);
}

void fail(DatabaseError error, const WritePlan& plan, const Sender& sender) {
    error.statement = plan.statement();
    error.form = sender.form;
    // Made into text here, while what the sender refers to is still alive.
    error.subject = sender.subject_text();
    throw std::move(error);
}

}  // namespace dezor

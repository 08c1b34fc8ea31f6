#include "platform/database/database.h"

#include <algorithm>

namespace dezor {

bool Database::exists(const Sql& selection) {
    return engine_->query(selection.first_row(), Engine::Size::few_rows)->next();
}

double Database::number(const Sql& sql) {
    const std::unique_ptr<Cursor> cursor = engine_->query(sql, Engine::Size::few_rows);
    return cursor->next() ? cursor->real(0) : 0;
}

Sql Database::selection_by_key(const Table& table, std::initializer_list<Sql> comparisons) {
    if (comparisons.size() != table.key.size()) throw std::logic_error("not the whole key of " + table.name);
    Sql sql = Sql("SELECT * FROM ") + Sql(table);
    for (std::size_t at = 0; const Sql& comparison : comparisons) {
        sql += (at == 0 ? Sql(" WHERE ") : Sql(" AND ")) + Sql(*table.key[at]) + comparison;
        ++at;
    }
    return sql;
}

std::unique_ptr<Cursor> Database::query(const Sql& sql, const Table& table, Engine::Size size) {
    const Sql ordered = sql.in_order_of(table);
    return engine_->query(size == Engine::Size::few_rows ? ordered.first_row() : ordered, size);
}

const WritePlan& Database::plan(WritePlan::Verb verb, const Table& table, Columns columns) {
    std::deque<WritePlan>& known = plans_[&table].known;
    for (const WritePlan& candidate : known) {
        if (candidate.verb == verb && candidate.columns == columns) return candidate;
    }
    return known.emplace_back(WritePlan{verb, &table, std::move(columns)});
}

const WritePlan& Database::insert_plan(const Table& table, const void* row) {
    Plans& plans = plans_[&table];
    const auto has_value = [row](const Column* column) { return !column->is_default_in(row); };
    const auto is_named = [&](const Column* column) {
        return plans.insert && std::ranges::find(plans.left_out, column) == plans.left_out.end();
    };
    const Column* consecutive = table.keys.numbered ? table.key.front() : nullptr;
    const bool numbers_itself = consecutive && !has_value(consecutive);
    if (plans.insert && std::ranges::none_of(plans.left_out, has_value) && !(numbers_itself && is_named(consecutive))) {
        return *plans.insert;
    }

    Columns named;
    Columns left_out;
    for (const Column& column : table.columns) {
        const bool needed = has_value(&column) || (&column != consecutive && (is_named(&column) || named.empty()));
        (needed ? named : left_out).push_back(&column);
    }
    plans.left_out = std::move(left_out);
    plans.insert = &plan(WritePlan::Verb::insert, table, std::move(named));
    return *plans.insert;
}

const WritePlan& Database::update_plan(const Table& table, std::initializer_list<Columns> fields) {
    Columns columns;
    for (const Columns& field : fields) columns.insert(columns.end(), field.begin(), field.end());
    return plan(WritePlan::Verb::update, table, std::move(columns));
}

void Database::write(const WritePlan& plan, const void* row, const Sender& sender) {
    for (const Column* column : plan.columns) column->check_storable_in(row);
    engine_->write(plan, row, sender);
}

Transaction::Transaction(Database& database, std::string_view lock) : engine_(database.engine()) {
    try {
        engine_.begin(lock);
    } catch (const DatabaseError&) {
        engine_.rollback();
        throw;
    }
}

Transaction::~Transaction() {
    if (!committed_) engine_.rollback();
}

Committed Transaction::commit() {
    const Committed committed = engine_.commit();
    committed_ = true;
    return committed;
}

}  // namespace dezor

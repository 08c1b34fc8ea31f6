/*
 * Turns row types, described by their Table, into engine calls. Reads pass through query(), which
 * settles order and size before the engine sees the statement. Writes first find or build a
 * WritePlan, then go through write(), which checks values before sending. Plans sit in deques
 * inside a node-based map, so the references and pointers kept to them stay good as more are
 * added.
 */
#include "platform/database/database.h"

#include <algorithm>
#include <iterator>

namespace dezor {

bool Database::exists(const Sql& selection) {
    return engine_->query(selection.first_row(), Engine::Size::few_rows)->next();
}

double Database::number(const Sql& sql) {
    const std::unique_ptr<Cursor> cursor = engine_->query(sql, Engine::Size::few_rows);
    return cursor->next() ? cursor->real(0) : 0;
}

// Comparisons pair with key columns by position, so callers give key values in the order of
// `table.key`: two of them make "WHERE A = ? AND B = ?".
Sql Database::selection_by_key(const Table& table, std::initializer_list<Sql> comparisons) {
    if (comparisons.size() != table.key.size()) throw std::logic_error("not the whole key of " + table.name);
    Sql sql = Sql("SELECT * FROM ") + Sql(table);
    for (std::size_t at = 0; const Sql& comparison : comparisons) {
        sql += (at == 0 ? Sql(" WHERE ") : Sql(" AND ")) + Sql(*table.key[at]) + comparison;
        ++at;
    }
    return sql;
}

std::unique_ptr<Cursor> Database::query(const Sql& sql, const Table& table, Engine::Size size,
                                        std::optional<DaySort>* day_sort) {
    const Sql ordered = sql.in_order_of(table);
    // Taken from the ordered statement, not from `sql`, as the order may come from the table.
    if (day_sort && engine_->holds_any_text()) *day_sort = ordered.day_sort(table);
    return engine_->query(size == Engine::Size::few_rows ? ordered.first_row() : ordered, size);
}

Database::Plans& Database::plans_of(const Table& table) {
    if (last_table_ != &table) {
        last_plans_ = &plans_[&table];
        last_table_ = &table;
    }
    return *last_plans_;
}

const WritePlan& Database::plan(WritePlan::Verb verb, const Table& table, Columns columns) {
    std::deque<WritePlan>& known = plans_of(table).known;
    for (const WritePlan& candidate : known) {
        // The order of the columns counts: the same columns listed otherwise make a second plan.
        if (candidate.verb == verb && candidate.columns == columns) return candidate;
    }
    Columns checked;
    std::ranges::copy_if(columns, std::back_inserter(checked), &Column::can_be_unstorable);
    return known.emplace_back(WritePlan{verb, &table, std::move(columns), std::move(checked)});
}

const WritePlan& Database::insert_plan(const Table& table, const void* row) {
    Plans& plans = plans_of(table);
    const auto is_default = [row](const Column* column) { return column->is_default_in(row); };
    const Column* consecutive = table.keys.numbered ? table.key.front() : nullptr;
    // A key left 0 numbers itself only when the insert leaves it out.
    if (plans.insert && plans.left_at_default.all_in(row) && !(plans.names_consecutive && is_default(consecutive))) {
        return *plans.insert;
    }

    // Columns named by the previous insert stay named, so the plan settles instead of changing
    // with each row. With B=5, C=0 the insert names B; a later row with C=7 names B and C, and a
    // row with B=0 then reuses that plan.
    const auto is_named = [&](const Column* column) {
        return plans.insert && std::ranges::find(plans.left_out, column) == plans.left_out.end();
    };
    Columns named;
    Columns left_out;
    for (const Column& column : table.columns) {
        // A numbered key left 0 is never named, even if the last insert named it. A row wholly at
        // its defaults still names its first other column, since an insert needs one.
        const bool needed = !is_default(&column) || (&column != consecutive && (is_named(&column) || named.empty()));
        (needed ? named : left_out).push_back(&column);
    }
    plans.names_consecutive = consecutive && std::ranges::find(left_out, consecutive) == left_out.end();
    plans.left_at_default = DefaultColumns(left_out);
    plans.left_out = std::move(left_out);
    plans.insert = &plan(WritePlan::Verb::insert, table, std::move(named));
    return *plans.insert;
}

const WritePlan& Database::update_plan(const Table& table, const void* row, std::span<const FieldPlace> fields) {
    Plans& plans = plans_of(table);
    // Places are offsets within the row, so a match holds for other rows of the type, and
    // columns_of runs only for a new combination of fields.
    for (const auto& [places, known] : plans.updates) {
        if (std::ranges::equal(places, fields)) return *known;
    }
    Columns columns;
    for (const FieldPlace& field : fields) {
        const Columns covered = table.columns_of(row, static_cast<const char*>(row) + field.offset, field.size);
        columns.insert(columns.end(), covered.begin(), covered.end());
    }
    const WritePlan& found = plan(WritePlan::Verb::update, table, std::move(columns));
    plans.updates.emplace_back(std::vector(fields.begin(), fields.end()), &found);
    return found;
}

void Database::write(const WritePlan& plan, const void* row, const Sender& sender) {
    for (const Column* column : plan.checked) column->check_storable_in(row);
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
    // Set only once the commit has returned: if it throws, the destructor still rolls back.
    committed_ = true;
    return committed;
}

}  // namespace dezor

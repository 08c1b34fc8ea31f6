#include "platform/database/postgresql/pending_writes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace dezor::postgresql {
namespace {

/// Small enough to wait in the socket while the program goes on, large enough to hide the round trip.
constexpr std::size_t copy_bytes = 400'000;
constexpr std::size_t changed_rows = 10'000;

bool is_null(const Column& column, const void* row) {
    return (column.kind == Kind::date || column.kind == Kind::date_time) && column.is_default_in(row);
}

/// Puts a backslash before each of the `special` characters from `start` on.
void escape(std::string& text, std::size_t start, std::string_view special) {
    for (std::size_t at = start; at < text.size(); ++at) {
        const bool may_be_special = text[at] == '\\' || text[at] <= '"';
        if (may_be_special && special.find(text[at]) != std::string_view::npos) text.insert(at++, 1, '\\');
    }
}

void append_copy_field(std::string& rows, const Column& column, const void* row) {
    const std::size_t start = rows.size();
    column.append_text(rows, row);
    if (column.kind == Kind::text) escape(rows, start, "\\\t\r\n");
    if (is_null(column, row)) rows += "\\N";
}

std::string array_element(const Column& column, const void* row) {
    if (is_null(column, row)) return "NULL";
    std::string element = "\"";
    column.append_text(element, row);
    escape(element, 1, "\\\"");
    return element += '"';
}

std::string key_text(const Table& table, const void* row) {
    std::string key;
    for (const Column* column : table.key) key += array_element(*column, row);
    return key;
}

/// Changes every row whose key is in the arrays: one array for each of the plan's columns, then for each of the key's.
/// Joined to the arrays alone, the server would read the whole table for each batch, and a larger table brings more
/// batches; naming the key's first column once more as a list lets it find the rows through the key's index instead.
/// Where a batch names a good part of the table, the planner, which costs each look-up as a read from disk, would still
/// read the table whole, which at 400,000 rows takes several times as long as the look-ups: so the statement is sent
/// with whole reads ruled out.
std::string statement_over_arrays(const WritePlan& plan) {
    std::string arrays;
    std::string aliases;
    int place = 0;
    const auto paired = [&](const Columns& columns, std::string_view separator) {
        std::string pairs;
        for (const Column* column : columns) {
            const char* comma = ++place == 1 ? "" : ", ";
            arrays += fmt::format("{}${}::{}[]", comma, place, type_of(*column));
            aliases += fmt::format("{}given_{}", comma, place);
            pairs += fmt::format("{}{} = given_{}", pairs.empty() ? "" : separator, column->name, place);
        }
        return pairs;
    };
    const std::string assignments = paired(plan.columns, ", ");
    const Column& leading = *plan.table->key.front();
    const std::string listed = fmt::format("{} = ANY(${}::{}[])", leading.name, place + 1, type_of(leading));
    const std::string match = paired(plan.table->key, " AND ");
    const std::string head = plan.verb == WritePlan::Verb::update
                                 ? fmt::format("UPDATE {} SET {} FROM", plan.table->name, assignments)
                                 : fmt::format("DELETE FROM {} USING", plan.table->name);
    return fmt::format("{} unnest({}) AS given({}) WHERE {} AND {}", head, arrays, aliases, match, listed);
}

/// The arrays of the rows from `first` to before `end`, one for each element of a row.
Parameters arrays_of(const std::vector<std::vector<std::string>>& rows, std::size_t first, std::size_t end) {
    Parameters arrays;
    for (std::size_t column = 0; column < rows.front().size(); ++column) {
        std::string array = "{";
        for (std::size_t row = first; row < end; ++row) array.append(rows[row][column]) += ',';
        array.back() = '}';
        arrays.emplace_back(std::move(array));
    }
    return arrays;
}

/// The server changes the rows in the order of the arrays. A run often changes them in another order than the key's,
/// as treasury marks loans by their day of approval, each batch spread over the whole table: sorted by the key's text,
/// each row mostly lies near the one before, in the table as in its indexes (a number sorts as text, "10" before "9",
/// which costs only that nearness). The key is unique within a batch, so no value can change.
std::vector<std::vector<std::string>> in_key_order(std::vector<std::vector<std::string>> rows, std::size_t key_start) {
    const auto key_start_at = static_cast<std::ptrdiff_t>(key_start);
    std::ranges::sort(rows,
                      [key_start_at](const std::vector<std::string>& left, const std::vector<std::string>& right) {
                          return std::lexicographical_compare(left.begin() + key_start_at, left.end(),
                                                              right.begin() + key_start_at, right.end());
                      });
    return rows;
}

}  // namespace

std::string type_of(const Column& column) {
    switch (column.kind) {
        case Kind::text: return "bpchar";
        case Kind::whole:
        case Kind::time: return "bigint";
        case Kind::real: return "double precision";
        case Kind::decimal: return fmt::format("numeric({}, {})", 24 + column.size, column.size);
        case Kind::date: return "date";
        case Kind::date_time: return "timestamp";
    }
    return {};
}

Connection::OnFailure PendingWrites::Batch::on_failure() {
    return [plan = plan, form = form, subjects = std::move(subjects)](DatabaseError error, std::size_t row) {
        fail(std::move(error), *plan, {form, subjects[std::min(row, subjects.size() - 1)]});
    };
}

void PendingWrites::add(const WritePlan& plan, const void* row, const Sender& sender) {
    plan.verb == WritePlan::Verb::insert ? add_insert(plan, row, sender) : add_change(plan, row, sender);
}

void PendingWrites::add_insert(const WritePlan& plan, const void* row, const Sender& sender) {
    // Inserts are sent first, so an earlier update or removal under the same key has to go now.
    if (!changed_keys_.empty() && changed_keys_.contains(key_text(*plan.table, row))) send();
    if (inserts_.plan != &plan || inserts_.form != sender.form) send_inserts();

    inserts_.plan = &plan;
    inserts_.form = sender.form;
    inserts_.subjects.emplace_back(sender.subject_text());
    for (const Column* column : plan.columns) {
        append_copy_field(inserts_.rows, *column, row);
        inserts_.rows += '\t';
    }
    inserts_.rows.back() = '\n';
    if (inserts_.rows.size() >= copy_bytes) send_inserts();
}

void PendingWrites::add_change(const WritePlan& plan, const void* row, const Sender& sender) {
    if (const auto held = changes_.find(&plan); held != changes_.end() && held->second.form != sender.form) send();

    std::vector<std::string> elements;
    for (const Column* column : plan.columns) elements.push_back(array_element(*column, row));
    for (const Column* column : plan.table->key) elements.push_back(array_element(*column, row));

    std::string key = key_text(*plan.table, row);
    if (const auto earlier = changed_keys_.find(key); earlier != changed_keys_.end()) {
        if (earlier->second.plan == &plan) {
            // The row goes with the later values, which are this sender's.
            Changes& changes = changes_[&plan];
            changes.rows[earlier->second.row] = std::move(elements);
            changes.subjects[earlier->second.row] = sender.subject_text();
            return;
        }
        send();
    }

    Changes& changes = changes_[&plan];
    changes.plan = &plan;
    changes.form = sender.form;
    changes.subjects.emplace_back(sender.subject_text());
    changed_keys_.emplace(std::move(key), Place{&plan, changes.rows.size()});
    changes.rows.push_back(std::move(elements));
    if (changed_keys_.size() >= changed_rows) send();
}

void PendingWrites::send() {
    send_inserts();
    changed_keys_.clear();
    for (auto& [plan, changes] : std::exchange(changes_, {})) send_changes(changes);
}

void PendingWrites::send_inserts() {
    Inserts inserts = std::exchange(inserts_, {});
    if (!inserts.plan) return;
    const WritePlan& plan = *inserts.plan;
    connection_.start_copy(fmt::format("COPY {} ({}) FROM STDIN", plan.table->name, names_of(plan.columns)),
                           inserts.rows, inserts.on_failure());
}

/// The server names no row when a statement over arrays fails, and it changes the rows in its own order, in which a row
/// may take a value that a row sent after it gives up. So a batch of several rows is undone alone and its rows are sent
/// again one by one, in the order sent, until one fails and is named with its own error; should each pass, the table
/// is as the rows sent one by one leave it, and the transaction goes on.
void PendingWrites::send_changes(Changes& changes) {
    const std::string statement = statement_over_arrays(*changes.plan);
    const Parameters arrays =
        arrays_of(in_key_order(changes.rows, changes.plan->columns.size()), 0, changes.rows.size());
    const bool several = changes.rows.size() > 1;
    Connection::OnFailure on_failure = [&connection = connection_, plan = changes.plan, form = changes.form,
                                        subjects = std::move(changes.subjects), rows = std::move(changes.rows),
                                        statement](DatabaseError error, std::size_t) {
        if (rows.size() > 1 && connection.undo_failed_write()) {
            for (std::size_t row = 0; row < rows.size(); ++row) {
                try {
                    connection.run(statement, arrays_of(rows, row, row + 1));
                } catch (DatabaseError& alone) {
                    fail(std::move(alone), *plan, {form, subjects[row]});
                }
            }
            return;
        }
        fail(std::move(error), *plan, {form, subjects.front()});
    };
    connection_.start(statement, arrays, std::move(on_failure), Connection::Finding::through_indexes,
                      several ? Connection::Undoing::write_alone : Connection::Undoing::transaction);
}

}  // namespace dezor::postgresql

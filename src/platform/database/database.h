#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <unordered_map>

#include "platform/database/rows.h"

namespace dezor {

/// One connection, in terms of the dictionary's row types. A failed statement or write throws DatabaseError; a value
/// that cannot be stored throws BadData before anything is sent.
class Database {
public:
    explicit Database(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

    /// Where the data is, without credentials.
    std::string name() const { return engine_->name(); }

    /// Streams a selection. While it is read, its table may be written only in the rows already read, and only in
    /// columns that it is not ordered by.
    template <class Row>
    Rows<Row> select(const Sql& sql = select_all<Row>()) {
        std::optional<DaySort> sort;
        std::unique_ptr<Cursor> cursor = query(sql, Row::table(), Engine::Size::any, &sort);
        return Rows<Row>(std::move(cursor), std::move(sort));
    }

    template <class Row>
    std::vector<Row> all(const Sql& sql = select_all<Row>()) {
        std::vector<Row> rows;
        select<Row>(sql).append_to(rows);
        return rows;
    }

    template <class Row>
    std::optional<Row> first(const Sql& sql = select_all<Row>()) {
        Rows<Row> rows(query(sql, Row::table(), Engine::Size::few_rows));
        const Row* row = rows.next();
        return row ? std::optional(*row) : std::nullopt;
    }

    /// One row by its key, at the price of a round trip: inside a loop, use Tables.
    template <class Row, class... Key>
    std::optional<Row> find(const Key&... key) {
        return first<Row>(selection_by_key(Row::table(), {Sql(" = ?", key)...}));
    }

    bool exists(const Sql& selection);

    /// The first column of the first row; 0 when there is none.
    double number(const Sql& sql);

    template <class Row>
    Whole count(const FailureForm& form = {}) {
        return truncated(number((Sql("SELECT COUNT(*) FROM ") + Sql(Row::table())).failing_as(form)));
    }

    /// Returns the number of rows changed.
    Whole execute(const Sql& sql) { return engine_->execute(sql); }

    template <class Row>
    void insert(const Row& row, const Sender& sender = {}) {
        write(insert_plan(Row::table(), &row), &row, sender);
    }

    /// Stores the named fields of `row` in the row with its key: `db.update(emp, emp.estado, emp.f_retiro)`.
    template <class Row, class... Fields>
    void update(const Row& row, const Fields&... fields) {
        update_as({}, row, fields...);
    }

    template <class Row, class... Fields>
    void update_as(const Sender& sender, const Row& row, const Fields&... fields) {
        const std::array<FieldPlace, sizeof...(Fields)> places{FieldPlace::of(&row, &fields, sizeof fields)...};
        write(update_plan(Row::table(), &row, places), &row, sender);
    }

    template <class Row>
    void remove(const Row& row, const Sender& sender = {}) {
        write(plan(WritePlan::Verb::remove, Row::table(), {}), &row, sender);
    }

    Engine& engine() { return *engine_; }

private:
    /// Where a field lies in its row: the fields that an update names, known without looking at the columns.
    struct FieldPlace {
        std::size_t offset;
        std::size_t size;

        static FieldPlace of(const void* row, const void* field, std::size_t size) {
            return {reinterpret_cast<std::uintptr_t>(field) - reinterpret_cast<std::uintptr_t>(row), size};
        }
        bool operator==(const FieldPlace&) const = default;
    };

    /// Inserts name only the columns that have ever held a value; the schema's defaults fill the rest.
    struct Plans {
        std::deque<WritePlan> known;
        const WritePlan* insert = nullptr;
        Columns left_out;
        DefaultColumns left_at_default;  ///< `left_out`, as a row is checked against them
        bool names_consecutive = false;  ///< the insert names the key that numbers itself
        std::vector<std::pair<std::vector<FieldPlace>, const WritePlan*>> updates;
    };

    static Sql selection_by_key(const Table& table, std::initializer_list<Sql> comparisons);
    /// Where `day_sort` is given, it is set to how the rows come sorted by a date that the engine may hold with a time
    /// after its day.
    std::unique_ptr<Cursor> query(const Sql& sql, const Table& table, Engine::Size size,
                                  std::optional<DaySort>* day_sort = nullptr);
    Plans& plans_of(const Table& table);
    const WritePlan& plan(WritePlan::Verb verb, const Table& table, Columns columns);
    const WritePlan& insert_plan(const Table& table, const void* row);
    const WritePlan& update_plan(const Table& table, const void* row, std::span<const FieldPlace> fields);
    void write(const WritePlan& plan, const void* row, const Sender& sender);

    std::unordered_map<const Table*, Plans> plans_;
    // Writes come in long runs to one table: the plans of the last one are at hand without a look-up.
    const Table* last_table_ = nullptr;
    Plans* last_plans_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

/// Rolls back unless committed. Transactions under the same `lock` run one after the other.
class Transaction {
public:
    explicit Transaction(Database& database, std::string_view lock = {});
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    Committed commit();

private:
    Engine& engine_;
    bool committed_ = false;
};

}  // namespace dezor

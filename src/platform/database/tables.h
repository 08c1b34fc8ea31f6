#pragma once

#include <functional>
#include <span>

#include "platform/database/database.h"

namespace dezor {

namespace detail {

void append_key(std::string& key, std::string_view text);
void append_key(std::string& key, Whole number);
void append_key(std::string& key, Date date);
void append_key(std::string& key, const Columns& columns, const void* row);
std::string key_of(const Columns& columns, const void* row);

template <class Row, class Field>
Row row_of(Field Row::*);

}  // namespace detail

/// The values as one text, to key a hash map by several columns.
template <class... Values>
std::string key_of(const Values&... values) {
    std::string key;
    (detail::append_key(key, values), ...);
    return key;
}

/// The tables that one action consults, each read whole at its first use so that no row costs a round trip.
/// Pointers to rows last as long as this object.
class Tables {
public:
    explicit Tables(Database& database) : db(database) {}

    /// Reads the table now, unless it was read before, so that a failure is reported in the caller's words.
    template <class Row>
    void load(const FailureForm& form) {
        cached<Copy<Row>>(form);
    }

    /// Keeps the copy of a large table to the rows of `selection`, which runs at the table's first use, if any.
    /// It has no effect once the table has been read.
    template <class Row>
    void narrow(const Sql& selection) {
        cached<Selection<Row>>(selection);
    }

    /// In the table's own order.
    template <class Row>
    const std::deque<Row>& all() {
        return cached<Copy<Row>>().rows;
    }

    /// The row with that key, or null.
    template <class Row, class... Key>
    const Row* find(const Key&... key) {
        Copy<Row>& copy = cached<Copy<Row>>();
        return copy.find(probe(key...));
    }

    /// The rows with those values, in the table's own order: `having<&Hsl::empleado>(emp.empleado)`.
    template <auto First, auto... More, class... Values>
    auto having(const Values&... values) {
        using Row = decltype(detail::row_of(First));
        const auto& groups = cached<Index<Row, First, More...>>().groups;
        const auto found = groups.find(probe(values...));
        return found == groups.end() ? std::span<const Row* const>() : std::span<const Row* const>(found->second);
    }

    /// Database::update, which the copy then shows too. Not for a field that the rows were looked up by.
    template <class Row, class... Fields>
    void update(const Row& row, const Fields&... fields) {
        Copy<Row>& rows = cached<Copy<Row>>();
        probe_.clear();
        detail::append_key(probe_, Row::table().key, &row);
        Row* copy = rows.find(probe_);
        db.update(row, fields...);
        if (copy) *copy = row;
    }

    /// The same for `held`, a row that the copy handed out: no look-up by key, so a table updated only this way never
    /// builds its map of keys.
    template <class Row, class... Fields>
    void replace(const Row& held, const Row& row, const Fields&... fields) {
        db.update(row, fields...);
        const_cast<Row&>(held) = row;  // NOLINT: the copy owns its rows and hands them out read-only
    }

    /// Whatever else is worth working out once for each action: built as `Cache(tables, arguments...)` at its first
    /// use.
    template <class Cache>
    Cache& cached(const auto&... arguments) {
        if (const auto found = caches_.find(&identity<Cache>); found != caches_.end()) {
            return *static_cast<Cache*>(found->second.get());
        }
        const auto cache = std::make_shared<Cache>(*this, arguments...);
        caches_.emplace(&identity<Cache>, cache);
        return *cache;
    }

    Database& db;

private:
    template <class Cache>
    static constexpr char identity{};

    /// The key of a look-up, built in a text that is kept, so that a look-up allocates nothing.
    template <class... Values>
    const std::string& probe(const Values&... values) {
        probe_.clear();
        (detail::append_key(probe_, values), ...);
        return probe_;
    }

    template <class Row>
    struct Selection {
        explicit Selection(Tables& /*tables*/, Sql rows = select_all<Row>()) : sql(std::move(rows)) {}

        Sql sql;
    };

    template <class Row>
    struct Copy {
        explicit Copy(Tables& tables, const FailureForm& form = {}) {
            const Sql selection = tables.cached<Selection<Row>>().sql.failing_as(form);
            tables.db.select<Row>(selection).append_to(rows);
        }

        Row* find(const std::string& key) {
            if (by_key.empty()) {
                by_key.reserve(rows.size());
                for (Row& row : rows) by_key.emplace(detail::key_of(Row::table().key, &row), &row);
            }
            const auto found = by_key.find(key);
            return found == by_key.end() ? nullptr : found->second;
        }

        std::deque<Row> rows;
        std::unordered_map<std::string, Row*> by_key;
    };

    template <class Row, auto... Fields>
    struct Index {
        explicit Index(Tables& tables) {
            for (const Row& row : tables.all<Row>()) groups[key_of(row.*Fields...)].push_back(&row);
        }

        std::unordered_map<std::string, std::vector<const Row*>> groups;
    };

    std::unordered_map<const void*, std::shared_ptr<void>> caches_;
    std::string probe_;
};

}  // namespace dezor

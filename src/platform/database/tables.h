#pragma once

#include <functional>
#include <span>

#include "platform/database/database.h"
#include "platform/database/keyed_values.h"
#include "platform/values/failure.h"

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

    /// In the table's own order, bad data included: whoever uses a row of them checks it first.
    template <class Row>
    const std::deque<Row>& all() {
        return cached<Copy<Row>>().rows;
    }

    /// Throws BadData, as find does, when `row`, one that all() handed out, holds bad data.
    template <class Row>
    void check(const Row& row) {
        const Copy<Row>& copy = cached<Copy<Row>>();
        if (copy.faults.empty()) return;
        if (const auto fault = copy.faults.find(&row); fault != copy.faults.end()) throw BadData(fault->second);
    }

    /// The row with that key, or null. Throws BadData naming the column when the row holds bad data: a code cut at a
    /// NUL byte may be another's, and a number that is no number is no amount.
    template <class Row, class... Key>
    const Row* find(const Key&... key) {
        Copy<Row>& copy = cached<Copy<Row>>();
        const Row* row = copy.find(probe(key...));
        if (row && !copy.faults.empty()) {
            if (const auto fault = copy.faults.find(row); fault != copy.faults.end()) throw BadData(fault->second);
        }
        return row;
    }

    /// The rows with those values, in the table's own order: `having<&Hsl::empleado>(emp.empleado)`. Throws BadData,
    /// as find does, when one of them holds bad data.
    template <auto First, auto... More, class... Values>
    auto having(const Values&... values) {
        using Row = decltype(detail::row_of(First));
        const auto& index = cached<Index<Row, First, More...>>();
        const auto* found = index.groups.find(probe(values...));
        if (!index.faults.empty()) {
            if (const auto fault = index.faults.find(probe_); fault != index.faults.end()) throw BadData(fault->second);
        }
        return found ? std::span<const Row* const>(*found) : std::span<const Row* const>();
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
            auto read = tables.db.select<Row>(selection);
            while (read.next_into(rows.emplace_back())) {
                if (!read.is_sound()) faults.emplace(&rows.back(), read.fault());
            }
            rows.pop_back();
        }

        Row* find(const std::string& key) {
            if (by_key.empty()) {
                by_key.reserve(rows.size());
                for (Row& row : rows) {
                    Row*& first = by_key[detail::key_of(Row::table().key, &row)];
                    if (!first) first = &row;
                }
            }
            Row* const* found = by_key.find(key);
            return found ? *found : nullptr;
        }

        std::deque<Row> rows;
        KeyedValues<Row*> by_key;
        /// The rows that hold bad data, with what it is: "HSL:EMPLEADO contiene bytes nulos".
        std::unordered_map<const Row*, std::string> faults;
    };

    template <class Row, auto... Fields>
    struct Index {
        explicit Index(Tables& tables) {
            const Copy<Row>& copy = tables.cached<Copy<Row>>();
            for (const Row& row : copy.rows) {
                std::string key = key_of(row.*Fields...);
                if (!copy.faults.empty()) {
                    if (const auto fault = copy.faults.find(&row); fault != copy.faults.end()) {
                        faults.try_emplace(key, fault->second);
                    }
                }
                groups[std::move(key)].push_back(&row);
            }
        }

        KeyedValues<std::vector<const Row*>> groups;
        /// The first bad data among the rows of each group that holds any.
        std::unordered_map<std::string, std::string> faults;
    };

    std::unordered_map<const void*, std::shared_ptr<void>> caches_;
    std::string probe_;
};

}  // namespace dezor

#pragma once

#include <iterator>

#include "platform/database/engine.h"

namespace dezor {

/// What is wrong with a column that holds bad data: "no es un numero", "contiene bytes nulos".
std::string_view bad_data_in(const Column& column);

/// Fills rows from a cursor, matching columns by name. Fields that the query does not return are left alone.
class RowReader {
public:
    RowReader(std::unique_ptr<Cursor> cursor, const Table& table) : cursor_(std::move(cursor)), table_(&table) {}

    bool read_next(void* row);

    /// Why the last row read holds bad data, "NVP:VALOR no es un numero", "HSL:SALARIO es negativo", naming
    /// `table_name` or the row's own table; blank for a sound row. A number that is no number reads as NaN, a text up
    /// to its NUL byte.
    std::string fault(std::string_view table_name = "") const;
    bool is_sound() const { return !faulty_; }
    /// The first column of the last row read that holds bad data; null for a sound row.
    const Column* faulty() const { return faulty_; }

private:
    std::unique_ptr<Cursor> cursor_;
    const Table* table_;
    Columns columns_;
    const Column* faulty_ = nullptr;
    std::string_view why_;
};

/// Walks anything that has `const Row* next()`, for a range-for.
template <class Source>
class RowIterator {
public:
    explicit RowIterator(Source& source) : source_(source), row_(source.next()) {}

    const auto& operator*() const { return *row_; }
    void operator++() { row_ = source_.next(); }
    bool operator==(std::default_sentinel_t /*end*/) const { return row_ == nullptr; }

private:
    Source& source_;
    decltype(std::declval<Source>().next()) row_;
};

/// The rows of a selection, streamed and read once. Each lasts until the next is read.
template <class Row>
class Rows {
public:
    explicit Rows(std::unique_ptr<Cursor> cursor) : reader_(std::move(cursor), Row::table()) {}

    const Row* next() { return reader_.read_next(&row_) ? &row_ : nullptr; }

    /// Reads the next row into `row`, a default one or one that read the row before, for a caller that keeps rows.
    bool next_into(Row& row) { return reader_.read_next(&row); }

    /// Of the row last read: a number column that holds a text that is no number, or a figure below nothing where none
    /// can be, or a text with a NUL byte.
    std::string fault(std::string_view table_name = "") const { return reader_.fault(table_name); }
    bool is_sound() const { return reader_.is_sound(); }
    const Column* faulty() const { return reader_.faulty(); }

    /// Reads every row that is left straight into the end of `rows`, so that keeping them copies nothing.
    template <class Container>
    void append_to(Container& rows) {
        for (;;) {
            if (!next_into(rows.emplace_back())) return rows.pop_back();
        }
    }

    auto begin() { return RowIterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    RowReader reader_;
    Row row_;
};

}  // namespace dezor

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <optional>

#include "platform/database/engine.h"

namespace dezor {

/// What is wrong with a column that holds bad data: "no es un numero", "contiene bytes nulos".
std::string_view bad_data_in(const Column& column);

/// Fills rows from a cursor, matching columns by name. Fields that the query does not return are left alone.
class RowReader {
public:
    RowReader(std::unique_ptr<Cursor> cursor, const Table& table) : cursor_(std::move(cursor)), table_(&table) {}

    bool read_next(void* row) {
        if (!step()) return false;
        read(row);
        return true;
    }

    /// Moves to the next row, which read() then fills a row from; false at the end.
    bool step() {
        if (!cursor_ || !cursor_->next()) {
            cursor_.reset();
            return false;
        }
        if (columns_.empty()) find_columns();
        return true;
    }
    void read(void* row);

    /// Why the last row read holds bad data, "NVP:VALOR no es un numero", "HSL:SALARIO es negativo", naming
    /// `table_name` or the row's own table; blank for a sound row. A number that is no number reads as NaN, a text up
    /// to its NUL byte.
    std::string fault(std::string_view table_name = "") const;
    bool is_sound() const { return !faulty_; }
    /// The first column of the last row read that holds bad data; null for a sound row.
    const Column* faulty() const { return faulty_; }

    /// What bad data the last row read holds, to be given back to it once other rows were read.
    struct Fault {
        const Column* column = nullptr;
        std::string_view why;
    };
    Fault fault_state() const { return {faulty_, why_}; }
    void restore(Fault fault) {
        faulty_ = fault.column;
        why_ = fault.why;
    }

    /// Where the cursor gives the column, once on a row; -1 where it does not.
    int place_of(const Column& column) const;
    /// Whether the cursor gives every column of the table, once on a row.
    bool gives_every_column() const;
    /// The row that the cursor is on, whether or not it was read.
    const Cursor& cursor() const { return *cursor_; }

private:
    void find_columns();

    std::unique_ptr<Cursor> cursor_;
    const Table* table_;
    Columns columns_;
    const Column* faulty_ = nullptr;
    std::string_view why_;
};

/// The rows of one day that SQLite sorted apart, put back in order. It sorts a date as the text stored, and another
/// program may store a day with a time after it ("2026-03-10 08:00:00"), which PostgreSQL keeps as the day alone:
/// sorted as text it follows that day's other rows, where the columns sorted after the date should decide, and of an
/// employee's two salaries or programmes of one day the one entered first would be taken for the later. The statement
/// keeps its order, which its index serves; only a run of rows of one day, alike in what is sorted before the date,
/// with such a time among them, is sorted again.
class DayRuns {
public:
    explicit DayRuns(DaySort sort) : sort_(std::move(sort)) {}

    /// Once the cursor is on its first row: false where the rows cannot be compared, as where the cursor does not give
    /// every column, and they then come as the engine sorted them.
    bool prepare(const RowReader& reader);

    /// The stored date of the row that the cursor is on.
    std::string_view date_text(const RowReader& reader) const { return reader.cursor().text(date_place_); }

    /// Whether `row`, read, holds the same as the row that the cursor is on in each column sorted before the date.
    bool alike_before(const void* row, const RowReader& reader) const;

    /// Whether `one` comes before `other` by the columns sorted after the date.
    bool before(const void* one, const void* other) const;

private:
    DaySort sort_;
    int date_place_ = -1;
    std::vector<int> before_places_;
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
    /// Rows sorted by `sort` (see DayRuns) come with each run of one day in the order of the columns after the date.
    explicit Rows(std::unique_ptr<Cursor> cursor, std::optional<DaySort> sort = std::nullopt)
        : reader_(std::move(cursor), Row::table()) {
        if (sort) regrouping_ = std::make_unique<Regrouping>(std::move(*sort));
    }

    const Row* next() {
        if (!regrouping_) return reader_.read_next(&row_) ? &row_ : nullptr;
        return regrouping_->next(reader_, row_);
    }

    /// Reads the next row into `row`, a default one or one that read the row before, for a caller that keeps rows.
    bool next_into(Row& row) {
        if (!regrouping_) return reader_.read_next(&row);
        Row* read = regrouping_->next(reader_, row);
        if (read && read != &row) row = std::move(*read);
        return read != nullptr;
    }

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
    /// The first characters of a stored date, its day, and whether a time follows them.
    class Day {
    public:
        Day() = default;
        explicit Day(std::string_view date) : size_(std::min(date.size(), day_size)), timed_(date.size() > day_size) {
            std::array<char, day_size> day{};
            std::copy_n(date.begin(), size_, day.begin());
            std::memcpy(&head_, day.data(), sizeof head_);
            std::memcpy(&tail_, day.data() + sizeof head_, sizeof tail_);
        }
        bool same_day(const Day& other) const {
            return head_ == other.head_ && tail_ == other.tail_ && size_ == other.size_;
        }
        bool timed() const { return timed_; }

    private:
        static constexpr std::size_t day_size = 10;  ///< "2026-03-10"
        std::uint64_t head_ = 0;
        std::uint16_t tail_ = 0;
        std::size_t size_ = 0;
        bool timed_ = false;
    };

    /// Each row is read into the caller's as it comes, and the cursor moves on to compare the next with it; the rows of
    /// a run are kept, and handed out from here, only where it holds two rows or more.
    class Regrouping {
    public:
        explicit Regrouping(DaySort sort) : runs_(std::move(sort)) {}

        Row* next(RowReader& reader, Row& target) {
            if (handed_ < run_.size()) return hand_out(reader);
            if (!run_.empty()) {
                free_.insert(free_.end(), run_.begin(), run_.end());
                run_.clear();
                handed_ = 0;
            }
            if (!on_row_) {
                if (started_) return nullptr;
                started_ = true;
                if (!(on_row_ = reader.step())) return nullptr;
                comparable_ = runs_.prepare(reader);
                if (comparable_) day_ = Day(runs_.date_text(reader));
            }
            reader.read(&target);
            on_row_ = reader.step();
            if (!on_row_ || !comparable_) return &target;
            const Day day = std::exchange(day_, Day(runs_.date_text(reader)));
            if (!day_.same_day(day) || !runs_.alike_before(&target, reader)) return &target;

            bool timed = day.timed();
            Held& first = kept();
            first.row = target;
            first.fault = reader.fault_state();
            do {
                timed |= day_.timed();
                Held& held = kept();
                reader.read(&held.row);
                held.fault = reader.fault_state();
                on_row_ = reader.step();
                if (on_row_) day_ = Day(runs_.date_text(reader));
            } while (on_row_ && day_.same_day(day) && runs_.alike_before(&run_.front()->row, reader));
            if (timed) {
                std::ranges::stable_sort(
                    run_, [&](const Held* one, const Held* other) { return runs_.before(&one->row, &other->row); });
            }
            return hand_out(reader);
        }

    private:
        struct Held {
            Row row{};
            RowReader::Fault fault{};
        };

        Row* hand_out(RowReader& reader) {
            Held* held = run_[handed_++];
            reader.restore(held->fault);
            return &held->row;
        }

        Held& kept() {
            Held* held = nullptr;
            if (free_.empty()) {
                held = &slots_.emplace_back();
            } else {
                held = free_.back();
                free_.pop_back();
            }
            return *run_.emplace_back(held);
        }

        DayRuns runs_;
        std::deque<Held> slots_;  ///< never moved, so that a row handed out stays where it is
        std::vector<Held*> free_;
        std::vector<Held*> run_;  ///< in the order they are handed out
        std::size_t handed_ = 0;
        Day day_;  ///< of the row that the cursor is on
        bool on_row_ = false;
        bool started_ = false;
        bool comparable_ = false;
    };

    RowReader reader_;
    Row row_;
    std::unique_ptr<Regrouping> regrouping_;
};

}  // namespace dezor

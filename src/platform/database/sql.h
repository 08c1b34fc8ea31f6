#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/database/database_error.h"
#include "platform/database/table.h"

namespace dezor {

using SqlValue = std::variant<std::string, Whole, double, Date, DateTime>;

/// How a selection sorts its rows by a date column and by the columns about it.
struct DaySort {
    struct Term {
        const Column* column;
        bool descending;
    };

    Columns before;           ///< the columns sorted before the date
    const Column* date{};     ///< the first date column sorted by
    std::vector<Term> after;  ///< those sorted after it; the key is among them
};

/// The date as statements show it, without quotes.
std::string pictured(Date date, std::string_view date_picture);

/// The value as an SQL literal, for showing only. Dates follow the picture "@D12" (20260331) or "@D10" (2026/03/31).
std::string fnsqlfmt(const SqlValue& value, std::string_view date_picture = "@D12");

/// A statement: literal text with a "?" for each value. Values are bound, so no data can change what it does.
class Sql {
public:
    /// Text that is known when the program is compiled.
    struct Literal {
        consteval Literal(const char* literal) : text(literal) {}
        const char* text;
    };

    Sql() = default;

    template <class... Values>
    explicit Sql(Literal literal, const Values&... values) : text_(literal.text), values_{bound(values)...} {}

    /// Names from the dictionary, to be joined to literal text.
    explicit Sql(const Table& table) : text_(table.name) {}
    explicit Sql(const Column& column) : text_(column.name) {}

    Sql& operator+=(const Sql& more);
    friend Sql operator+(Sql left, const Sql& right) { return left += right; }

    Sql failing_as(const FailureForm& form) const;

    /// The same selection, to be found through indexes rather than by reading whole tables. For a long list of keys
    /// the planner may read the table whole, once for each list: a cost that grows with the table times the lists.
    Sql through_indexes() const;

    /// The statement with its values written in, as trace lines and prompts show it.
    std::string shown(std::string_view date_picture = "@D12") const;

    /// The text that runs, with a "?" for each value.
    const std::string& text() const { return completed_.empty() ? text_ : completed_; }

    /// The text that runs, with "$1", "$2" and so on.
    std::string numbered_text() const;

    const std::vector<SqlValue>& values() const { return values_; }
    const FailureForm& failure_form() const { return form_; }
    bool is_through_indexes() const { return through_indexes_; }

    /// The same selection with ties and unordered rows in the table's own order, and no date before any date,
    /// so that both engines give the same sequence.
    Sql in_order_of(const Table& table) const;

    /// Of a selection that in_order_of() completed, how it sorts by its first date column, where it sorts by columns
    /// of the table alone.
    std::optional<DaySort> day_sort(const Table& table) const;

    Sql first_row() const;

private:
    static SqlValue bound(std::string_view text) { return std::string(text); }
    static SqlValue bound(std::integral auto number) { return static_cast<Whole>(number); }
    static SqlValue bound(double number) { return number; }
    static SqlValue bound(Date date) { return date; }
    static SqlValue bound(Time time) { return time.number(); }
    static SqlValue bound(DateTime moment) { return moment; }

    std::string text_;
    std::string completed_;  ///< with the order or limit that was added to it, which is never shown
    std::vector<SqlValue> values_;
    FailureForm form_;
    bool through_indexes_ = false;
};

/// "SELECT" and the names of the columns, to read a part of a wide table.
Sql select_columns(const Columns& columns);
Sql select_columns(const Table& columns);

/// The condition that the date column holds a day from `first` to `last`, both included. Another program may store a
/// day with a time after it, which is still that day: compared up to the day after the last, such a row on the last
/// day is not left out. The column stands bare, so that its index still serves.
Sql on_days(const Sql& column, Date first, Date last);

/// The condition that the date column holds a day up to `last`, included, read as on_days() reads it.
Sql up_to_day(const Sql& column, Date last);

/// The conditions, each apart, that the date column holds no day that on_days() could choose: NULL, a day beyond those
/// that can be stored, or, where the engine keeps any text (`any_text`), a text that is no date as written
/// ("24/03/2026", "2026-02-30"), which may sort anywhere among the days. A day stored with a time after it meets the
/// last as well, and is told apart once read.
std::vector<Sql> each_on_no_day(const Sql& column, bool any_text);

/// The same conditions in one; without NULL where an empty date means something ("not taken yet").
Sql on_no_day(const Sql& column, bool any_text, bool with_null = true);

/// Those of on_no_day() that on_days() from `first` to `last` does not choose, so that no row is read by both.
Sql on_no_day_outside(const Sql& column, Date first, Date last, bool any_text, bool with_null = true);

/// The condition that the number column holds none, as a number that was never entered: NULL, or, where the engine
/// keeps any text (`any_text`), a blank text, which another program may store there and which reads as none too.
Sql never_entered(const Sql& column, bool any_text);

/// Every row of the table of Row, without the columns that Row leaves out.
template <class Row>
Sql select_all() {
    const Table& table = Row::table();
    return (table.keys.left_out ? select_columns(table) : Sql("SELECT *")) + Sql(" FROM ") + Sql(table);
}

}  // namespace dezor

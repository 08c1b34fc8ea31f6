#pragma once

#include <unordered_map>

#include "platform/payroll/calendar.h"

namespace dezor {

/// Hours and money, added up.
struct Sums {
    double hours = 0;
    double value = 0;
};

/// Sums over a history that is too long to load whole and too often asked to query each time. It reads, once and for
/// everybody, only the months that someone has asked about.
class DatedSums {
public:
    /// `selection` returns PERSON, FECHA and HORAS, and may return VALOR and up to two further parts of the key, CODE_1
    /// and CODE_2. It ends where a condition on the date column is added: "... WHERE " or "... AND ". That column is
    /// `date_column` of `table`.
    DatedSums(Database& db, Sql selection, const Table& table, std::string_view date_column)
        : db_(db), selection_(std::move(selection)), table_(table), date_column_(*table.column(date_column)) {}

    /// Throws BadData, naming the column, when a row of the person is dated on no day (NULL, blank, a text that is no
    /// date), whatever its date, or holds bad data: it could be of any day, and the sum could be anything.
    Sums over(DateRange range, std::string_view person, std::string_view code_1 = "", std::string_view code_2 = "");

private:
    struct Entry {
        Date date;
        double hours;
        double value;
        auto operator<=>(const Entry&) const = default;
    };

    void note_rows_dated_on_no_day();
    void cover(DateRange range);
    void load(DateRange range);
    /// Whether the row can be summed; when it cannot, its person's sums are refused from now on.
    template <class Rows, class Row>
    bool is_sound(const Rows& rows, const Row& row);

    Database& db_;
    Sql selection_;
    const Table& table_;
    const Column& date_column_;
    std::optional<DateRange> loaded_;
    std::unordered_map<std::string, std::vector<Entry>> entries_;
    std::unordered_map<std::string, std::string> faults_;  ///< by person, the first reason why
};

}  // namespace dezor

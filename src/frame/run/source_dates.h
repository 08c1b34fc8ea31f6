#pragma once

#include "platform/database/table.h"
#include "platform/values/failure.h"

namespace dezor {

/// Throws BadData naming the column, "INE:F_INI sin fecha" or "INE:F_INI no es una fecha", of the table that the row
/// was read from.
[[noreturn]] void refuse_date(const Table& table, const void* row, const Date& date, std::string_view read_from = "");

inline const Date& date_of(const Date& date) {
    return date;
}
inline const Date& date_of(const DateTime& moment) {
    return moment.date;
}

/// Throws BadData, naming the column, when a date that the source row cannot be valued without is missing or its
/// stored text is no date: a day number counted from no date would pay from 1900. Each date is a field of `row`.
template <class Row, class... Dates>
void require_dates(const Row& row, const Dates&... dates) {
    ((date_of(dates).is_set() ? void() : refuse_date(Row::table(), &row, date_of(dates))), ...);
}

/// The same for a row of some columns of `table_name`.
template <class Row, class... Dates>
void require_dates_of(std::string_view table_name, const Row& row, const Dates&... dates) {
    ((date_of(dates).is_set() ? void() : refuse_date(Row::table(), &row, date_of(dates), table_name)), ...);
}

/// The same for dates that a row may leave empty, where no date means something ("no end", "not late", "the
/// period's"): only a stored text that is no date is refused.
template <class Row, class... Dates>
void check_dates(const Row& row, const Dates&... dates) {
    ((date_of(dates).is_unreadable() ? refuse_date(Row::table(), &row, date_of(dates)) : void()), ...);
}

template <class Row, class... Dates>
void check_dates_of(std::string_view table_name, const Row& row, const Dates&... dates) {
    ((date_of(dates).is_unreadable() ? refuse_date(Row::table(), &row, date_of(dates), table_name) : void()), ...);
}

}  // namespace dezor

#include "platform/database/rows.h"

namespace dezor {
namespace {

/// NULL, which reads as blank, and blank text are no date. Any other text that is no date (a day that does not
/// exist, another layout, a word) is marked, for the generators to leave its row out with the reason.
Date stored_date(std::string_view text) {
    const Date date = Date::from_iso(text);
    return date.is_set() || clipped(text).empty() ? date : Date::unreadable();
}

DateTime stored_moment(std::string_view text) {
    const DateTime moment = DateTime::from_iso(text);
    return moment.date.is_set() || clipped(text).empty() ? moment : DateTime{.date = Date::unreadable()};
}

void read_field(const Cursor& cursor, int at, const Column& column, void* row) {
    switch (column.kind) {
        case Kind::text: column.in<AnyText>(row).assign(cursor.text(at), column.size); break;
        case Kind::whole: column.in<Whole>(row) = cursor.whole(at); break;
        case Kind::real: column.in<double>(row) = cursor.real(at); break;
        case Kind::decimal: column.in<double>(row) = rounded(cursor.real(at), static_cast<Unit>(column.size)); break;
        case Kind::date: column.in<Date>(row) = stored_date(cursor.text(at)); break;
        case Kind::time: column.in<Time>(row) = Time::from_number(cursor.whole(at)); break;
        case Kind::date_time: column.in<DateTime>(row) = stored_moment(cursor.text(at)); break;
    }
}

}  // namespace

bool RowReader::read_next(void* row) {
    if (!cursor_ || !cursor_->next()) {
        cursor_.reset();
        return false;
    }
    if (columns_.empty()) {
        for (int at = 0; at < cursor_->width(); ++at) columns_.push_back(table_->column(cursor_->name(at)));
    }
    for (int at = 0; const Column* column : columns_) {
        if (column) read_field(*cursor_, at, *column, row);
        ++at;
    }
    return true;
}

}  // namespace dezor

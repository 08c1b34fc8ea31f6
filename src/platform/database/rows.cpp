#include "platform/database/rows.h"

#include <cmath>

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

/// What makes the stored value bad data, blank for a sound one: a number that is no number, or no whole number where
/// one is meant, a figure below nothing where none can be, a text with a NUL byte.
std::string_view read_field(const Cursor& cursor, int at, const Column& column, void* row) {
    const auto sound_if = [&](bool sound) { return sound ? std::string_view() : bad_data_in(column); };
    const auto figure = [&](double number) {
        if (!std::isfinite(number)) return bad_data_in(column);
        return column.never_negative && number < 0 ? std::string_view("es negativo") : std::string_view();
    };
    switch (column.kind) {
        case Kind::text: return sound_if(column.in<AnyText>(row).assign(cursor.text(at), column.size));
        case Kind::whole: {
            const Whole number = column.in<Whole>(row) = cursor.whole(at);
            if (!cursor.is_whole(at)) return bad_data_in(column);
            return column.never_negative && number < 0 ? std::string_view("es negativo") : std::string_view();
        }
        case Kind::real: return figure(column.in<double>(row) = cursor.real(at));
        case Kind::decimal: {
            const double number = cursor.real(at);
            column.in<double>(row) = rounded(number, static_cast<Unit>(column.size));
            return figure(number);
        }
        case Kind::date: column.in<Date>(row) = stored_date(cursor.text(at)); return {};
        case Kind::time:
            column.in<Time>(row) = Time::from_number(cursor.whole(at));
            return sound_if(cursor.is_whole(at));
        case Kind::date_time: column.in<DateTime>(row) = stored_moment(cursor.text(at)); return {};
    }
    return {};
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
    faulty_ = nullptr;
    for (int at = 0; const Column* column : columns_) {
        if (column) {
            const std::string_view why = read_field(*cursor_, at, *column, row);
            if (!why.empty() && !faulty_) {
                faulty_ = column;
                why_ = why;
            }
        }
        ++at;
    }
    return true;
}

std::string_view bad_data_in(const Column& column) {
    return column.kind == Kind::text ? "contiene bytes nulos" : "no es un numero";
}

std::string RowReader::fault(std::string_view table_name) const {
    if (!faulty_) return "";
    return fmt::format("{}:{} {}", table_name.empty() ? std::string_view(table_->name) : table_name, faulty_->name,
                       why_);
}

}  // namespace dezor

#include "platform/database/rows.h"

#include <algorithm>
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

void RowReader::find_columns() {
    for (int at = 0; at < cursor_->width(); ++at) columns_.push_back(table_->column(cursor_->name(at)));
}

void RowReader::read(void* row) {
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
}

int RowReader::place_of(const Column& column) const {
    const auto found = std::ranges::find(columns_, &column);
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

bool RowReader::gives_every_column() const {
    return std::ranges::all_of(table_->columns, [&](const Column& column) { return place_of(column) >= 0; });
}

namespace {

/// Below 0 where `one` sorts before `other`, as the engines sort a column: texts without their trailing blanks.
int compared(const Column& column, const void* one, const void* other) {
    const auto by = [](const auto& left, const auto& right) { return left < right ? -1 : right < left ? 1 : 0; };
    switch (column.kind) {
        case Kind::text:
            return clipped(std::string_view(column.in<AnyText>(one)))
                .compare(clipped(std::string_view(column.in<AnyText>(other))));
        case Kind::whole: return by(column.in<Whole>(one), column.in<Whole>(other));
        case Kind::real:
        case Kind::decimal: return by(column.in<double>(one), column.in<double>(other));
        case Kind::date: return by(column.in<Date>(one).number(), column.in<Date>(other).number());
        case Kind::time: return by(column.in<Time>(one).number(), column.in<Time>(other).number());
        case Kind::date_time: {
            const DateTime& left = column.in<DateTime>(one);
            const DateTime& right = column.in<DateTime>(other);
            const int days = by(left.date.number(), right.date.number());
            return days != 0 ? days : by(left.time.number(), right.time.number());
        }
    }
    return 0;
}

}  // namespace

bool DayRuns::prepare(const RowReader& reader) {
    if (!reader.gives_every_column()) return false;
    date_place_ = reader.place_of(*sort_.date);
    for (const Column* column : sort_.before) {
        // The codes that group the rows, an employee's or a payroll's, are texts or whole numbers.
        if (column->kind != Kind::text && column->kind != Kind::whole) return false;
        before_places_.push_back(reader.place_of(*column));
    }
    return true;
}

bool DayRuns::alike_before(const void* row, const RowReader& reader) const {
    const Cursor& cursor = reader.cursor();
    for (std::size_t at = 0; at < before_places_.size(); ++at) {
        const Column& column = *sort_.before[at];
        const int place = before_places_[at];
        const bool alike = column.kind == Kind::text
                               ? clipped(std::string_view(column.in<AnyText>(row))) == clipped(cursor.text(place))
                               : column.in<Whole>(row) == cursor.whole(place);
        if (!alike) return false;
    }
    return true;
}

bool DayRuns::before(const void* one, const void* other) const {
    for (const DaySort::Term& term : sort_.after) {
        const int order = compared(*term.column, one, other);
        if (order != 0) return term.descending ? order > 0 : order < 0;
    }
    return false;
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

#include "platform/database/sql.h"

#include <algorithm>
#include <utility>

namespace dezor {
namespace {

struct Unquoted {
    std::string_view date_picture;

    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(Whole number) const { return fmt::format("{}", number); }
    std::string operator()(double number) const { return fmt::format("{}", number); }
    std::string operator()(DateTime moment) const { return (*this)(moment.date) + ' ' + iso(moment.time); }
    std::string operator()(Date date) const {
        const auto [year, month, day] = date.parts();
        const char* separator = same_in_any_case(date_picture, "@D10") ? "/" : "";
        return date.is_set() ? fmt::format("{1}{0}{2:02}{0}{3:02}", separator, year, month, day) : "";
    }
};

/// The text with each "?" outside quotes replaced by `written(index)`.
std::string with_values(std::string_view text, const auto& written) {
    std::string filled;
    bool quoted = false;
    std::size_t index = 0;
    for (const char c : text) {
        quoted ^= c == '\'';
        filled += c == '?' && !quoted ? written(index++) : std::string(1, c);
    }
    return filled;
}

bool has_limit(std::string_view text) {
    return upper(text).find(" LIMIT ", text.rfind(')') + 1) != std::string::npos;
}

constexpr std::string_view order_by = " ORDER BY ";

/// Where the statement's own ORDER BY starts, rather than a subquery's.
std::size_t start_of_order(const std::string& capitals) {
    const std::size_t at = capitals.rfind(order_by);
    if (at == std::string::npos) return at;
    const std::string_view rest = std::string_view(capitals).substr(at);
    return std::ranges::count(rest, ')') > std::ranges::count(rest, '(') ? std::string::npos : at;
}

/// The column that a term such as "EBE.F_INI DESC" sorts by, if it is one.
const Column* sorted_column(const Table& table, std::string_view term) {
    term = term.substr(0, term.find(' '));
    return table.column(term.substr(term.find('.') + 1));
}

/// Whether the column is a text code by which an index groups the rows (an employee, a payroll): PostgreSQL's index
/// keeps NULL last, and a read that sorts first by it in the engine's own place of NULL is still served by the index.
/// A row of no such code belongs to no group and is paid to no one, wherever it comes.
bool groups_an_index(const Table& table, const Column& column) {
    if (column.kind != Kind::text) return false;
    return std::ranges::any_of(table.keys.indexes, [&](std::string_view index) {
        for (const Column* indexed : table.columns_named(index)) {
            if (indexed == &column) return true;
            if (indexed->kind != Kind::text) return false;
        }
        return false;
    });
}

}  // namespace

std::string pictured(Date date, std::string_view date_picture) {
    return Unquoted{date_picture}(date);
}

std::string fnsqlfmt(const SqlValue& value, std::string_view date_picture) {
    std::string literal = "'";
    for (const char c : std::visit(Unquoted{date_picture}, value)) literal.append(c == '\'' ? 2 : 1, c);
    return literal + '\'';
}

Sql on_days(const Sql& column, Date first, Date last) {
    return column + Sql(" >= ? AND ", first) + up_to_day(column, last);
}

Sql up_to_day(const Sql& column, Date last) {
    // The day after the last that can be stored would be written with a year of five digits, which sorts before it.
    if (last >= Date::last()) return column + Sql(" <= ?", last);
    return column + Sql(" < ?", last.is_set() ? last + 1 : last);
}

std::vector<Sql> each_on_no_day(const Sql& column, bool any_text) {
    std::vector<Sql> undated{column + Sql(" IS NULL"),
                             column + Sql(" NOT BETWEEN ? AND ?", Date::from_number(1), Date::last())};
    // A day that its month lacks comes back from date() as it stands, unless the date is moved.
    if (any_text) undated.push_back(column + Sql(" IS NOT date(") + column + Sql(", '+0 days')"));
    return undated;
}

Sql on_no_day(const Sql& column, bool any_text, bool with_null) {
    const std::vector<Sql> each = each_on_no_day(column, any_text);
    Sql any(" (");
    for (auto condition = each.begin() + (with_null ? 0 : 1); condition != each.end(); ++condition) {
        any += (any.text() == " (" ? Sql() : Sql(" OR ")) + *condition;
    }
    return any + Sql(")");
}

Sql on_no_day_outside(const Sql& column, Date first, Date last, bool any_text, bool with_null) {
    return on_no_day(column, any_text, with_null) + Sql(" AND (") + on_days(column, first, last) + Sql(") IS NOT TRUE");
}

Sql never_entered(const Sql& column, bool any_text) {
    if (!any_text) return column + Sql(" IS NULL");
    // A number is never written as a blank text, however it is stored; only a text is trimmed, since trimming a number
    // would write it out as a text first, on every row read.
    return Sql("(") + column + Sql(" IS NULL OR (typeof(") + column + Sql(") = 'text' AND TRIM(") + column +
           Sql(") = ''))");
}

Sql select_columns(const Columns& columns) {
    Sql sql;
    for (const Column* column : columns) sql += (sql.text().empty() ? Sql("SELECT ") : Sql(", ")) + Sql(*column);
    return sql;
}

Sql select_columns(const Table& columns) {
    Columns all;
    for (const Column& column : columns.columns) all.push_back(&column);
    return select_columns(all);
}

Sql& Sql::operator+=(const Sql& more) {
    text_ += more.text_;
    values_.insert(values_.end(), more.values_.begin(), more.values_.end());
    return *this;
}

Sql Sql::failing_as(const FailureForm& form) const {
    Sql worded = *this;
    worded.form_ = form;
    return worded;
}

Sql Sql::through_indexes() const {
    Sql found = *this;
    found.through_indexes_ = true;
    return found;
}

std::string Sql::shown(std::string_view date_picture) const {
    return with_values(text_, [&](std::size_t index) { return fnsqlfmt(values_.at(index), date_picture); });
}

std::string Sql::numbered_text() const {
    return with_values(text(), [](std::size_t index) { return fmt::format("${}", index + 1); });
}

Sql Sql::first_row() const {
    Sql limited = *this;
    if (!has_limit(text())) limited.completed_ = text() + " LIMIT 1";
    return limited;
}

Sql Sql::in_order_of(const Table& table) const {
    if (table.key.empty() || has_limit(text_)) return *this;

    const std::size_t start = start_of_order(upper(text_));
    const std::string stated = start == std::string::npos ? "" : text_.substr(start + order_by.size());
    std::vector<std::string_view> terms = split(stated.empty() ? table.keys.order : stated, ',');
    for (const Column* column : table.key) {
        const auto sorts_by_it = [&](std::string_view term) { return sorted_column(table, term) == column; };
        if (std::ranges::none_of(terms, sorts_by_it)) terms.emplace_back(column->name);
    }

    Sql ordered = *this;
    ordered.completed_ = text_.substr(0, start);
    std::string_view separator = order_by;
    for (const std::string_view term : terms) {
        const bool first = separator == order_by;
        ordered.completed_.append(std::exchange(separator, ", ")).append(term);
        // Both engines put a NULL where SQLite does, before every value, as the stored files and their numbering were
        // made: in the bands of a schedule the order decides what each band pays, and among the plans or rows of one
        // employee which is numbered and paid first. A key holds no NULL.
        const Column* column = sorted_column(table, term);
        if (!column || std::ranges::find(table.key, column) != table.key.end() ||
            (first && groups_an_index(table, *column))) {
            continue;
        }
        const std::string capitals = upper(term);
        if (capitals.find(" NULLS ") != std::string::npos) continue;
        ordered.completed_ += capitals.ends_with(" DESC") ? " NULLS LAST" : " NULLS FIRST";
    }
    return ordered;
}

std::optional<DaySort> Sql::day_sort(const Table& table) const {
    const std::string capitals = upper(text());
    const std::size_t start = start_of_order(capitals);
    if (start == std::string::npos) return std::nullopt;
    DaySort sort;
    for (const std::string_view term : split(std::string_view(capitals).substr(start + order_by.size()), ',')) {
        // A term of another table, or one that works a value out, sorts by nothing that a row of this one holds.
        const std::string_view name = term.substr(0, term.find(' '));
        const std::size_t dot = name.find('.');
        if (dot != std::string_view::npos && name.substr(0, dot) != upper(table.name)) return std::nullopt;
        const Column* column = sorted_column(table, term);
        if (!column) return std::nullopt;
        if (sort.date) {
            sort.after.push_back({column, term.find(" DESC") != std::string_view::npos});
        } else if (column->kind == Kind::date) {
            sort.date = column;
        } else {
            sort.before.push_back(column);
        }
    }
    if (!sort.date) return std::nullopt;
    return sort;
}

}  // namespace dezor

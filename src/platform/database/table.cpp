/*
 * Turns a row struct's members into columns that carry a byte offset, then checks, compares and
 * writes out fields through those offsets from an untyped row pointer. A column's kind decides
 * which type is read at its offset, so the two must agree. The table owns its columns; its key and
 * the look-ups hold pointers into that vector, so it must not grow once the constructor has
 * resolved them.
 */
#include "platform/database/table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "platform/values/failure.h"

namespace dezor {
namespace {

void append_number(std::string& text, auto number) {
    // Room for either kind of number: the shortest form of a double takes at most 24 characters
    // and a 64-bit integer 20, so the error code is not looked at.
    std::array<char, 32> digits{};
    text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr);
}

template <class Field>
bool all_default(const std::vector<std::size_t>& offsets, const void* row) {
    const char* bytes = static_cast<const char*>(row);
    return std::ranges::all_of(
        offsets, [&](std::size_t offset) { return holds_default(*reinterpret_cast<const Field*>(bytes + offset)); });
}

}  // namespace

void Column::check_storable_in(const void* row) const {
    bool storable = true;
    if (kind == Kind::real) storable = std::isfinite(in<double>(row));
    // A NaN fails this comparison too, so it is rejected along with the infinities and 1e20
    // itself.
    if (kind == Kind::decimal) storable = std::abs(in<double>(row)) < 1e20;
    if (kind == Kind::date) storable = in<Date>(row) <= Date::last();
    if (kind == Kind::date_time) storable = in<DateTime>(row).date <= Date::last();
    if (!storable) throw BadData(fmt::format("{} fuera de rango", name));
}

void Column::append_text(std::string& text, const void* row) const {
    switch (kind) {
        case Kind::text: text += is_default_in(row) ? blank : std::string_view(in<AnyText>(row)); break;
        case Kind::whole: append_number(text, in<Whole>(row)); break;
        case Kind::real:
        // Negative zero equals 0, so it counts as the default and is written as 0, not -0.
        case Kind::decimal: append_number(text, is_default_in(row) ? 0.0 : in<double>(row)); break;
        case Kind::date: text += iso(in<Date>(row)); break;
        case Kind::time: append_number(text, in<Time>(row).number()); break;
        case Kind::date_time: text += iso(in<DateTime>(row)); break;
    }
}

DefaultColumns::DefaultColumns(const Columns& columns) {
    for (const Column* column : columns) {
        switch (column->kind) {
            case Kind::text: texts_.push_back(column->offset); break;
            case Kind::whole: wholes_.push_back(column->offset); break;
            case Kind::real:
            case Kind::decimal: reals_.push_back(column->offset); break;
            case Kind::date: dates_.push_back(column->offset); break;
            // The date alone tells whether a date_time is default, so its offset joins those of
            // the plain dates.
            case Kind::date_time: dates_.push_back(column->offset + offsetof(DateTime, date)); break;
            case Kind::time: times_.push_back(column->offset); break;
        }
    }
}

bool DefaultColumns::all_in(const void* row) const {
    // A kind with no columns counts as all default, and the first other value ends the search.
    return all_default<AnyText>(texts_, row) && all_default<Whole>(wholes_, row) && all_default<double>(reals_, row) &&
           all_default<Date>(dates_, row) && all_default<Time>(times_, row);
}

Table::Table(std::string_view struct_name, std::initializer_list<Member> members, Keys table_keys)
    : name(upper(struct_name)), keys(std::move(table_keys)) {
    for (const Member& member : members) {
        if (!member.group) {
            columns.push_back({upper(member.name), member.kind, member.offset, member.size, member.blank});
            continue;
        }
        for (const Column& grouped_column : member.group->columns) {
            // A group's offsets count from its own start: a column at 8 in a group at 24 lands at
            // 32 in the row.
            columns.emplace_back(grouped_column).offset += member.offset;
        }
    }
    key = columns_named(keys.key);
    // The look-up gives pointers to const, so subtraction recovers the position of the writable
    // column.
    for (const Column* figure : columns_named(keys.never_negative))
        columns[figure - columns.data()].never_negative = true;
}

const Column* Table::column(std::string_view column_name) const {
    for (const Column& candidate : columns) {
        if (same_in_any_case(candidate.name, column_name)) return &candidate;
    }
    return nullptr;
}

Columns Table::columns_named(std::string_view names) const {
    Columns named;
    for (const std::string_view column_name : split(names, ',')) {
        named.push_back(column(column_name));
        if (!named.back()) throw std::logic_error(fmt::format("{} has no column {}", name, column_name));
    }
    return named;
}

Columns Table::columns_of(const void* row, const void* field, std::size_t field_size) const {
    const std::size_t start = reinterpret_cast<std::uintptr_t>(field) - reinterpret_cast<std::uintptr_t>(row);
    Columns covered;
    for (const Column& candidate : columns) {
        // The first test keeps the unsigned subtraction from wrapping. A 16-byte field at 24
        // covers columns at 24 and 32, but not one at 40.
        if (candidate.offset >= start && candidate.offset - start < field_size) covered.push_back(&candidate);
    }
    if (covered.empty()) throw std::logic_error(fmt::format("the field is not part of this {} row", name));
    return covered;
}

std::string names_of(const Columns& columns, std::string_view suffix, std::string_view separator) {
    std::string names;
    for (const Column* column : columns) {
        // With the suffix " = ?" and the default separator, A and B give "A = ?, B = ?".
        names.append(names.empty() ? "" : separator).append(column->name).append(suffix);
    }
    return names;
}

}  // namespace dezor

#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/values/date.h"
#include "platform/values/number.h"
#include "platform/values/text.h"

namespace dezor {

enum class Kind { text, whole, real, decimal, date, time, date_time };

/// What the database puts in a column of each kind when an insert leaves it out.
inline bool holds_default(const AnyText& text) {
    return text.blank();
}
inline bool holds_default(Whole number) {
    return number == 0;
}
inline bool holds_default(double number) {
    return number == 0;
}
inline bool holds_default(Date date) {
    return !date.is_set();
}
inline bool holds_default(Time time) {
    return time.number() == 0;
}

/// A one-letter code whose absence is stored as one blank, for readers to whom an empty text is NULL.
struct LetterOrBlank : Text<1> {
    using Text<1>::Text;
};

struct Column {
    std::string name;
    Kind kind = Kind::text;
    std::size_t offset = 0;
    std::size_t size = 0;  ///< the characters of a text, the places of a decimal
    std::string_view blank{""};
    bool never_negative = false;  ///< a figure below nothing can only be another program's fault

    template <class Field>
    const Field& in(const void* row) const {
        return *reinterpret_cast<const Field*>(static_cast<const char*>(row) + offset);
    }
    template <class Field>
    Field& in(void* row) const {
        return *reinterpret_cast<Field*>(static_cast<char*>(row) + offset);
    }

    /// Whether the row holds what the database would put there by default. Inline: an insert asks it of every
    /// column that it leaves out.
    bool is_default_in(const void* row) const {
        switch (kind) {
            case Kind::text: return holds_default(in<AnyText>(row));
            case Kind::whole: return holds_default(in<Whole>(row));
            case Kind::real:
            case Kind::decimal: return holds_default(in<double>(row));
            case Kind::date: return holds_default(in<Date>(row));
            case Kind::time: return holds_default(in<Time>(row));
            case Kind::date_time: return holds_default(in<DateTime>(row).date);
        }
        return false;
    }

    /// Whether some value of the column cannot be stored: a text, a whole number or a time always can.
    bool can_be_unstorable() const {
        return kind == Kind::real || kind == Kind::decimal || kind == Kind::date || kind == Kind::date_time;
    }

    /// Throws BadData for a number that is not finite or a date beyond the year 9999.
    void check_storable_in(const void* row) const;

    /// Appends the field as both engines read it from text; nothing for no date.
    void append_text(std::string& text, const void* row) const;
};

using Columns = std::vector<const Column*>;

/// Columns gathered by how their default is told, to see at a glance whether a row holds the default in all of them.
class DefaultColumns {
public:
    DefaultColumns() = default;
    explicit DefaultColumns(const Columns& columns);

    bool all_in(const void* row) const;

private:
    std::vector<std::size_t> texts_;
    std::vector<std::size_t> wholes_;
    std::vector<std::size_t> reals_;
    std::vector<std::size_t> dates_;
    std::vector<std::size_t> times_;
};

class Table;

/// Column names are separated by commas.
struct Keys {
    std::string_view key{};                   ///< the primary key
    bool numbered = false;                    ///< the key is one consecutive, which numbers itself when left 0
    std::string_view order{};                 ///< how rows come when no order is stated, before the key
    std::vector<std::string_view> indexes{};  ///< one for each other way in which rows are selected
    const Table* left_out = nullptr;          ///< further columns of the table, which the row type does without
    std::string_view never_negative{};        ///< figures that no sound row holds below nothing
    /// How full, in per cent, the engine fills the pages of a table whose rows runs store back in columns that are in
    /// no index, where it can leave room: the new row then goes on the page of the old one, with no index entry.
    int page_fill = 100;
};

/// The columns of a row type. A type that is only a group of columns, or the result of a query, has no keys.
class Table {
public:
    /// One member of the row's struct: a column, or a group of them.
    struct Member {
        const char* name;
        std::size_t offset;
        Kind kind;
        std::size_t size = 0;
        const char* blank = "";
        const Table* group = nullptr;
    };

    Table(std::string_view struct_name, std::initializer_list<Member> members, Keys table_keys);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    /// Null when there is no such column.
    const Column* column(std::string_view column_name) const;

    /// Throws std::logic_error for a name that is no column.
    Columns columns_named(std::string_view names) const;

    /// The columns of `row` that `field` covers: one, or all of a group.
    Columns columns_of(const void* row, const void* field, std::size_t field_size) const;

    std::string name;
    std::vector<Column> columns;
    Keys keys;
    Columns key;
};

/// "A, B, C", each name followed by `suffix`.
std::string names_of(const Columns& columns, std::string_view suffix = "", std::string_view separator = ", ");

namespace detail {

struct Storage {
    Kind kind;
    std::size_t size = 0;
    const char* blank = "";
};

// clang-format off
template <std::size_t N> constexpr Storage storage(const Text<N>*) { return {Kind::text, N}; }
template <int Places> constexpr Storage storage(const Decimal<Places>*) { return {Kind::decimal, Places}; }
constexpr Storage storage(const LetterOrBlank*) { return {Kind::text, 1, " "}; }
constexpr Storage storage(const Whole*) { return {Kind::whole}; }
constexpr Storage storage(const double*) { return {Kind::real}; }
constexpr Storage storage(const Date*) { return {Kind::date}; }
constexpr Storage storage(const Time*) { return {Kind::time}; }
constexpr Storage storage(const DateTime*) { return {Kind::date_time}; }
// clang-format on

template <class Field>
Table::Member member(const char* name, std::size_t offset) {
    if constexpr (requires { Field::table(); }) {
        return {.name = name, .offset = offset, .kind = Kind::text, .group = &Field::table()};
    } else {
        constexpr Storage stored = storage(static_cast<const Field*>(nullptr));
        return {name, offset, stored.kind, stored.size, stored.blank};
    }
}

}  // namespace detail
}  // namespace dezor

#define DEZOR_FIELD(name, Type) Type name{};
#define DEZOR_MEMBER(name, Type) ::dezor::detail::member<Type>(#name, offsetof(Row, name)),

/// Declares the struct `Name`, the table of that name in capitals and the mapping between them. `COLUMNS(X)` calls
/// `X(name, type)` for each column; the remaining arguments fill Keys.
#define DEZOR_TABLE(Name, COLUMNS, ...)                                                                    \
    struct Name {                                                                                          \
        COLUMNS(DEZOR_FIELD)                                                                               \
        bool operator==(const Name&) const = default;                                                      \
        static const ::dezor::Table& table() {                                                             \
            using Row = Name;                                                                              \
            static const ::dezor::Table table(#Name, {COLUMNS(DEZOR_MEMBER)}, ::dezor::Keys{__VA_ARGS__}); \
            return table;                                                                                  \
        }                                                                                                  \
    }

/// Declares columns that are no table: a group that tables share, or the result of a query.
#define DEZOR_COLUMNS(Name, COLUMNS) DEZOR_TABLE(Name, COLUMNS, )

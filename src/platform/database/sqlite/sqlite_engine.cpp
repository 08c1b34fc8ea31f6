#include "platform/database/sqlite/sqlite_engine.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <variant>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/files/file.h"
#include "platform/files/system_errors.h"

namespace dezor {
namespace {

struct Closer {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

/// Why the file could not be opened to be written, or created: SQLite, refused, tries again to read it alone and
/// keeps that try's reason, so a folder that the user may not write to would read as a missing file. `reported`
/// is what SQLite kept, and stands where the file and its folder would have allowed it.
int reason_not_opened(const std::string& file, bool create, int reported) {
    if (faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) == 0) return reported;
    if (errno != ENOENT || !create) return errno;
    const std::string folder = std::filesystem::path(file).parent_path();
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? reported : errno;
}

/// `system_code_found`, when given, is the system's reason in place of the one that SQLite kept.
DatabaseError last_error(sqlite3* connection, std::optional<int> system_code_found = std::nullopt) {
    const int code = sqlite3_extended_errcode(connection);
    std::string detail = sqlite3_errmsg(connection);
    // Where the file could not be opened, read or written, the system says why, in the clerk's words.
    const int primary = code & 0xff;
    const int system_code = system_code_found.value_or(sqlite3_system_errno(connection));
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL) && system_code != 0) {
        detail += " - " + system_error_text(system_code);
    }
    return {std::to_string(code), detail};
}

/// A text in a number column: blank is 0, as NULL is, and a text that is no number is NaN. Other programs can leave
/// any text there, and SQLite would read "abc" or "NaN" as 0.
double number_written_in(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0;
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc{} && end == text.end() ? number : std::numeric_limits<double>::quiet_NaN();
}

/// Binds one value to one place of a statement.
struct Binder {
    sqlite3_stmt* statement;
    int place;

    void operator()(Whole number) const { sqlite3_bind_int64(statement, place, number); }
    void operator()(double number) const { sqlite3_bind_double(statement, place, number); }
    void operator()(const std::string& text) const { bind(clipped(text), SQLITE_TRANSIENT); }
    void operator()(Date date) const { date.is_set() ? (*this)(iso(date)) : bind_null(); }
    void operator()(DateTime moment) const { moment.date.is_set() ? (*this)(iso(moment)) : bind_null(); }

    /// The row outlives the write, so its texts need no copy.
    void operator()(const Column& column, const void* row) const {
        switch (column.kind) {
            case Kind::text: {
                const auto& text = column.in<AnyText>(row);
                return bind(text.blank() ? column.blank : std::string_view(text), SQLITE_STATIC);
            }
            case Kind::whole: return (*this)(column.in<Whole>(row));
            case Kind::real:
            case Kind::decimal: return (*this)(column.in<double>(row));
            case Kind::date: return (*this)(column.in<Date>(row));
            case Kind::time: return (*this)(column.in<Time>(row).number());
            case Kind::date_time: return (*this)(column.in<DateTime>(row));
        }
    }

    void bind(std::string_view text, sqlite3_destructor_type keeping) const {
        sqlite3_bind_text(statement, place, text.data(), static_cast<int>(text.size()), keeping);
    }
    void bind_null() const { sqlite3_bind_null(statement, place); }
};

/// A value of a held-back row, as Binder would bind it: NULL, a number or a text. A text lies in the texts of its
/// rows, so that holding a row of many columns costs no allocation for each of them.
struct HeldValue {
    enum class Holds : std::uint8_t { null, whole, real, text };

    Holds holds = Holds::null;
    Whole whole = 0;
    double real = 0;
    std::size_t start = 0;  ///< of a text, where it begins among the texts
    std::size_t size = 0;
};

/// Whether two held values would be stored alike: the same bytes, or the same number.
bool same_value(const HeldValue& one, const std::string& one_texts, const HeldValue& other,
                const std::string& other_texts) {
    if (one.holds != other.holds) return false;
    switch (one.holds) {
        case HeldValue::Holds::text:
            return std::string_view(one_texts).substr(one.start, one.size) ==
                   std::string_view(other_texts).substr(other.start, other.size);
        case HeldValue::Holds::whole: return one.whole == other.whole;
        case HeldValue::Holds::real:  // the same bits are surely stored alike
            return std::bit_cast<std::uint64_t>(one.real) == std::bit_cast<std::uint64_t>(other.real);
        case HeldValue::Holds::null: return true;
    }
    return false;
}

/// The texts are complete, and outlive the statement's step.
void bind_held(sqlite3_stmt* statement, int place, const HeldValue& value, const std::string& texts) {
    switch (value.holds) {
        case HeldValue::Holds::text: {
            const char* text = texts.data() + value.start;
            sqlite3_bind_text(statement, place, text, static_cast<int>(value.size), SQLITE_STATIC);
            return;
        }
        case HeldValue::Holds::whole: sqlite3_bind_int64(statement, place, value.whole); return;
        case HeldValue::Holds::real: sqlite3_bind_double(statement, place, value.real); return;
        case HeldValue::Holds::null: sqlite3_bind_null(statement, place); return;
    }
}

/// "UPDATE T SET A = given.column1, B = given.column2 FROM (VALUES (?, ?, ?), ...) AS given WHERE T.K = given.column3":
/// each row of the list gives its values and then its key, as the statement for one row binds them. The table's column
/// stands first in the comparison, so that its own way of comparing texts holds, as in the statement for one row.
std::string statement_over_values(const WritePlan& plan, std::size_t rows) {
    const std::size_t width = plan.columns.size() + 1;
    std::string assignments;
    for (std::size_t at = 0; at < plan.columns.size(); ++at) {
        assignments += fmt::format("{}{} = given.column{}", at == 0 ? "" : ", ", plan.columns[at]->name, at + 1);
    }
    std::string row = "(?";
    for (std::size_t more = 1; more < width; ++more) row += ", ?";
    row += ')';
    std::string values = row;
    for (std::size_t more = 1; more < rows; ++more) (values += ", ") += row;
    const std::string& table = plan.table->name;
    return fmt::format("UPDATE {0} SET {1} FROM (VALUES {2}) AS given WHERE {0}.{3} = given.column{4}", table,
                       assignments, values, plan.table->key.front()->name, width);
}

class SqliteCursor final : public Cursor {
public:
    SqliteCursor(sqlite3* connection, Sql sql) : sql_(std::move(sql)) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(connection, sql_.text().c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
            fail(last_error(connection), sql_);
        }
        statement_.reset(prepared);
        int place = 0;
        for (const SqlValue& value : sql_.values()) std::visit(Binder{prepared, ++place}, value);
    }

    bool next() override {
        const int status = sqlite3_step(statement_.get());
        if (status != SQLITE_ROW && status != SQLITE_DONE) fail(last_error(sqlite3_db_handle(statement_.get())), sql_);
        return status == SQLITE_ROW;
    }

    int width() const override { return sqlite3_column_count(statement_.get()); }
    std::string_view name(int column) const override { return sqlite3_column_name(statement_.get(), column); }
    double real(int column) const override {
        return holds_text(column) ? number_written_in(text(column)) : sqlite3_column_double(statement_.get(), column);
    }
    Whole whole(int column) const override { return sqlite3_column_int64(statement_.get(), column); }
    bool is_number(int column) const override {
        return !holds_text(column) || std::isfinite(number_written_in(text(column)));
    }
    bool is_whole(int column) const override {
        if (sqlite3_column_type(statement_.get(), column) == SQLITE_INTEGER) return true;
        const double number = real(column);
        return std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 0x1p63;
    }

    std::string_view text(int column) const override {
        sqlite3_value* value = sqlite3_column_value(statement_.get(), column);
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return bytes ? std::string_view(bytes, sqlite3_value_bytes(value)) : "";
    }

private:
    bool holds_text(int column) const {
        const int type = sqlite3_column_type(statement_.get(), column);
        return type == SQLITE_TEXT || type == SQLITE_BLOB;
    }

    Sql sql_;
    Statement statement_;
};

class SqliteEngine final : public Engine {
public:
    SqliteEngine(std::string path, bool create_if_missing) : path_(std::move(path)) {
        // Counting allocations takes a process-wide lock for each one. Too late to turn off is only slower.
        [[maybe_unused]] static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

        // SQLite gives an empty name, ":memory:" and "file:..." meanings of their own; here a name is a path.
        const std::string file = path_.starts_with('/') ? path_ : "./" + path_;
        keep_for_the_engine(path_);
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create_if_missing ? SQLITE_OPEN_CREATE : 0);
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
        connection_.reset(opened);
        if (status != SQLITE_OK) {
            throw last_error(opened, reason_not_opened(file, create_if_missing, sqlite3_system_errno(opened)));
        }

        sqlite3_busy_timeout(opened, std::numeric_limits<int>::max());
        run_script("PRAGMA cache_size = -32768; PRAGMA synchronous = FULL; SELECT 1 FROM sqlite_master LIMIT 1");
        if (create_if_missing) run_script("PRAGMA page_size = 16384; PRAGMA journal_mode = WAL");
    }

    std::string name() const override { return path_; }

    std::string identity() override {
        std::error_code unknown;
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path_), unknown).string();
    }

    std::unique_ptr<Cursor> query(const Sql& sql, Size /*size*/) override {
        send_held_read_by(sql);
        return std::make_unique<SqliteCursor>(connection_.get(), sql);
    }

    Whole execute(const Sql& sql) override {
        send_held();
        SqliteCursor(connection_.get(), sql).next();
        return sqlite3_changes64(connection_.get());
    }

    void run_script(const std::string& script) override {
        send_held();
        if (sqlite3_exec(connection_.get(), script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw last_error(connection_.get());
        }
    }

    void write(const WritePlan& plan, const void* row, const Sender& sender) override {
        // Inside a transaction, inserts into each table wait to go as one statement of many rows: SQLite then keeps its
        // place at the end of the table and of each index, where a statement for each row searches them from the top.
        // Each table waits apart, since a run that writes a row to several tables for each employee would otherwise
        // send a statement for nearly every row.
        //
        // Updates that give the same values to rows found by a key of one column wait in the same way, and go as one
        // statement over the list of their keys: a run marks the source rows of each result so, and a statement for
        // each row cost a tenth of the marking. Updates that give each row values of its own, as a run writes back the
        // figures that it paid each source row by, go as one statement over a list of keys and values, each key once.
        const bool may_wait = sqlite3_get_autocommit(connection_.get()) == 0 &&
                              (plan.verb == WritePlan::Verb::insert || may_wait_as_update(plan));
        Held& held = held_for(*plan.table);
        if (held.plan && (!may_wait || held.plan != &plan || !joins_held(held, row))) send_held(held);
        if (!may_wait) {
            // A row of another table may go before the rows that wait: the order of tables changes no row. Should it
            // fail, a row that waits and fails too was written first, and is reported first.
            try {
                return write_now(plan, row, sender);
            } catch (const DatabaseError&) {
                send_held();
                throw;
            }
        }

        if (!held.plan) held.since = ++holdings_;
        held.plan = &plan;
        held.add_row(plan, row);
        held.senders.push_back(sender.kept ? HeldSender{.form = sender.form, .kept = *sender.kept}
                                           : HeldSender{.form = sender.form, .subject = sender.subject_text()});
        if (held.senders.size() == rows_a_statement) send_held(held);
    }

    void write_now(const WritePlan& plan, const void* row, const Sender& sender) {
        sqlite3_stmt* statement = prepared(plan, sender);
        int place = 0;
        for (const Column* column : plan.columns) Binder{statement, ++place}(*column, row);
        if (plan.verb != WritePlan::Verb::insert) {
            for (const Column* column : plan.table->key) Binder{statement, ++place}(*column, row);
        }
        sqlite3_step(statement);
        if (sqlite3_reset(statement) != SQLITE_OK) fail(last_error(connection_.get()), plan, sender);
    }

    /// One writer at a time is every lock at once.
    void begin(std::string_view /*lock*/) override {
        if (sqlite3_get_autocommit(connection_.get()) == 0) throw TransactionUnderWay();
        run_script("BEGIN IMMEDIATE");
    }

    void also_lock(std::string_view /*lock*/) override {}
    void also_share(std::string_view /*lock*/) override {}
    Committed commit() override {
        run_script("COMMIT");
        return Committed::answered;
    }
    void rollback() noexcept override {
        for (Held& held : held_) held.clear();
        sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    bool has_table(std::string_view table_name) override {
        send_held();
        const Sql sql("SELECT 1 FROM sqlite_master WHERE type = 'table' AND upper(name) = ?", table_name);
        return SqliteCursor(connection_.get(), sql).next();
    }

    std::vector<std::string> columns_of(std::string_view table_name) override {
        send_held();
        SqliteCursor cursor(connection_.get(), Sql("SELECT upper(name) FROM pragma_table_info(?)", table_name));
        std::vector<std::string> names;
        while (cursor.next()) names.emplace_back(cursor.text(0));
        return names;
    }

    std::string column_type(const Column& column) const override {
        switch (column.kind) {
            case Kind::text: return "TEXT COLLATE RTRIM";
            case Kind::whole:
            case Kind::time: return "BIGINT";
            case Kind::real:
            case Kind::decimal: return "REAL";
            case Kind::date:
            case Kind::date_time: return "TEXT";
        }
        return {};
    }

    bool holds_any_text() const override { return true; }
    bool joins_padded_keys() const override { return false; }
    std::string_view numbered_key_type() const override { return "INTEGER"; }
    // SQLite fills every page, and writes a changed row where it was.
    std::string storage_clause(const Table& /*table*/) const override { return ""; }
    bool fill_pages_as_declared(const Table& /*table*/) override { return false; }
    void resume_numbering(const Table& /*table*/) override {}

private:
    /// Enough rows for the statement's own cost to vanish, few enough for their values to stay well within SQLite's
    /// limit of bound values.
    static constexpr std::size_t rows_a_statement = 64;

    /// Who sent a row that waits: the subject as a text, or as its sender kept it.
    struct HeldSender {
        FailureForm form;
        std::string subject{};
        KeptSubject kept{};

        Sender sender() const { return {.form = form, .subject = subject, .kept = kept ? &kept : nullptr}; }
    };

    /// The inserts into one table that wait, all of one plan, each with who sent it.
    struct Held {
        const Table* table = nullptr;
        const WritePlan* plan = nullptr;  ///< null while none waits
        std::size_t since = 0;            ///< orders the tables by their first row that waits
        bool own_values = false;          ///< of updates: each row gives values of its own, rather than all the same
        std::vector<HeldValue> values{};  ///< the plan's columns, row after row
        std::string texts{};              ///< those of the values, one after another
        std::vector<HeldSender> senders{};

        /// The values that the plan binds: its columns, and then an update's key. Updates that wait and give the same
        /// values hold them once, before the key of each row, in the order that their statement binds them; those
        /// that give their own hold each row's values before its key.
        void add_row(const WritePlan& plan, const void* row) {
            if (plan.verb == WritePlan::Verb::insert) return add_columns(plan.columns, row);
            if (senders.empty() || own_values) add_columns(plan.columns, row);
            add_columns(std::span(plan.table->key).first(1), row);
        }

        void add_columns(std::span<const Column* const> columns, const void* row) {
            for (const Column* column : columns) add(*column, row);
        }

        void add(const Column& column, const void* row) {
            switch (column.kind) {
                case Kind::text: {
                    const auto& text = column.in<AnyText>(row);
                    return add_text(text.blank() ? column.blank : std::string_view(text));
                }
                case Kind::whole: return add_number(column.in<Whole>(row));
                case Kind::real:
                case Kind::decimal:
                    return values.push_back({.holds = HeldValue::Holds::real, .real = column.in<double>(row)});
                case Kind::date: {
                    const Date date = column.in<Date>(row);
                    return date.is_set() ? add_text(iso(date)) : values.push_back({});
                }
                case Kind::time: return add_number(column.in<Time>(row).number());
                case Kind::date_time: {
                    const DateTime moment = column.in<DateTime>(row);
                    return moment.date.is_set() ? add_text(iso(moment)) : values.push_back({});
                }
            }
        }

        void clear() {
            plan = nullptr;
            own_values = false;
            values.clear();
            texts.clear();
            senders.clear();
        }

    private:
        void add_number(Whole number) { values.push_back({.holds = HeldValue::Holds::whole, .whole = number}); }
        void add_text(std::string_view text) {
            values.push_back({.holds = HeldValue::Holds::text, .start = texts.size(), .size = text.size()});
            texts += text;
        }
    };

    /// An update that finds its row by a key of one column, and leaves that key as it is.
    static bool may_wait_as_update(const WritePlan& plan) {
        if (plan.verb != WritePlan::Verb::update || plan.table->key.size() != 1) return false;
        return std::ranges::find(plan.columns, plan.table->key.front()) == plan.columns.end();
    }

    /// Whether the row may go with the rows that wait: any insert, an update that gives the same values as they, and
    /// one that gives values of its own to a row that none of them names, where each gives its own or one waits. A row
    /// named twice waits for the first to go, since a statement over a list of keys and values would give it either.
    bool joins_held(Held& held, const void* row) {
        if (held.plan->verb != WritePlan::Verb::update) return true;
        set_values_.clear();
        set_values_.add_row(*held.plan, row);
        const std::size_t given = held.plan->columns.size();
        if (!held.own_values) {
            const auto same_at = [&](std::size_t at) {
                return same_value(set_values_.values[at], set_values_.texts, held.values[at], held.texts);
            };
            bool same = true;
            for (std::size_t at = 0; same && at < given; ++at) same = same_at(at);
            if (same) return true;
            if (held.senders.size() != 1) return false;
            // One row waits, held as a row of its own values would be.
            held.own_values = true;
        }
        const HeldValue& key = set_values_.values[given];
        for (std::size_t at = given; at < held.values.size(); at += given + 1) {
            if (same_value(key, set_values_.texts, held.values[at], held.texts)) return false;
        }
        return true;
    }

    Held& held_for(const Table& table) {
        const auto found = std::ranges::find(held_, &table, &Held::table);
        return found != held_.end() ? *found : held_.emplace_back(Held{.table = &table});
    }

    /// Sends the rows of every table, the table that has waited longest first, so that of two rows that would fail
    /// the earlier is reported.
    void send_held() {
        for (;;) {
            Held* oldest = nullptr;
            for (Held& held : held_) {
                if (held.plan && (!oldest || held.since < oldest->since)) oldest = &held;
            }
            if (!oldest) return;
            send_held(*oldest);
        }
    }

    /// Sends first the rows of the tables that the statement reads.
    void send_held_read_by(const Sql& sql) {
        if (std::ranges::none_of(held_, [](const Held& held) { return held.plan != nullptr; })) return;
        const std::string statement = upper(sql.text());
        for (Held& held : held_) {
            if (held.plan && statement.find(held.table->name) != std::string::npos) send_held(held);
        }
    }

    /// Sends the rows that wait for one table. Should the statement fail, SQLite undoes it alone, and the rows are
    /// sent one by one instead, so that the one that fails is reported as it would have been at once, after the rows
    /// before it.
    void send_held(Held& held) {
        if (held.senders.empty()) return held.clear();
        // Whatever fails, no row is sent twice.
        Held sending;
        std::swap(sending.values, held.values);
        std::swap(sending.texts, held.texts);
        std::swap(sending.senders, held.senders);
        sending.plan = std::exchange(held.plan, nullptr);
        const bool own_values = std::exchange(held.own_values, false);
        const WritePlan& plan = *sending.plan;
        const std::size_t rows = sending.senders.size();
        const bool update = plan.verb == WritePlan::Verb::update;
        const bool same_values = update && !own_values;
        const std::size_t given = plan.columns.size();
        const std::size_t width = update ? given + 1 : given;
        sqlite3_stmt* statement = rows == 1 ? nullptr : prepared_for_rows(plan, rows, own_values);
        bool sent = false;
        if (statement) {
            for (std::size_t at = 0; at < sending.values.size(); ++at) {
                bind_held(statement, static_cast<int>(at + 1), sending.values[at], sending.texts);
            }
            sent = sqlite3_step(statement) == SQLITE_DONE;
            sqlite3_reset(statement);
            // A full disk or a failed write undoes the whole transaction: no row may then go on its own.
            if (!sent && sqlite3_get_autocommit(connection_.get()) != 0) {
                fail(last_error(connection_.get()), plan, sending.senders.front().sender());
            }
        }
        for (std::size_t row = 0; !sent && row < rows; ++row) {
            const Sender sender = sending.senders[row].sender();
            sqlite3_stmt* single = prepared(plan, sender);
            for (std::size_t column = 0; column < width; ++column) {
                const std::size_t at = !same_values ? row * width + column : column < given ? column : given + row;
                bind_held(single, static_cast<int>(column + 1), sending.values[at], sending.texts);
            }
            sqlite3_step(single);
            if (sqlite3_reset(single) != SQLITE_OK) fail(last_error(connection_.get()), plan, sender);
        }
        sending.clear();
        // Keeps the room that the next rows need.
        std::swap(sending.values, held.values);
        std::swap(sending.texts, held.texts);
        std::swap(sending.senders, held.senders);
    }

    /// Null where SQLite cannot prepare it: the rows then go one by one, and a fault in the plan shows there.
    sqlite3_stmt* prepared_for_rows(const WritePlan& plan, std::size_t rows, bool own_values) {
        Statement& statement = writes_of_rows_[{&plan, rows, own_values}];
        if (!statement) {
            const std::string single = plan.statement();
            std::string text = single;
            if (plan.verb == WritePlan::Verb::insert) {
                const std::string_view values = std::string_view(single).substr(single.rfind(" ("));
                for (std::size_t more = 1; more < rows; ++more) (text += ',') += values;
            } else if (own_values) {
                text = statement_over_values(plan, rows);
            } else {
                // "... WHERE KEY = ?" finds its rows by a list instead.
                text.resize(text.size() - std::string_view(" = ?").size());
                text += " IN (?";
                for (std::size_t more = 1; more < rows; ++more) text += ", ?";
                text += ')';
            }
            sqlite3_stmt* fresh = nullptr;
            if (sqlite3_prepare_v2(connection_.get(), text.c_str(), -1, &fresh, nullptr) != SQLITE_OK) return nullptr;
            statement.reset(fresh);
        }
        return statement.get();
    }

    sqlite3_stmt* prepared(const WritePlan& plan, const Sender& sender) {
        Statement& statement = writes_[&plan];
        if (!statement) {
            sqlite3_stmt* fresh = nullptr;
            if (sqlite3_prepare_v2(connection_.get(), plan.statement().c_str(), -1, &fresh, nullptr) != SQLITE_OK) {
                fail(last_error(connection_.get()), plan, sender);
            }
            statement.reset(fresh);
        }
        return statement.get();
    }

    std::string path_;
    std::unique_ptr<sqlite3, Closer> connection_;
    std::unordered_map<const WritePlan*, Statement> writes_;
    std::map<std::tuple<const WritePlan*, std::size_t, bool>, Statement> writes_of_rows_;
    std::vector<Held> held_;  ///< one for each table that has been written in, a few
    Held set_values_;         ///< those of an update, to be told apart from those of the updates that wait
    std::size_t holdings_ = 0;
};

}  // namespace

std::unique_ptr<Engine> open_sqlite(const std::string& path, bool create_if_missing) {
    try {
        return std::make_unique<SqliteEngine>(path, create_if_missing);
    } catch (const DatabaseError& error) {
        throw Failure(fmt::format("{}: {}", path, error.what()));
    }
}

}  // namespace dezor

#include "platform/database/postgresql/postgresql_engine.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <set>
#include <thread>

#include "platform/database/postgresql/pending_writes.h"

namespace dezor {
namespace postgresql {
namespace {

/// Each part of a selection read through a cursor waits for every write sent before it, after which the server idles
/// until the run has gathered its next write: so narrow rows come in larger parts, of as many rows as make about
/// 600,000 fields, from 4,000 to 16,000. The first part tells how wide the rows are.
constexpr int first_rows_per_fetch = 4000;
constexpr int most_rows_per_fetch = 16'000;
constexpr int fields_per_fetch = 600'000;

int rows_per_fetch(int width) {
    return std::clamp(fields_per_fetch / std::max(width, 1), first_rows_per_fetch, most_rows_per_fetch);
}

struct AsParameter {
    using Parameter = std::optional<std::string>;

    Parameter operator()(const std::string& text) const { return std::string(clipped(text)); }
    Parameter operator()(Whole number) const { return fmt::format("{}", number); }
    Parameter operator()(double number) const { return fmt::format("{}", number); }
    Parameter operator()(Date date) const { return date.is_set() ? Parameter(iso(date)) : std::nullopt; }
    Parameter operator()(DateTime at) const { return at.date.is_set() ? Parameter(iso(at)) : std::nullopt; }
};

/// Runs `statement` on behalf of `sql`, in whose words it fails. An earlier write fails in its own.
Result run_for(Connection& connection, const Sql& sql, const std::string& statement, const Parameters& parameters,
               Connection::Finding finding = Connection::Finding::as_planned) {
    connection.settle();
    try {
        return connection.run(statement, parameters, finding);
    } catch (const DatabaseError& error) {
        fail(error, sql);
    }
}

Result run(Connection& connection, const Sql& sql, const std::string& prefix = "") {
    Parameters parameters;
    for (const SqlValue& value : sql.values()) parameters.push_back(std::visit(AsParameter{}, value));
    const auto finding =
        sql.is_through_indexes() ? Connection::Finding::through_indexes : Connection::Finding::as_planned;
    return run_for(connection, sql, prefix + sql.numbered_text(), parameters, finding);
}

/// The rows of one answer from the server.
class ResultCursor : public Cursor {
public:
    explicit ResultCursor(Result result) : result_(std::move(result)) {}

    bool next() override { return ++row_ < PQntuples(result_.get()); }
    int width() const override { return PQnfields(result_.get()); }
    std::string_view name(int column) const override { return PQfname(result_.get(), column); }
    double real(int column) const override { return number<double>(column); }
    Whole whole(int column) const override { return number<Whole>(column); }

    std::string_view text(int column) const override {
        return {PQgetvalue(result_.get(), row_, column),
                static_cast<std::size_t>(PQgetlength(result_.get(), row_, column))};
    }

protected:
    Result result_;
    int row_ = -1;

private:
    template <class Number>
    Number number(int column) const {
        const std::string_view digits = text(column);
        Number value = 0;
        std::from_chars(digits.begin(), digits.end(), value);
        return value;
    }
};

/// A selection of any size, fetched in parts through a cursor on the server that ends with the transaction. Each part
/// after a whole one is asked for as soon as that one comes, and the server reads it while the run goes through the
/// rows before it: the cursor reads as of its opening, so a part read early holds the same rows.
class FetchingCursor final : public ResultCursor {
public:
    FetchingCursor(Connection& connection, Sql sql, Whole number)
        : ResultCursor(nullptr), connection_(connection), sql_(std::move(sql)), name_(fmt::format("rows_{}", number)) {
        run(connection_, sql_, fmt::format("DECLARE {} NO SCROLL CURSOR FOR ", name_));
    }
    FetchingCursor(const FetchingCursor&) = delete;
    FetchingCursor& operator=(const FetchingCursor&) = delete;

    ~FetchingCursor() override { connection_.forget_ahead(this); }

    bool next() override {
        if (result_ && ResultCursor::next()) return true;
        if (result_ && row_ < rows_asked_) return false;
        if (result_) rows_asked_ = rows_per_fetch(width());
        if (!ahead_) connection_.collect_ahead();
        result_ = ahead_ ? std::move(ahead_) : run_for(connection_, sql_, fetch(rows_asked_), {});
        row_ = -1;
        if (PQntuples(result_.get()) == rows_asked_) ask_ahead();
        return ResultCursor::next();
    }

private:
    std::string fetch(int rows) const { return fmt::format("FETCH {} FROM {}", rows, name_); }

    void ask_ahead() {
        connection_.ask_ahead(
            fetch(rows_per_fetch(width())), this, [this](Result part) { ahead_ = std::move(part); },
            [sql = sql_](DatabaseError error, std::size_t) { fail(std::move(error), sql); });
    }

    Connection& connection_;
    Sql sql_;
    std::string name_;
    int rows_asked_ = first_rows_per_fetch;
    Result ahead_;
};

class PostgresqlEngine final : public Engine {
public:
    explicit PostgresqlEngine(const std::string& address) : connection_(address) {}

    std::string name() const override { return connection_.name(); }

    std::string identity() override {
        if (identity_.empty()) {
            // A server started from a copy of another's files, as a trial installation is, bears its identifier and
            // its databases' names: the address and port that it answers at tell it apart, whatever name leads there.
            const Sql server(
                "SELECT system_identifier || '/' || COALESCE(HOST(inet_server_addr()), '') || '/' || "
                "current_setting('port') || '/' || current_database() FROM pg_control_system()");
            const auto cursor = query(server, Size::few_rows);
            if (cursor->next()) identity_ = cursor->text(0);
        }
        return identity_;
    }

    std::unique_ptr<Cursor> query(const Sql& sql, Size size) override {
        send_writes_read_by(upper(sql.text()));
        if (size == Size::any && in_transaction_) return std::make_unique<FetchingCursor>(connection_, sql, ++cursors_);
        return std::make_unique<ResultCursor>(run(connection_, sql));
    }

    Whole execute(const Sql& sql) override {
        send_writes();
        return truncated(to_number(PQcmdTuples(run(connection_, sql).get())));
    }

    void run_script(const std::string& script) override {
        send_writes();
        connection_.run_script(script);
    }

    void write(const WritePlan& plan, const void* row, const Sender& sender) override {
        const Table& table = *plan.table;
        const bool inserts_numbered = plan.verb == WritePlan::Verb::insert && table.keys.numbered;
        const bool numbered_by_hand = inserts_numbered && !table.key.front()->is_default_in(row);
        if (inserts_numbered && !numbered_by_hand) catch_up_numbering(plan, sender);

        pending_.try_emplace(table.name, connection_).first->second.add(plan, row, sender);
        if (numbered_by_hand) numbering_behind_.insert(&table);
        if (!in_transaction_) send_writes();
    }

    void begin(std::string_view lock) override {
        if (in_transaction_) throw TransactionUnderWay();
        connection_.run("BEGIN ISOLATION LEVEL READ COMMITTED");
        numbering_checked_.clear();
        in_transaction_ = true;
        if (!lock.empty()) also_lock(lock);
    }

    void also_lock(std::string_view lock) override {
        run(connection_, Sql("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))", lock));
    }

    void also_share(std::string_view lock) override {
        run(connection_, Sql("SELECT pg_advisory_xact_lock_shared(hashtextextended(?, 0))", lock));
    }

    Committed commit() override {
        send_writes();
        // Should the answer to the COMMIT be lost, the transaction's number tells afterwards what became of it.
        const std::string number = first_value(connection_.run("SELECT txid_current_if_assigned()"));
        Result answer;
        try {
            answer = connection_.run("COMMIT");
        } catch (const DatabaseError&) {
            if (!connection_.is_lost()) throw;
            return look_up_lost_commit(number);
        }
        // After a failure that someone swallowed, the server answers a COMMIT by quietly rolling back.
        if (std::string_view(PQcmdStatus(answer.get())) != "COMMIT") {
            throw DatabaseError("25P02", "la transaccion habia fallado y el servidor la deshizo");
        }
        in_transaction_ = false;
        return Committed::answered;
    }

    void rollback() noexcept override {
        pending_.clear();
        numbering_behind_.clear();
        in_transaction_ = false;
        connection_.abandon();
    }

    bool has_table(std::string_view table_name) override {
        return query(Sql("SELECT 1 WHERE to_regclass(?) IS NOT NULL", table_name), Size::few_rows)->next();
    }

    std::vector<std::string> columns_of(std::string_view table_name) override {
        const std::unique_ptr<Cursor> cursor =
            query(Sql("SELECT upper(attname) FROM pg_attribute WHERE attrelid = to_regclass(?) AND attnum > 0 "
                      "AND NOT attisdropped",
                      table_name),
                  Size::few_rows);
        std::vector<std::string> names;
        while (cursor->next()) names.emplace_back(cursor->text(0));
        return names;
    }

    std::string column_type(const Column& column) const override {
        return type_of(column) + (column.kind == Kind::text ? " COLLATE \"C\"" : "");
    }

    bool holds_any_text() const override { return false; }
    bool joins_padded_keys() const override { return true; }
    std::string_view numbered_key_type() const override { return "bigint GENERATED BY DEFAULT AS IDENTITY"; }

    std::string storage_clause(const Table& table) const override {
        return table.keys.page_fill < 100 ? fmt::format(" WITH (fillfactor = {})", table.keys.page_fill) : "";
    }

    bool fill_pages_as_declared(const Table& table) override {
        if (table.keys.page_fill >= 100) return false;
        const std::string setting = fmt::format("fillfactor={}", table.keys.page_fill);
        const Sql differs(
            "SELECT 1 FROM pg_class WHERE oid = to_regclass(?) AND NOT ? = ANY(COALESCE(reloptions, '{}'))", table.name,
            setting);
        if (!query(differs, Size::few_rows)->next()) return false;
        run_script(fmt::format("ALTER TABLE {} SET (fillfactor = {})", table.name, table.keys.page_fill));
        return true;
    }

    void resume_numbering(const Table& table) override {
        send_writes_read_by(table.name);
        connection_.run(
            fmt::format("SELECT setval(counter, highest) FROM (SELECT MAX({1}) AS highest, "
                        "pg_get_serial_sequence('{0}', lower('{1}'))::regclass AS counter FROM {0}) AS stored "
                        "WHERE CASE WHEN has_sequence_privilege(counter, 'UPDATE') "
                        "THEN highest > COALESCE(pg_sequence_last_value(counter), 0) END",
                        table.name, table.key.front()->name));
        numbering_behind_.erase(&table);
        numbering_checked_.insert(&table);
    }

private:
    std::string identity_;

    static std::string first_value(const Result& result) {
        return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    }

    /// Asks a new session whether the transaction numbered `number` committed. The server may still be finishing
    /// the lost session's COMMIT, so it is given a few seconds.
    Committed look_up_lost_commit(const std::string& number) {
        if (number.empty()) return Committed::found_after_a_lost_answer;  // It had written nothing.
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        do {
            std::string state;
            try {
                connection_.reopen();
                state = first_value(connection_.run("SELECT txid_status(CAST($1 AS bigint))", {number}));
            } catch (const DatabaseError&) {
                // The server is not back yet, or cannot say.
            }
            if (state == "committed") {
                in_transaction_ = false;
                return Committed::found_after_a_lost_answer;
            }
            if (state == "aborted") {
                throw DatabaseError("08006", "Se perdio la conexion durante el COMMIT y el servidor lo deshizo");
            }
            std::this_thread::sleep_for(200ms);
        } while (std::chrono::steady_clock::now() < deadline);
        throw CommitInDoubt();
    }

    void send_writes_read_by(std::string_view statement) {
        for (auto& [table_name, writes] : pending_) {
            if (statement.find(table_name) != std::string_view::npos) writes.send();
        }
    }

    void send_writes() {
        for (auto& [table_name, writes] : pending_) writes.send();
        while (!numbering_behind_.empty()) resume_numbering(**numbering_behind_.begin());
        connection_.settle();
    }

    /// Other programs may have stored rows under numbers of their own, so each transaction looks once.
    void catch_up_numbering(const WritePlan& plan, const Sender& sender) {
        const Table& table = *plan.table;
        if (in_transaction_ && numbering_checked_.contains(&table) && !numbering_behind_.contains(&table)) return;
        send_writes_read_by(table.name);
        connection_.settle();
        try {
            resume_numbering(table);
        } catch (const DatabaseError& error) {
            fail(error, plan, sender);
        }
    }

    Connection connection_;
    std::map<std::string, PendingWrites> pending_;
    std::set<const Table*> numbering_behind_;
    std::set<const Table*> numbering_checked_;
    bool in_transaction_ = false;
    Whole cursors_ = 0;
};

}  // namespace
}  // namespace postgresql

std::unique_ptr<Engine> open_postgresql(const std::string& address) {
    return std::make_unique<postgresql::PostgresqlEngine>(address);
}

}  // namespace dezor

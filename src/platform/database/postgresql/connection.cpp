#include "platform/database/postgresql/connection.h"

#include <array>
#include <cerrno>
#include <utility>

#include <poll.h>
#include <sys/socket.h>

#include "platform/database/address.h"

namespace dezor::postgresql {
namespace {

/// A workstation that vanishes (switched off, its network cut) sends the server no word: the server finds it gone by
/// probing it, within about two minutes, and frees the locks its run held, where the system's default of two hours kept
/// every other workstation waiting on them.
constexpr const char* session_settings =
    "SET client_encoding = 'UTF8'; SET DateStyle = 'ISO'; SET extra_float_digits = 3; SET jit = off;"
    "SET cursor_tuple_fraction = 1; SET work_mem = '64MB'; SET client_min_messages = error;"
    "SET tcp_keepalives_idle = 60; SET tcp_keepalives_interval = 10; SET tcp_keepalives_count = 6";

std::string first_line(std::string_view message) {
    return std::string(message.substr(0, message.find('\n')));
}

/// An "@" or "/" left unescaped in a password would make libpq quote a piece of it as the host or the port.
bool is_well_formed(const std::string& address) {
    const std::size_t credentials_end = address.rfind('@');
    const std::size_t first_break = address.find_first_of("@/", address.find("//") + 2);
    if (credentials_end != std::string::npos && first_break != credentials_end) return false;

    PQconninfoOption* options = PQconninfoParse(address.c_str(), nullptr);
    const bool parsed = options != nullptr;
    PQconninfoFree(options);
    return parsed;
}

bool failed(const PGresult* result) {
    return !result || PQresultStatus(result) == PGRES_FATAL_ERROR || PQresultStatus(result) == PGRES_BAD_RESPONSE;
}

/// The server places the failure of a COPY as "COPY nvn, line 12".
std::size_t failed_row(const PGresult* result) {
    const char* field = result ? PQresultErrorField(result, PG_DIAG_CONTEXT) : nullptr;
    const std::string_view context = field ? field : "";
    const std::size_t at = context.find_first_of("123456789", context.find(", ", context.find("COPY ")));
    return at == std::string_view::npos ? 0 : std::strtoul(field + at, nullptr, 10) - 1;
}

/// A server that closed an idle session left its last words and then the end of the stream, one for each read.
bool is_alive(PGconn* server) {
    PQconsumeInput(server);
    PQconsumeInput(server);
    return PQstatus(server) == CONNECTION_OK;
}

std::vector<const char*> pointers_to(const Parameters& parameters) {
    std::vector<const char*> pointers;
    for (const auto& parameter : parameters) pointers.push_back(parameter ? parameter->c_str() : nullptr);
    return pointers;
}

/// A session opened on `address` that waits for the server no longer than `asking` seconds.
PGconn* opened(const std::string& address) {
    const std::string timeout = std::to_string(patience().asking.count());
    const std::array<const char*, 3> keywords{"connect_timeout", "dbname", nullptr};
    const std::array<const char*, 3> values{timeout.c_str(), address.c_str(), nullptr};
    return PQconnectdbParams(keywords.data(), values.data(), 1);
}

/// Whether the server sent something within `wait`.
bool has_spoken(PGconn* server, std::chrono::milliseconds wait) {
    pollfd socket{PQsocket(server), POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        const int ready = poll(&socket, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready >= 0 || errno != EINTR) return ready != 0;
    }
}

/// Adds `statement` to a script that runs in one round trip.
void then(std::string& script, std::string_view statement) {
    if (!script.empty()) script += "; ";
    script += statement;
}

}  // namespace

Patience& patience() {
    static Patience process;
    return process;
}

Connection::Connection(const std::string& address) : address_(address) {
    if (!is_well_formed(address)) throw Failure("the postgresql:// address is malformed");

    connection_.reset(opened(address));
    if (PQstatus(connection_.get()) != CONNECTION_OK) {
        throw Failure(hiding_password(first_line(PQerrorMessage(connection_.get())), address));
    }
    PQsetNoticeProcessor(
        connection_.get(), [](void*, const char*) {}, nullptr);
    run_script(session_settings);
}

std::string Connection::name() const {
    PGconn* server = connection_.get();
    return fmt::format("postgresql://{}:{}/{}", PQhost(server), PQport(server), PQdb(server));
}

Result Connection::run(const std::string& statement, const Parameters& parameters, Finding finding) {
    make_ready();
    if (finding == Finding::through_indexes && PQtransactionStatus(connection_.get()) == PQTRANS_INTRANS) {
        run_script("SET LOCAL enable_seqscan = off");
        reads_ruled_out_ = true;
    }
    const std::vector<const char*> values = pointers_to(parameters);
    if (PQsendQueryParams(connection_.get(), statement.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                          nullptr, nullptr, 0) != 1) {
        throw error_of(nullptr);
    }
    return checked(answer());
}

void Connection::run_script(const std::string& script) {
    make_ready();
    if (PQsendQuery(connection_.get(), script.c_str()) != 1) throw error_of(nullptr);
    checked(answer());
}

void Connection::start(const std::string& statement, const Parameters& parameters, OnFailure on_failure,
                       Finding finding, Undoing undoing) {
    make_ready();
    // Set before the savepoint, the planning outlives a return to it.
    std::string before;
    if (finding == Finding::through_indexes) then(before, "SET LOCAL enable_seqscan = off");
    const bool undoable = undoing == Undoing::write_alone && PQtransactionStatus(connection_.get()) == PQTRANS_INTRANS;
    if (undoable) then(before, "SAVEPOINT write");
    if (!before.empty()) run_script(before);
    reads_ruled_out_ = finding == Finding::through_indexes;
    write_undoable_ = undoable;
    const std::vector<const char*> values = pointers_to(parameters);
    if (PQsendQueryParams(connection_.get(), statement.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                          nullptr, nullptr, 0) != 1) {
        on_failure(error_of(nullptr), 0);
    }
    running_ = std::move(on_failure);
}

void Connection::start_copy(const std::string& statement, std::string_view rows, OnFailure on_failure) {
    make_ready();
    PGconn* server = connection_.get();
    if (PQsendQuery(server, statement.c_str()) != 1) on_failure(error_of(nullptr), 0);
    const Result opened(answer());
    if (failed(opened.get())) on_failure(error_of(opened.get()), 0);

    running_ = std::move(on_failure);
    const bool sent = PQputCopyData(server, rows.data(), static_cast<int>(rows.size())) == 1;
    if (PQputCopyEnd(server, sent ? nullptr : "rows not sent") != 1) std::exchange(running_, {})(error_of(nullptr), 0);
}

void Connection::settle() {
    if (!running_) return;
    const OnFailure on_failure = std::exchange(running_, {});
    const Result result(answer());
    if (failed(result.get())) on_failure(error_of(result.get()), failed_row(result.get()));
}

void Connection::ask_ahead(const std::string& statement, const void* asker, std::function<void(Result)> deliver,
                           OnFailure on_failure) {
    make_ready();
    if (PQsendQueryParams(connection_.get(), statement.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
        on_failure(error_of(nullptr), 0);
    }
    asker_ = asker;
    deliver_ = std::move(deliver);
    ahead_failure_ = std::move(on_failure);
}

void Connection::collect_ahead() {
    if (!asker_) return;
    asker_ = nullptr;
    const auto deliver = std::exchange(deliver_, {});
    const OnFailure on_failure = std::exchange(ahead_failure_, {});
    Result answered;
    try {
        answered.reset(answer());
    } catch (DatabaseError& error) {
        on_failure(std::move(error), 0);
    }
    if (failed(answered.get())) on_failure(error_of(answered.get()), 0);
    if (deliver) deliver(std::move(answered));
}

void Connection::forget_ahead(const void* asker) {
    if (asker_ != asker) return;
    // Its failure still fails the transaction, in the read's own words, which it would have met reading on.
    deliver_ = nullptr;
}

bool Connection::undo_failed_write() {
    if (!std::exchange(write_undoable_, false) || is_lost()) return false;
    drain();
    if (PQtransactionStatus(connection_.get()) != PQTRANS_INERROR) return false;
    if (PQsendQuery(connection_.get(), "ROLLBACK TO SAVEPOINT write; RELEASE SAVEPOINT write") != 1) return false;
    const Result undone(answer());
    return !failed(undone.get());
}

void Connection::abandon() noexcept {
    running_ = nullptr;
    asker_ = nullptr;
    reads_ruled_out_ = false;  // undone with the transaction
    write_undoable_ = false;
    try {
        drain();
        if (PQsendQuery(connection_.get(), "ROLLBACK") == 1) {
            const Result undone(answer());
        }
    } catch (const DatabaseError&) {
        // Lost with the server: it undoes the transaction itself.
    }
    may_reconnect_ = true;
}

PGresult* Connection::next_result() {
    PGconn* server = connection_.get();
    const auto since = std::chrono::steady_clock::now();
    while (PQisBusy(server) != 0) {
        if (!has_spoken(server, patience().silence) && !is_at_work() && !has_spoken(server, patience().asking)) {
            give_up(since);
        }
        if (PQconsumeInput(server) == 0) break;  // lost: the result says so
    }
    return PQgetResult(server);
}

void Connection::drain() {
    PGconn* server = connection_.get();
    while (PQstatus(server) == CONNECTION_OK) {
        const Result left(next_result());
        if (!left) return;
        if (PQresultStatus(left.get()) == PGRES_COPY_IN) PQputCopyEnd(server, "rows not sent");
        if (PQresultStatus(left.get()) == PGRES_COPY_OUT) return;
    }
}

PGresult* Connection::answer() {
    Result kept;
    while (Result result{next_result()}) {
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT) return result.release();
        if (!kept || !failed(kept.get())) kept = std::move(result);
        if (PQstatus(connection_.get()) != CONNECTION_OK) break;
    }
    return kept.release();
}

bool Connection::is_at_work() const {
    const std::unique_ptr<PGconn, Closer> asking(opened(address_));
    PGconn* other = asking.get();
    if (PQstatus(other) != CONNECTION_OK) return false;
    const std::string session = std::to_string(PQbackendPID(connection_.get()));
    const std::array<const char*, 1> values{session.c_str()};
    if (PQsendQueryParams(other, "SELECT state FROM pg_stat_activity WHERE pid = $1", 1, nullptr, values.data(),
                          nullptr, nullptr, 0) != 1) {
        return false;
    }
    while (PQisBusy(other) != 0) {
        if (!has_spoken(other, patience().asking) || PQconsumeInput(other) == 0) return false;
    }
    const Result state(PQgetResult(other));
    return PQresultStatus(state.get()) == PGRES_TUPLES_OK && PQntuples(state.get()) == 1 &&
           std::string_view(PQgetvalue(state.get(), 0, 0)) == "active";
}

void Connection::give_up(std::chrono::steady_clock::time_point since) {
    // The session counts as lost from here on, and the server undoes its transaction when it hears of it.
    PGconn* server = connection_.get();
    shutdown(PQsocket(server), SHUT_RDWR);
    PQconsumeInput(server);
    running_ = nullptr;
    asker_ = nullptr;
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - since);
    throw DatabaseError("08006", fmt::format("El servidor no respondio en {} segundos ni dio razon de la sesion: se da "
                                             "por perdida la conexion",
                                             waited.count()));
}

void Connection::reopen() {
    running_ = nullptr;
    asker_ = nullptr;
    reads_ruled_out_ = false;
    write_undoable_ = false;
    PGconn* server = connection_.get();
    PQreset(server);
    if (PQstatus(server) != CONNECTION_OK) throw DatabaseError("08006", first_line(PQerrorMessage(server)));
    run_script(session_settings);
}

/// A lost session is opened again, but never under a transaction, whose first half would be gone.
void Connection::make_ready() {
    settle();
    collect_ahead();
    drain();
    PGconn* server = connection_.get();
    // A lost session's next statement says so; a failed write never gets here.
    std::string after;
    if (std::exchange(write_undoable_, false)) then(after, "RELEASE SAVEPOINT write");
    // A failed statement's transaction forgets the setting as it is undone, and would refuse to reset it.
    const bool may_reset = PQtransactionStatus(server) == PQTRANS_INTRANS;
    if (std::exchange(reads_ruled_out_, false) && may_reset) then(after, "SET LOCAL enable_seqscan = DEFAULT");
    if (!after.empty() && !is_lost()) run_script(after);
    if (!may_reconnect_ || is_alive(server)) return;
    PQreset(server);
    run_script(session_settings);
}

Result Connection::checked(PGresult* result) {
    Result owned(result);
    if (failed(result)) throw error_of(result);
    may_reconnect_ = PQtransactionStatus(connection_.get()) == PQTRANS_IDLE;
    return owned;
}

DatabaseError Connection::error_of(const PGresult* result) const {
    const char* code = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* message = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return {code ? code : "08006", first_line(message ? message : PQerrorMessage(connection_.get()))};
}

}  // namespace dezor::postgresql

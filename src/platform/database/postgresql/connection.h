#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <libpq-fe.h>

#include "platform/database/sql.h"

namespace dezor::postgresql {

struct Closer {
    void operator()(PGconn* connection) const { PQfinish(connection); }
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, Closer>;

/// Values as the server reads them from text, with no type of their own; nullopt is NULL.
using Parameters = std::vector<std::optional<std::string>>;

/// How long a silent server is waited for. A statement may rightly run long, or wait for another workstation's lock:
/// so after `silence` without a word, a session of its own asks whether the server is at work on it, and is given
/// `asking` to connect and as long to answer. A server or network gone silent is so given up within about
/// silence + 2 × asking.
struct Patience {
    std::chrono::milliseconds silence{20'000};
    std::chrono::seconds asking{10};
};

/// The process's; a test shortens it.
Patience& patience();

/// A session with the server. One write may be left running while the program prepares the next.
class Connection {
public:
    /// Throws the failure of a write that was left running, unless it makes the write good another way. `row` counts
    /// from 0, where the server names one.
    using OnFailure = std::function<void(DatabaseError error, std::size_t row)>;

    explicit Connection(const std::string& address);

    std::string name() const;

    /// How the server may find the rows of a statement.
    enum class Finding { as_planned, through_indexes };

    /// Through indexes, whole reads of tables are ruled out for the statement alone, within a transaction.
    Result run(const std::string& statement, const Parameters& parameters = {}, Finding finding = Finding::as_planned);
    void run_script(const std::string& script);

    /// What a failure of a write that is left running undoes: the transaction, or, within one, the write alone, so
    /// that the rows that it gathered can be tried one by one (see undo_failed_write).
    enum class Undoing { transaction, write_alone };
    /// Leaves `statement` running. Through indexes, whole reads of tables are ruled out for it alone: the statement
    /// that follows it is planned as before.
    void start(const std::string& statement, const Parameters& parameters, OnFailure on_failure,
               Finding finding = Finding::as_planned, Undoing undoing = Undoing::transaction);
    void start_copy(const std::string& statement, std::string_view rows, OnFailure on_failure);

    /// Waits for the write that was left running.
    void settle();

    /// Sends a read whose answer `asker` takes later, so that the server works on it while the program goes on with
    /// the rows it has; nothing may be left running. Any other statement first waits for the answer and hands it to
    /// `deliver`, or its failure to `on_failure`, which throws it.
    void ask_ahead(const std::string& statement, const void* asker, std::function<void(Result)> deliver,
                   OnFailure on_failure);
    /// Waits for the answer to the read sent ahead, if one is on its way, and hands it over.
    void collect_ahead();
    /// `asker` no longer wants the answer to its read, which is let go when it comes.
    void forget_ahead(const void* asker);

    /// Undoes a write started to be undone alone, from its OnFailure, and tells whether the transaction may go on.
    bool undo_failed_write();

    /// Forgets that write and undoes the transaction, whatever state the session is in.
    void abandon() noexcept;

    /// The session ended under the program, as when the server or the network went away.
    bool is_lost() const { return PQstatus(connection_.get()) != CONNECTION_OK; }

    /// Opens a lost session again, with the transaction that was lost with it forgotten.
    void reopen();

private:
    /// The next result of what was sent, once the server has given it whole; nullptr after the last.
    PGresult* next_result();
    /// The result of what was sent: the first failure, or else the last result, or a COPY that waits for rows.
    PGresult* answer();
    /// Whether a session of its own finds the server at work on this one's statement.
    bool is_at_work() const;
    [[noreturn]] void give_up(std::chrono::steady_clock::time_point since);
    /// Takes what is left of an answer that nobody read.
    void drain();

    void make_ready();
    Result checked(PGresult* result);
    DatabaseError error_of(const PGresult* result) const;

    std::string address_;
    std::unique_ptr<PGconn, Closer> connection_;
    OnFailure running_;
    /// A read sent ahead, whose answer has not been taken.
    const void* asker_ = nullptr;
    std::function<void(Result)> deliver_;
    OnFailure ahead_failure_;
    /// Whole reads are ruled out in the transaction until the next statement.
    bool reads_ruled_out_ = false;
    /// A savepoint stands before the write that was left running.
    bool write_undoable_ = false;
    bool may_reconnect_ = true;
};

}  // namespace dezor::postgresql

#pragma once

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

/// A session with the server. One write may be left running while the program prepares the next.
class Connection {
public:
    /// Throws the failure of a write that was left running. `row` counts from 0, where the server names one.
    using OnFailure = std::function<void(DatabaseError error, std::size_t row)>;

    explicit Connection(const std::string& address);

    std::string name() const;

    Result run(const std::string& statement, const Parameters& parameters = {});
    void run_script(const std::string& script);

    void start(const std::string& statement, const Parameters& parameters, OnFailure on_failure);
    void start_copy(const std::string& statement, std::string_view rows, OnFailure on_failure);

    /// Waits for the write that was left running.
    void settle();

    /// Forgets that write and undoes the transaction, whatever state the session is in.
    void abandon() noexcept;

    /// The session ended under the program, as when the server or the network went away.
    bool is_lost() const { return PQstatus(connection_.get()) != CONNECTION_OK; }

    /// Opens a lost session again, with the transaction that was lost with it forgotten.
    void reopen();

private:
    void make_ready();
    Result checked(PGresult* result);
    DatabaseError error_of(const PGresult* result) const;

    std::unique_ptr<PGconn, Closer> connection_;
    OnFailure running_;
    bool may_reconnect_ = true;
};

}  // namespace dezor::postgresql

#pragma once

#include "platform/database/database.h"
#include "platform/dictionary/buffers.h"
#include "platform/dictionary/globals.h"
#include "platform/files/trace_log.h"
#include "platform/suite/prompts.h"
#include "platform/suite/services.h"

namespace dezor {

enum class Request { none = 0, insert = 1, change = 2, remove = 3, select = 4, view = 6 };
enum class Response { none = 0, completed = 1, cancelled = 2 };

/// How an exported procedure ended. The numbers are the host's exit status.
enum class Outcome { done = 0, refused = 1, failed = 3 };

/// What all threads of the process share.
struct Shared {
    Glo glo;
    Qrt qrt;
    Services services;
};

/// Everything a procedure is given. Each thread has its own.
class Suite {
public:
    Suite(Shared& shared, Database& database, TraceLog& trace_log, Prompts& user)
        : glo(shared.glo), qrt(shared.qrt), services(shared.services), db(database), trace(trace_log), prompts(user) {}

    bool unattended() const { return qrt.proceso_web.is(unattended_launcher); }

    /// A message box or, unattended, its trace line. Inside a transaction, use Action::say.
    void say(const Message& message);

    /// The stop prompt or, unattended, a trace line and a line on standard error. True to go on.
    bool stop(const std::string& text);

    /// Tells the user and the error handler of a failure, in the words of the statement that failed if it was one.
    void report(const std::exception& failure);

    /// Does `work`, which returns an Outcome or nothing, and reports whatever it throws.
    template <class Work>
    Outcome reporting_failure(const Work& work) {
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                return Outcome::done;
            } else {
                return work();
            }
        } catch (const Cancelled&) {
            return Outcome::refused;
        } catch (const std::exception& failure) {
            report(failure);
            return Outcome::failed;
        }
    }

    Glo& glo;
    Qrt& qrt;
    Services& services;
    Database& db;
    TraceLog& trace;
    Prompts& prompts;

    Buffers buffers;
    std::vector<Tbn> tab_n;  ///< GLO:TAB_N, which each thread has to itself
    Request global_request = Request::none;
    Response global_response = Response::none;

    /// For the host: how the last exported procedure ended, and the messages that nobody was there to see.
    Outcome outcome = Outcome::done;
    std::vector<std::string> unseen;
    std::optional<Whole> skipped_lines;  ///< of the clock file, when the procedure read one
    bool commit_in_doubt = false;        ///< a failure left unknown whether the server committed

private:
    void report_statement(const DatabaseError& error);
};

/// The process's globals.
Shared& shared();

/// Makes `suite` the one that exported procedures find on this thread, for as long as this object lives.
class CurrentSuite {
public:
    explicit CurrentSuite(Suite& suite);
    CurrentSuite(const CurrentSuite&) = delete;
    CurrentSuite& operator=(const CurrentSuite&) = delete;
    ~CurrentSuite();

    /// Null when the host has given this thread none.
    static Suite* get();

private:
    Suite* previous_;
};

}  // namespace dezor

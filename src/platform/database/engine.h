#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/database/sql.h"

namespace dezor {

/// The rows of a query, one at a time. NULL reads as blank or 0.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual bool next() = 0;

    /// Valid once next() has found a row.
    virtual int width() const = 0;
    virtual std::string_view name(int column) const = 0;
    virtual std::string_view text(int column) const = 0;
    /// NaN for a stored text that is no number; blank text reads as 0, as NULL does.
    virtual double real(int column) const = 0;
    virtual Whole whole(int column) const = 0;
    /// False where an engine that holds any value in any column holds a text that is no number.
    virtual bool is_number(int /*column*/) const { return true; }
    /// The same for a whole number: also false where such an engine holds a fraction, or a number beyond 64 bits, which
    /// a whole-number column of the other engine refuses.
    virtual bool is_whole(int column) const { return is_number(column); }
};

/// One way of writing rows of a table. It lives as long as its Database, so engines prepare it once.
struct WritePlan {
    enum class Verb { insert, update, remove };

    Verb verb;
    const Table* table;
    Columns columns;  ///< those given a value; an update or a removal finds its row by the table's key
    Columns checked;  ///< those of `columns` that may hold a value that cannot be stored

    /// The statement for one row, with a "?" for each column and then for each key column.
    std::string statement() const;
};

/// What a failed row was about, worked out only when a write sent at once fails, or once for a write held back, which
/// may fail after its sender has gone: a subject that is formatted from the row costs more than many a write. It
/// refers to a callable that the caller keeps while it writes.
class LaterSubject {
public:
    LaterSubject() = default;
    template <class Make>
    requires std::is_invocable_r_v<std::string, const Make&> LaterSubject(
        Make& make)  // NOLINT: stands for the text it makes
        : make_(&make), call_([](const void* held) { return std::string((*static_cast<const Make*>(held))()); }) {}

    explicit operator bool() const { return call_ != nullptr; }
    std::string operator()() const { return call_(make_); }

private:
    const void* make_ = nullptr;
    std::string (*call_)(const void*) = nullptr;
};

/// What a failed row was about, made from the values that it holds: a write held back keeps a copy of it, and makes
/// its text only should the write fail, where making the text of every row that waits cost more than many a write.
using KeptSubject = std::function<std::string()>;

/// Who sent a write, for the report of its failure.
struct Sender {
    FailureForm form{};
    std::string_view subject{};
    LaterSubject later{};               ///< stands in for `subject` when given
    const KeptSubject* kept = nullptr;  ///< stands in for both when given

    std::string subject_text() const {
        if (kept) return (*kept)();
        return later ? later() : std::string(subject);
    }
};

/// A second action on a connection would commit or undo the first half of the one that is running.
struct TransactionUnderWay : Failure {
    TransactionUnderWay() : Failure("Hay otro proceso en curso") {}
};

/// The connection was lost while the server committed, and the server could not be asked afterwards what became of
/// the transaction.
struct CommitInDoubt : Failure {
    CommitInDoubt()
        : Failure(
              "Se perdio la conexion con el servidor durante el COMMIT y no se sabe si el servidor lo confirmo: busque "
              "las filas del proceso antes de ejecutarlo otra vez") {}
};

/// How a COMMIT went through.
enum class Committed {
    answered,
    found_after_a_lost_answer,  ///< the connection was lost, and the server said afterwards that it had committed
};

/// What differs between SQLite and PostgreSQL. Every failure is a DatabaseError.
class Engine {
public:
    enum class Size { few_rows, any };

    virtual ~Engine() = default;

    /// Where the data is, without credentials.
    virtual std::string name() const = 0;
    /// The same for every way of reaching the same database at one address of its server, and different for any
    /// other, also for a database on a server started from a copy of another's files.
    virtual std::string identity() = 0;

    virtual std::unique_ptr<Cursor> query(const Sql& sql, Size size) = 0;

    /// Returns the number of rows changed.
    virtual Whole execute(const Sql& sql) = 0;

    /// Runs the program's own schema or demo statements.
    virtual void run_script(const std::string& script) = 0;

    /// Inside a transaction a write may be held back; it is sent before anything could tell, and may fail only then.
    /// A write held back keeps its sender's subject as a text, or a copy of its kept subject, since the sender may be
    /// gone by then.
    virtual void write(const WritePlan& plan, const void* row, const Sender& sender) = 0;

    /// Waits until no other transaction holds `lock`. Inside a transaction, which it leaves as it is, it throws
    /// TransactionUnderWay.
    virtual void begin(std::string_view lock) = 0;
    /// Takes a further lock in the same way, until the transaction ends.
    virtual void also_lock(std::string_view lock) = 0;
    /// Takes `lock` beside any other transaction that shares it, until the transaction ends: it waits only while one
    /// holds it alone, and one that would hold it alone waits for every sharer.
    virtual void also_share(std::string_view lock) = 0;
    /// A COMMIT whose answer is lost with the connection is looked up on a new one: the transaction is reported
    /// rolled back only when it was, and CommitInDoubt is thrown when the server cannot tell.
    virtual Committed commit() = 0;
    virtual void rollback() noexcept = 0;

    virtual bool has_table(std::string_view table_name) = 0;
    /// The names of the table's columns, in capitals.
    virtual std::vector<std::string> columns_of(std::string_view table_name) = 0;
    virtual std::string column_type(const Column& column) const = 0;
    /// Whether a column of any kind may hold any text, so that a date column may hold a text that is no date.
    virtual bool holds_any_text() const = 0;
    /// Whether a join matches text keys that differ only in trailing blanks, as a comparison does. SQLite 3.40 may
    /// not: its Bloom filters, and the columns of a subquery with a window, go by the bytes.
    virtual bool joins_padded_keys() const = 0;
    virtual std::string_view numbered_key_type() const = 0;
    /// What ends a table's definition so that its pages are filled only as far as Keys::page_fill says; empty where
    /// the engine fills every page.
    virtual std::string storage_clause(const Table& table) const = 0;
    /// Makes a table made before fill the pages that it writes from now on only as far as Keys::page_fill says; pages
    /// already full stay so until the table is rewritten. Returns whether the table filled them otherwise.
    virtual bool fill_pages_as_declared(const Table& table) = 0;

    /// Makes a numbered key go on after the highest one that was stored by hand. It never goes back.
    virtual void resume_numbering(const Table& table) = 0;
};

/// Throws the engine's error as the failure of that statement.
[[noreturn]] void fail(DatabaseError error, const Sql& sql);
[[noreturn]] void fail(DatabaseError error, const WritePlan& plan, const Sender& sender);

}  // namespace dezor

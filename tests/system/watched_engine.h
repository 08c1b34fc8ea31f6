/*
 * Wraps a real engine so that a test sees the text of a statement before it runs, and can count it
 * or stop it by throwing. Queries, writes, locks, begins and commits report to the watcher first;
 * rollbacks, scripts and questions about the schema go straight through. A rehearsal holds one
 * outer transaction open and turns the transactions inside it into savepoints, so that work which
 * commits can still be undone.
 */
#pragma once

#include <functional>

#include "platform/database/engine.h"

namespace dezor {

/// A real engine that lets a test step in before each statement.
class WatchedEngine : public Engine {
public:
    using Watcher = std::function<void(const std::string& statement)>;

    explicit WatchedEngine(std::unique_ptr<Engine> real) : real_(std::move(real)) {}

    std::unique_ptr<Cursor> query(const Sql& sql, Size size) override { return before(sql.text()).query(sql, size); }
    Whole execute(const Sql& sql) override { return before(sql.text()).execute(sql); }

    void write(const WritePlan& plan, const void* row, const Sender& sender) override {
        (watcher ? before(plan.statement()) : *real_).write(plan, row, sender);
    }

    void begin(std::string_view lock) override {
        // The rehearsal's own transaction is already open, so the action gets a savepoint inside
        // it and the lock goes unused.
        rehearsing_ ? before("BEGIN").run_script("SAVEPOINT action") : before("BEGIN").begin(lock);
    }
    Committed commit() override {
        if (!rehearsing_) return before("COMMIT").commit();
        // Releasing merges the action into the outer transaction; nothing is permanent yet.
        before("COMMIT").run_script("RELEASE action");
        return Committed::answered;
    }
    /// While rehearsing, only the action is undone, so that what follows it stays inside the rehearsal too.
    void rollback() noexcept override {
        // The watcher is not told: if it threw here, noexcept would end the program.
        if (!rehearsing_) return real_->rollback();
        try {
            // Rolling back to a savepoint leaves it standing, hence the release.
            real_->run_script("ROLLBACK TO action; RELEASE action");
        } catch (...) {
            // Without a usable savepoint, the whole rehearsal is undone.
            real_->rollback();
        }
    }
    void also_lock(std::string_view lock) override { before("LOCK").also_lock(lock); }
    void also_share(std::string_view lock) override { before("LOCK").also_share(lock); }

    /// Does `work`, its transactions included, and then undoes it all.
    void rehearse(const std::function<void()>& work) {
        real_->begin("");
        rehearsing_ = true;
        work();
        rehearsing_ = false;
        real_->rollback();
    }

    std::string name() const override { return real_->name(); }
    std::string identity() override { return real_->identity(); }
    void run_script(const std::string& script) override { real_->run_script(script); }
    bool has_table(std::string_view table_name) override { return real_->has_table(table_name); }
    std::vector<std::string> columns_of(std::string_view table_name) override { return real_->columns_of(table_name); }
    std::string column_type(const Column& column) const override { return real_->column_type(column); }
    bool holds_any_text() const override { return real_->holds_any_text(); }
    bool joins_padded_keys() const override { return real_->joins_padded_keys(); }
    std::string_view numbered_key_type() const override { return real_->numbered_key_type(); }
    std::string storage_clause(const Table& table) const override { return real_->storage_clause(table); }
    bool fill_pages_as_declared(const Table& table) override { return real_->fill_pages_as_declared(table); }
    void resume_numbering(const Table& table) override { real_->resume_numbering(table); }

    // May be empty. What it throws reaches the caller before the real engine is touched.
    Watcher watcher;

private:
    Engine& before(const std::string& statement) {
        if (watcher) watcher(statement);
        return *real_;
    }

    std::unique_ptr<Engine> real_;
    bool rehearsing_ = false;
};

}  // namespace dezor

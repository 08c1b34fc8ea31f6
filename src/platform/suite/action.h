#pragma once

#include <functional>
#include <list>

#include "platform/database/tables.h"
#include "platform/files/output_file.h"
#include "platform/suite/suite.h"

namespace dezor {

/// One all-or-nothing piece of work: a transaction, the files that appear with its commit, and the messages that
/// wait for its end, since no transaction waits for a person.
class Action {
public:
    /// Does `work` while no other action holds `lock`. A failure undoes it all and is reported; Cancelled undoes it
    /// all and counts as refused.
    static Outcome perform(Suite& suite, std::string_view lock, const std::function<void(Action&)>& work);

    /// The message box opens when the action has ended; unattended, its trace line is written now.
    void say(const Message& message);

    /// Replaces the file at `path` if, and only if, the action commits.
    OutputFile& output_file(const std::filesystem::path& path);

    void after_commit(std::function<void()> step) { after_commit_.push_back(std::move(step)); }

    Suite& suite;
    Tables tables;

private:
    explicit Action(Suite& action_suite) : suite(action_suite), tables(action_suite.db) {}

    void commit(Transaction& transaction);

    std::vector<Message> messages_;
    std::list<OutputFile> files_;
    std::vector<std::function<void()>> after_commit_;
};

/// Commits, with a trace line when the answer was lost with the connection and the server said afterwards that it
/// had committed.
void commit_noting_a_lost_answer(Suite& suite, Transaction& transaction);

/// Moves GLO:TREG from 0 to 100 over `total` steps, and gives the windows their turn on the way.
class Progress {
public:
    Progress(Suite& suite, Whole total) : suite_(suite), total_(std::max<Whole>(total, 1)) { suite.glo.treg = 0; }

    /// The windows are told of every percent, since a run may read only a few rows of a large table.
    void step() {
        const Whole before = suite_.glo.treg;
        suite_.glo.treg = std::min<Whole>(++done_ * 100 / total_, 100);
        if (done_ % 100 == 0 || suite_.glo.treg != before) suite_.prompts.progress();
    }

private:
    Suite& suite_;
    Whole total_;
    Whole done_ = 0;
};

}  // namespace dezor

#include "platform/suite/action.h"

#include <algorithm>

#include "platform/suite/kept_files.h"

namespace dezor {

Outcome Action::perform(Suite& suite, std::string_view lock, const std::function<void(Action&)>& work) {
    Action action(suite);
    const Outcome outcome = suite.reporting_failure([&] {
        finish_files_left(suite);
        Transaction transaction(suite.db, lock);
        work(action);
        action.commit(transaction);
    });
    if (outcome != Outcome::done) {
        // The server may have committed after all: then the next command puts the files in place.
        if (suite.commit_in_doubt) std::ranges::for_each(action.files_, &OutputFile::leave_aside);
        action.files_.clear();
        action.after_commit_.clear();
    }

    // What is committed stays done, even where a file cannot be put in place (it stays kept for the next command) or
    // a preview cannot open. Files go first, since a message box may stay unanswered for good.
    for (OutputFile& file : action.files_) {
        try {
            if (!put_in_place(suite.db, file)) suite.trace.write(not_in_place_under_a_later(file.path()));
        } catch (const FileNotReplaced& objection) {
            suite.stop(fmt::format("Proceso hecho, pero el archivo {} no se reemplazo: {}", file.path().string(),
                                   objection.what()));
            suite.trace.flush();
            suite.reporting_failure([&] { give_up(suite.db, file); });
        } catch (const std::exception& failure) {
            // What failed was the short turn that puts the file in place, never the action: saying "rolled back"
            // here would send the clerk to run it twice.
            std::error_code unknown;
            if (!std::filesystem::exists(std::filesystem::symlink_status(file.aside(), unknown))) {
                // It went in place before its turn failed: only the row that kept it is left, which the next command
                // clears.
                suite.stop(fmt::format("Proceso hecho; el archivo {} ya esta en su lugar", file.path().string()));
                continue;
            }
            const auto* file_error = dynamic_cast<const FileError*>(&failure);
            suite.stop(fmt::format("Proceso hecho; el archivo {} queda aparte y la proxima orden lo pone en su lugar{}",
                                   file.path().string(), file_error ? ": " + file_error->reason : ""));
        }
    }
    // The lock may have made it wait for a process whose COMMIT went through only after it lost the answer: that
    // process's files are kept, and this is the next command.
    if (outcome == Outcome::done && action.files_.empty()) suite.reporting_failure([&] { finish_files_left(suite); });
    for (const Message& message : action.messages_) suite.say(message);
    for (const auto& step : action.after_commit_) suite.reporting_failure(step);
    suite.trace.flush();
    return outcome;
}

void Action::say(const Message& message) {
    suite.unattended() ? suite.say(message) : messages_.push_back(message);
}

OutputFile& Action::output_file(const std::filesystem::path& path) {
    suite.db.engine().also_lock(file_lock(path));
    remove_names_left_beside(suite.db, path);
    return files_.emplace_back(path, kept_files_writer(suite.db));
}

void commit_noting_a_lost_answer(Suite& suite, Transaction& transaction) {
    if (transaction.commit() == Committed::found_after_a_lost_answer) {
        suite.trace.write(
            "Se perdio la conexion durante el COMMIT; el servidor lo habia confirmado y el proceso queda hecho");
    }
}

void Action::commit(Transaction& transaction) {
    for (OutputFile& file : files_) keep_until_in_place(suite.db, file);
    suite.trace.ensure_written();
    commit_noting_a_lost_answer(suite, transaction);
}

}  // namespace dezor

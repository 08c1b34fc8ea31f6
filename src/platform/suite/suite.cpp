/*
 * Sends messages, stop prompts and failures to the user or, when unattended, to the trace log. A
 * failure passes through report, which tells the error handler first and then hands a database
 * error to report_statement and anything else to stop. Each thread finds its own suite through a
 * thread-local pointer, while shared gives all threads one set of globals.
 */
#include "platform/suite/suite.h"

#include <utility>

namespace dezor {
namespace {

thread_local Suite* current = nullptr;

void on_standard_error(const std::string& line) {
    std::fputs((visible(line) + '\n').c_str(), stderr);
}

}  // namespace

void Suite::say(const Message& message) {
    if (!unattended()) return prompts.message(message);

    const std::string joined = message.caption.empty() ? message.text : message.text + ' ' + message.caption;
    trace.write(message.line.empty() ? joined : message.line);
    unseen.push_back(message.text);
}

bool Suite::stop(const std::string& text) {
    if (!unattended()) return prompts.stop(text);

    trace.write(text);
    on_standard_error(text);
    return true;
}

void Suite::report(const std::exception& failure) {
    if (services.errors) services.errors->take(failure.what());
    // Set before the database branch returns, and not cleared here afterwards.
    if (dynamic_cast<const CommitInDoubt*>(&failure)) commit_in_doubt = true;
    if (const auto* error = dynamic_cast<const DatabaseError*>(&failure)) return report_statement(*error);
    stop(failure.what());
}

void Suite::report_statement(const DatabaseError& error) {
    const FailureForm& form = error.form;
    if (unattended()) {
        // The prompt wording stands in only where the form has no trace wording.
        for (const std::string& line : error.worded_lines(form.trace.empty() ? form.prompt : form.trace)) stop(line);
        return;
    }
    if (form.clipboard) prompts.copy_to_clipboard(error.statement);
    if (!form.prompt.empty()) prompts.stop(error.worded(form.prompt));
    if (form.trace.empty()) return;
    for (const std::string& line : error.worded_lines(form.trace)) trace.write(line);
}

Shared& shared() {
    static Shared process;
    return process;
}

// Keeping the previous pointer lets these objects nest, provided they end in reverse order.
CurrentSuite::CurrentSuite(Suite& suite) : previous_(std::exchange(current, &suite)) {}

CurrentSuite::~CurrentSuite() {
    current = previous_;
}

Suite* CurrentSuite::get() {
    return current;
}

}  // namespace dezor

#pragma once

#include <functional>
#include <vector>

#include "platform/suite/prompts.h"

namespace dezor {

/// A user who sees everything and always goes on, unless told otherwise.
struct RecordedPrompts : Prompts {
    void message(const Message& message) override { messages.push_back(message.text + '|' + message.caption); }
    void copy_to_clipboard(const std::string& text) override { clipboard = text; }
    void open_document(const std::filesystem::path& path) override { documents.push_back(path); }
    void progress() override { on_progress(); }
    Date o_calendar(Date date) override { return picked_date.value_or(date); }

    bool confirm(const Message& question) override {
        message(question);
        while_asked();
        return says_yes;
    }

    std::optional<std::string> choose_file(const FileQuestion& question) override {
        file_question = question;
        return chooser ? chooser(question) : chosen_file;
    }

    bool stop(const std::string& text) override {
        stops.push_back(text);
        return on_stop ? on_stop(text) : goes_on;
    }

    std::vector<std::string> messages;  ///< "text|caption", questions too
    std::vector<std::string> stops;
    std::vector<std::filesystem::path> documents;
    std::string clipboard;
    FileQuestion file_question;

    bool goes_on = true;
    bool says_yes = true;
    std::optional<std::string> chosen_file;
    std::function<std::optional<std::string>(const FileQuestion&)> chooser;  ///< in place of chosen_file
    std::optional<Date> picked_date;
    std::function<void()> on_progress = [] {};
    std::function<void()> while_asked = [] {};        ///< what others do while a question waits for its answer
    std::function<bool(const std::string&)> on_stop;  ///< the answer, in place of goes_on
};

}  // namespace dezor

#pragma once

#include <vector>

#include "platform/suite/prompts.h"

namespace dezor {

/// A user who sees everything and always goes on, unless told otherwise.
struct RecordedPrompts : Prompts {
    void message(const Message& message) override { messages.push_back(message.text + '|' + message.caption); }
    void copy_to_clipboard(const std::string& text) override { clipboard = text; }
    void open_document(const std::filesystem::path& path) override { documents.push_back(path); }
    void progress() override {}

    bool stop(const std::string& text) override {
        stops.push_back(text);
        return goes_on;
    }

    std::vector<std::string> messages;  ///< "text|caption"
    std::vector<std::string> stops;
    std::vector<std::filesystem::path> documents;
    std::string clipboard;
    bool goes_on = true;
};

}  // namespace dezor

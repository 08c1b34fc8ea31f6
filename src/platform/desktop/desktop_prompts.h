#pragma once

#include <chrono>

#include "platform/suite/prompts.h"

namespace dezor {

/// A user at a screen. Nothing of Qt starts before the first prompt.
class DesktopPrompts final : public Prompts {
public:
    /// A "|" in the text starts a new line.
    void message(const Message& message) override;
    bool confirm(const Message& question) override;

    /// A user who does not go on ends the process: its windows close.
    bool stop(const std::string& text) override;

    void copy_to_clipboard(const std::string& text) override;
    void open_document(const std::filesystem::path& path) override;
    std::optional<std::string> choose_file(const FileQuestion& question) override;
    Date o_calendar(Date date) override;
    void progress() override;

private:
    std::chrono::steady_clock::time_point yielded_{};
};

}  // namespace dezor

#pragma once

#include <filesystem>
#include <string>

namespace dezor {

enum class Icon { none, stop, exclamation };

struct Message {
    std::string text{};
    std::string caption{};
    Icon icon = Icon::stop;
    std::string line{};  ///< the unattended trace line, where it is not the text, a blank and the caption
};

/// Whoever is at the other end: a desktop, a terminal or a test. Procedures reach it through Suite, which knows
/// when nobody is there.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void message(const Message& message) = 0;

    /// The stop prompt. True when the user chooses to go on.
    virtual bool stop(const std::string& text) = 0;

    virtual void copy_to_clipboard(const std::string& text) = 0;
    virtual void open_document(const std::filesystem::path& path) = 0;

    /// Called every few rows of a long action, to show GLO:TREG and keep the windows alive. May throw Cancelled.
    virtual void progress() = 0;
};

}  // namespace dezor

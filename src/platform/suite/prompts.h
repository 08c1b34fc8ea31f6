#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/values/date.h"

namespace dezor {

enum class Icon { none, stop, exclamation };

struct Message {
    std::string text{};
    std::string caption{};
    Icon icon = Icon::stop;
    std::string line{};  ///< the unattended trace line, where it is not the text, a blank and the caption
};

struct FileQuestion {
    struct Mask {
        std::string label;    ///< empty where the pattern speaks for itself
        std::string pattern;  ///< "*.dat"
    };

    std::string title;
    std::vector<Mask> masks{};
    std::string start{};  ///< the path that is offered first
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

    // Questions, which count as cancelled where nobody can be asked.

    /// Yes or Cancel, with Cancel as the default.
    virtual bool confirm(const Message& /*question*/) { return false; }

    /// The path of an existing file.
    virtual std::optional<std::string> choose_file(const FileQuestion& /*question*/) { return std::nullopt; }

    /// The date that the user picks, starting from `date`, which is also the answer of one who picks none.
    virtual Date o_calendar(Date date) { return date; }

    /// Called every few rows of a long action, to show GLO:TREG and keep the windows alive. May throw Cancelled.
    virtual void progress() = 0;
};

}  // namespace dezor

#pragma once

#include "platform/suite/suite.h"

namespace dezor {

/// The other end of an unattended run: progress on a terminal, and never a question.
class Terminal final : public Prompts {
public:
    void message(const Message& message) override;
    bool stop(const std::string& text) override;
    void copy_to_clipboard(const std::string& /*text*/) override {}
    void open_document(const std::filesystem::path& /*path*/) override {}
    void progress() override;

    void clear_progress();

private:
    Whole shown_ = -1;
};

}  // namespace dezor

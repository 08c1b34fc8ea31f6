#include "host/terminal.h"

#include <unistd.h>

namespace dezor {

void Terminal::message(const Message& message) {
    stop(message.text);
}

bool Terminal::stop(const std::string& text) {
    clear_progress();
    fmt::print(stderr, "{}\n", visible(text));
    return true;
}

void Terminal::progress() {
    static const bool watched = isatty(STDERR_FILENO) != 0;
    const Glo& glo = shared().glo;
    if (!watched || glo.treg == shown_) return;
    shown_ = glo.treg;
    fmt::print(stderr, "{:<2}  {:3} %\r", glo.envio, shown_);
}

void Terminal::clear_progress() {
    if (shown_ >= 0) fmt::print(stderr, "\033[K");
    shown_ = -1;
}

}  // namespace dezor

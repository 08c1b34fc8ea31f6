#pragma once

#include "platform/files/trace_log.h"

namespace dezor {

/// The trace lines of a debug setting. Nothing is formatted while it is off; test it first where an argument is
/// itself costly to work out.
class Debug {
public:
    Debug() = default;
    Debug(TraceLog& trace, bool on) : trace_(on ? &trace : nullptr) {}

    explicit operator bool() const { return trace_ != nullptr; }

    template <class... Values>
    void operator()(fmt::format_string<Values...> format, Values&&... values) const {
        if (trace_) trace_->write(fmt::vformat(format, fmt::make_format_args(values...)));
    }

private:
    TraceLog* trace_ = nullptr;
};

}  // namespace dezor

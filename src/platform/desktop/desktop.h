#pragma once

#include <QWidget>
#include <string>
#include <string_view>

namespace dezor {

/// Starts Qt, unless it is running, so that an unattended run never needs a display. Throws Failure without one.
void ensure_desktop();

/// The parent for a new window; null for the first. Starts Qt too.
QWidget* window_in_front();

inline QString to_qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace dezor

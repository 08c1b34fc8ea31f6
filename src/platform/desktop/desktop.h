#pragma once

#include <QSize>
#include <QWidget>
#include <string>
#include <string_view>

namespace dezor {

/// Starts Qt, unless it is running, so that an unattended run never needs a display. Throws Failure without one.
void ensure_desktop();

/// The parent for a new window; null for the first. Starts Qt too.
QWidget* window_in_front();

/// The size a window may take on the screen of `widget`, leaving room for the title bar and borders that the window
/// manager adds around it.
QSize room_for_a_window(const QWidget& widget);

inline QString to_qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace dezor

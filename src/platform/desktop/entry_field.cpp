#include "platform/desktop/entry_field.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <utility>

namespace dezor {

EntryField::EntryField(int length) {
    constexpr int longest_code = 20;
    constexpr int padding = 16;
    setMaxLength(length);
    const int letter = fontMetrics().horizontalAdvance('N') + 1;
    if (length > longest_code) {
        setMinimumWidth(letter * 30);
    } else {
        setFixedWidth(letter * std::max(length, 4) + padding);
    }
    connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

bool EntryField::accept() {
    insisted_ = false;
    if (std::exchange(typed_, false) && on_accepted) on_accepted();
    return !insisted_;
}

/// Sent back to a field scrolled out of sight, the clerk would see the press do nothing.
void EntryField::insist() {
    insisted_ = true;
    setFocus();
    selectAll();
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* scrolled = qobject_cast<QScrollArea*>(outer)) scrolled->ensureWidgetVisible(this);
    }
}

/// The Enter that ends a value must not also start the window's action.
void EntryField::keyPressEvent(QKeyEvent* event) {
    const bool is_enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!is_enter || !typed_) return QLineEdit::keyPressEvent(event);
    if (accept()) focusNextChild();
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason) return;

    // A lookup must not open while the focus is still on its way.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) accept();
    });
}

}  // namespace dezor

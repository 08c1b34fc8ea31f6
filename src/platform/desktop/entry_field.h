#pragma once

#include <QLineEdit>
#include <functional>

namespace dezor {

/// A field to type in. It is accepted when the user, having changed it, presses Enter or goes to another control.
class EntryField : public QLineEdit {
public:
    /// `length` is in characters. A long field takes the width that the window gives it.
    explicit EntryField(int length);

    /// Accepts what was typed, if anything was. False when the user was sent back to the field.
    bool accept();

    /// Sends the user back to the field.
    void insist();

    std::function<void()> on_accepted;
    bool required = false;  ///< its lookup opens even when it is left blank

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool typed_ = false;
    bool insisted_ = false;
};

}  // namespace dezor

#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <deque>

#include <gmock/gmock.h>

namespace dezor {

/// An open window as its user sees it. A control is named by its use-name or by the text on it; one that is missing,
/// hidden or disabled fails the test when it is used.
class Screen {
public:
    explicit Screen(QDialog& window) : dialog(window) {}

    void click(std::string_view control);

    /// Two clicks as quick as the window system takes for a double click.
    void double_click(std::string_view control);

    /// Replaces the text of a field and leaves it with Tab.
    void type(std::string_view field, std::string_view text);

    /// Types into a field and leaves the focus there, as a clerk who goes straight on to a button or a list.
    void type_only(std::string_view field, std::string_view text);

    /// Picks an item of a drop-down list, or a tab, by its text.
    void choose(std::string_view list, std::string_view item);

    /// A key, to the control that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    /// A key as the clerk types it. On a real X display it goes through the X server, to the window that the window
    /// system has given the keyboard; elsewhere as press() does.
    void type_key(Qt::Key key);

    /// Whether the window system has given this window the keyboard. The keys above tell Qt's widgets which window is
    /// active without asking the window system, so this is where a closed window's keyboard is seen to come back.
    bool has_the_keyboard() const;

    /// Presses Tab until the control has the focus; fails when it never comes.
    void tab_to(std::string_view control);

    /// Clicks, or double-clicks, a row of a list; the window's first list when none is named.
    void select(int row, std::string_view list = {});
    void activate(int row, std::string_view list = {});

    std::string title() const { return dialog.windowTitle().toStdString(); }
    bool is_open() const { return dialog.isVisible(); }
    bool shows(std::string_view control) const;
    bool enabled(std::string_view control) const;
    bool has_focus(std::string_view control) const;
    std::string text(std::string_view control) const;

    /// The texts of all labels in sight, a line for each.
    std::string labels() const;

    /// The rows of a list, each with "|" between its cells.
    std::vector<std::string> rows(std::string_view list = {}) const;

    /// What a user of the screen that the tests are run on could not reach: the window, when it is larger than the
    /// screen once a window manager has put its frame around it, and each button that lies outside the window.
    std::vector<std::string> out_of_reach() const;

    /// Saves NAME.png in the folder that DEZOR_SCREENSHOTS names, if it names one.
    void screenshot(std::string_view name) const;

    QWidget* find(std::string_view control) const;

    QDialog& dialog;
    /// The default button as the window opened, before the focus had been anywhere; what Enter in a field presses.
    /// Known in the windows that a WindowDriver attends.
    QPointer<QPushButton> opened_with;

private:
    QWidget& usable(std::string_view control) const;
    void click_row(int row, std::string_view list, bool twice);
};

/// Gives each button of the window the focus, as Tab does, on every page of its tabs, and presses each key that
/// presses a button: only the button that has the focus may answer, as it does to a click. What the buttons do is left
/// out, so that none opens a window or generates meanwhile.
void expect_keys_press_the_focused_button(Screen& window);

/// Gives each field of the window the focus, on every page of its tabs, each time after another button has had it,
/// and presses Enter: only the button that the window opened with as its default may answer, or none where there was
/// none. A value typed again in a field and ended by Enter moves the focus on and presses nothing, unless a lookup
/// opens as the focus comes to its button. Gives the number of fields.
int expect_enter_in_a_field_to_press_only_the_button_it_opened_with(Screen& window);

/// Gives Alt and the underlined letter of each button in sight, on every page of its tabs: that button, and only that
/// one, must answer. Where two controls share a letter Qt only moves the focus between them and presses neither. Gives
/// the number of buttons.
int expect_each_letter_to_press_its_own_button(Screen& window);

/// The user of modal windows, as a member of a fixture:
///
///     user.expect([&](Screen& console) {
///         user.expect([](Screen& lookup) { lookup.activate(0); });
///         console.click("?CallLookup");
///     });
///     open_console(suite);
///
/// A window is closed after its script. One that nobody expects, or that never comes, fails the test, and so does one
/// that is out of reach before or after its script; the progress of printed pages is left to close by itself. Messages
/// and questions are no windows here: see RecordedPrompts.
class WindowDriver : QObject {
public:
    using Script = std::function<void(Screen&)>;

    WindowDriver();
    ~WindowDriver() override;

    /// What to do in the next window that opens. Several are taken in turn.
    void expect(Script script) { expected_.push_back(std::move(script)); }

    /// For a window that closes by itself.
    void leave_alone(std::string title) { left_alone_ = std::move(title); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void attend(QDialog& dialog, QPushButton* opened_with);

    std::deque<Script> expected_;
    std::string left_alone_;
};

}  // namespace dezor

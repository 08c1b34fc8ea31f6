#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "platform/desktop/desktop.h"
#include "platform/desktop/entry_field.h"
#include "platform/suite/suite.h"

namespace dezor {

using Handler = std::function<void()>;

/// A prompt and the controls beside it.
struct FormLine {
    void show(bool visible) const;
    void enable(bool enabled) const;

    QFormLayout* form = nullptr;
    QLabel* prompt = nullptr;
    QWidget* controls = nullptr;
};

/// One item of a drop-down list, and the code that it stands for.
struct Choice {
    std::string_view text;
    std::string_view code;
};

/// The look and the manners of every window: a banner, a body, a progress bar and a row of buttons.
///
/// Controls are bound to variables: what is typed is in the variable at once, and the variables are shown again after
/// every handler. A handler may throw, which is reported. While one runs, no other starts and the window stays open.
/// A control's `name` is its use-name ("?Button3"), by which control rules and tests know it.
class Dialog : public QDialog {
public:
    Dialog(Suite& dialog_suite, std::string_view title);
    ~Dialog() override;

    // Controls, to be placed with add_line() or add(). The order of placing is the order of the Tab key.

    template <std::size_t N>
    EntryField* entry(std::string_view name, Text<N>& variable, std::string_view tip = {}, Handler accepted = {}) {
        const auto take = [&variable](const std::string& typed) { variable = typed; };
        return bound_entry(
            name, N, tip, [&variable] { return variable.str(); }, take, std::move(accepted));
    }

    /// Typed as day/month/year; anything else is no date.
    EntryField* date_entry(std::string_view name, Date& variable, Handler accepted = {});

    template <std::size_t N>
    QComboBox* choice(std::string_view name, Text<N>& variable, const std::vector<Choice>& items, Handler chosen = {}) {
        const auto take = [&variable](const std::string& code) { variable = code; };
        return bound_choice(
            name, items, [&variable] { return variable.str(); }, take, std::move(chosen));
    }

    QCheckBox* check_box(std::string_view name, std::string_view text, bool& variable, Handler toggled = {});
    QPushButton* button(std::string_view name, std::string_view text, Handler pressed);

    /// The "..." beside a field.
    QPushButton* small_button(std::string_view name, Handler pressed);
    QPushButton* calendar_button(std::string_view name, Date& variable, Handler picked = {});

    QLabel* heading(std::string_view text);

    /// A text that is worked out anew after every handler.
    QLabel* shown(std::function<std::string()> text);

    /// The same, always as wide as that many characters, so that a longer text does not widen the window.
    QLabel* shown(std::function<std::string()> text, int characters);

    /// The same, and also while an action runs, when `text` must not use the database. For add_progress().
    QLabel* watched(std::function<std::string()> text);

    // The layout, from the top down.

    void add_notice(std::string_view text);
    FormLine add_line(std::string_view prompt, const std::vector<QWidget*>& controls);

    /// A widget across the whole width. Those that `grow` take the height that the user gives the window.
    void add(QWidget* widget, bool grow = false);

    /// The bar of GLO:TREG, with texts under it.
    void add_progress(const std::vector<QWidget*>& texts = {});

    /// A text at the left of the buttons.
    QLabel* add_status(std::string_view text);

    QPushButton* add_button(std::string_view name, std::string_view text, Handler pressed);

    /// The button that stands out, and that Enter presses unless the focus is on another button.
    QPushButton* add_main_button(std::string_view name, std::string_view text, Handler pressed);

    /// The button that does what Escape does.
    QPushButton* add_close_button(std::string_view name, std::string_view text);

    // Behaviour.

    void set_title(std::string_view title);

    /// Runs a handler for an event that no control above covers.
    void handle(const Handler& handler);

    /// Adds a step to refresh(), such as showing a line only in one mode.
    void on_refresh(Handler step) { refresh_steps_.push_back(std::move(step)); }
    void refresh();

    void close_with(Response response) { done(response == Response::completed ? Accepted : Rejected); }
    void reject() override;

    /// Shows the window until it closes, and leaves its response in GLOBALRESPONSE.
    Response ask();

    /// To be called while every line and button is still in sight, before the first refresh hides some: no later
    /// mode or step then needs more width, and the window keeps its size unless the user changes it.
    void measure_room();

    /// Lets the windows repaint in the middle of an action, with their controls disabled until it ends.
    static void yield();

    /// Redraws the progress of every open window at once, without letting the user act.
    static void show_progress();
    static void close_all();

    Suite& suite;
    Glo& glo;
    Outcome outcome = Outcome::done;  ///< what the window's procedure returns; a handler that throws makes it failed

protected:
    void keyPressEvent(QKeyEvent* event) override;

    /// Takes what was typed in every field but those placed in `beside`. False when the user was sent back to one.
    bool accept_entries(const QWidget* beside = nullptr);

    /// For a window that shows one run, its only handler: its buttons, which can only stop the run, stay alive while
    /// it runs.
    void keep_buttons_while_busy() { keeps_buttons_ = true; }

private:
    using Reader = std::function<std::string()>;
    using Writer = std::function<void(const std::string&)>;

    EntryField* bound_entry(std::string_view name, int length, std::string_view tip, Reader read, Writer write,
                            Handler accepted);
    QComboBox* bound_choice(std::string_view name, const std::vector<Choice>& items, Reader read, Writer write,
                            Handler chosen);
    QString words(std::string_view text) const;
    QWidget* banner();
    void enable_controls(bool enabled);
    void keep_enter_button();
    void keep_the_keyboard_off_other_actions(const QWidget* had_it);
    static bool in_use(const QWidget* control);

    QLabel* title_ = new QLabel;
    QWidget* body_ = new QWidget;
    QWidget* progress_ = new QWidget;
    QWidget* footer_ = new QWidget;
    QFormLayout* form_ = nullptr;         ///< the lines being added; null after anything else
    QPointer<QPushButton> enter_button_;  ///< what Enter presses outside a button: the default one at opening, if any
    QPointer<QPushButton> close_button_;  ///< the one that does what Escape does, if any
    QMetaObject::Connection focus_watch_;
    std::vector<Handler> refresh_steps_;
    std::vector<Handler> watch_steps_;
    std::vector<QWidget*> watched_;  ///< what the watch steps change
    int widest_ = 0;
    bool busy_ = false;
    bool keeps_buttons_ = false;
};

/// Controls side by side, at the left unless one of them can take the spare width.
QWidget* side_by_side(const std::vector<QWidget*>& controls);

/// Widgets one above the other, as the page of a tab.
QWidget* stacked(const std::vector<QWidget*>& widgets);

}  // namespace dezor

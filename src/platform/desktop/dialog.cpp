#include "platform/desktop/dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace dezor {
namespace {

/// From the first opened to the one in front.
std::vector<Dialog*>& open_dialogs() {
    static std::vector<Dialog*> dialogs;
    return dialogs;
}

}  // namespace

Dialog::Dialog(Suite& dialog_suite, std::string_view title)
    : QDialog(window_in_front()), suite(dialog_suite), glo(suite.glo) {
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(10);
    body->setAlignment(Qt::AlignTop);

    auto* buttons = new QHBoxLayout(footer_);
    buttons->setContentsMargins(20, 10, 20, 10);
    buttons->setSpacing(8);
    buttons->addStretch();
    footer_->setProperty("role", "footer");

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->setSpacing(0);
    whole->addWidget(banner());
    whole->addWidget(body_, 1);
    whole->addWidget(progress_);
    whole->addWidget(footer_);

    set_title(title);
    open_dialogs().push_back(this);

    // Qt makes each button that takes the focus the default one, and keeps it so after the focus leaves it when the
    // window has no main button or one that Enter must not press: a stray Enter in a field would then press it.
    focus_watch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        const bool here = now && now->window() == this;
        const bool left = !here && before && before->window() == this;
        if (left || (here && !qobject_cast<QPushButton*>(now))) keep_enter_button();
    });
}

Dialog::~Dialog() {
    // The focus leaves the controls while QWidget takes them down, after this part of the window is gone.
    disconnect(focus_watch_);
    std::erase(open_dialogs(), this);
}

void Dialog::set_title(std::string_view title) {
    setWindowTitle(words(title));
    title_->setText(words(title));
}

QString Dialog::words(std::string_view text) const {
    const Translator* translator = suite.services.translator;
    return to_qt(translator ? translator->translated(std::string(text)) : text);
}

void Dialog::handle(const Handler& handler) {
    if (busy_) return;
    busy_ = true;
    const QPointer<QWidget> focused = focusWidget();
    const auto attempt = [this](const Handler& work) {
        if (suite.reporting_failure(work) == Outcome::failed) outcome = Outcome::failed;
    };
    if (handler) attempt(handler);

    if (!body_->isEnabled()) {
        enable_controls(true);
        if (focused) focused->setFocus();
    }
    attempt([this] { refresh(); });
    keep_the_keyboard_off_other_actions(focused);
    suite.trace.flush();
    busy_ = false;
}

bool Dialog::in_use(const QWidget* control) {
    return control->isVisible() && control->isEnabled();
}

/// When an action hides or greys out the button that had the keyboard, Qt hands the keyboard to the next control, which
/// may be another action, such as generating: the clerk's next Enter would run it unasked. It goes to the close
/// button instead, unless it is already in a field, where Enter does what it always does there. A field that goes as
/// its value is taken hands the keyboard on as Tab does.
void Dialog::keep_the_keyboard_off_other_actions(const QWidget* had_it) {
    if (!qobject_cast<const QPushButton*>(had_it) || in_use(had_it) || !isVisible() || !close_button_ ||
        !in_use(close_button_))
        return;
    const QWidget* has_it = focusWidget();
    const bool in_a_field = has_it && in_use(has_it) && !qobject_cast<const QPushButton*>(has_it);
    if (!in_a_field) close_button_->setFocus(Qt::OtherFocusReason);
}

void Dialog::refresh() {
    for (const Handler& step : refresh_steps_) step();
    for (const Handler& step : watch_steps_) step();
}

void Dialog::reject() {
    if (!busy_) QDialog::reject();
}

void Dialog::measure_room() {
    widest_ = std::max(widest_, sizeHint().width());
}

Response Dialog::ask() {
    measure_room();
    refresh();
    const QSize wanted(std::max(widest_, sizeHint().width()), sizeHint().height());
    // On a small screen the lists give up rows and columns, which they scroll, so that every button stays in sight.
    if (!testAttribute(Qt::WA_Resized)) resize(wanted.boundedTo(room_for_a_window(*this)));
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->window() == this && button->isDefault()) enter_button_ = button;
    }
    const bool completed = exec() == Accepted;
    return suite.global_response = completed ? Response::completed : Response::cancelled;
}

void Dialog::keep_enter_button() {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->window() == this) button->setDefault(button == enter_button_);
    }
}

/// A focused button presses itself; anywhere else Enter presses the main button, or nothing where there is none.
void Dialog::keyPressEvent(QKeyEvent* event) {
    const bool is_enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (is_enter && !qobject_cast<QPushButton*>(focusWidget())) keep_enter_button();
    QDialog::keyPressEvent(event);
}

bool Dialog::accept_entries(const QWidget* beside) {
    return std::ranges::all_of(body_->findChildren<QLineEdit*>(), [beside](QLineEdit* field) {
        auto* entry = dynamic_cast<EntryField*>(field);
        return !entry || (beside && field->parentWidget() == beside) || entry->accept();
    });
}

void Dialog::enable_controls(bool enabled) {
    body_->setEnabled(enabled);
    footer_->setEnabled(enabled);
}

void Dialog::yield() {
    for (Dialog* dialog : open_dialogs()) {
        if (dialog->busy_ && !dialog->keeps_buttons_) dialog->enable_controls(false);
        for (const Handler& step : dialog->watch_steps_) step();
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void Dialog::show_progress() {
    for (Dialog* dialog : open_dialogs()) {
        if (!dialog->isVisible()) continue;
        for (const Handler& step : dialog->watch_steps_) step();
        for (QWidget* widget : dialog->watched_) widget->repaint();
    }
}

void Dialog::close_all() {
    const std::vector<Dialog*>& dialogs = open_dialogs();
    std::for_each(dialogs.rbegin(), dialogs.rend(), [](Dialog* dialog) { dialog->close_with(Response::cancelled); });
}

}  // namespace dezor

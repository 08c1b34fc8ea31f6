/*
 * Puts the program's prompts in front of a user as modal Qt windows. The yes/no prompts share
 * answered(), where the refusing button is the default one; the calendar runs a dialog of its own.
 * Qt starts on first need, through window_in_front() or ensure_desktop(). progress() alone opens
 * no window: it redraws those already open and now and then lets Qt handle events.
 */
#include "platform/desktop/desktop_prompts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QMessageBox>
#include <QTableView>

#include "platform/desktop/dialog.h"
#include "platform/desktop/document_opener.h"
#include "platform/desktop/file_chooser.h"

namespace dezor {
namespace {

QMessageBox::Icon icon_of(Icon icon) {
    if (icon == Icon::none) return QMessageBox::NoIcon;
    return icon == Icon::stop ? QMessageBox::Critical : QMessageBox::Warning;
}

QString in_lines(std::string_view text) {
    return to_qt(text).replace('|', '\n');
}

/// Whether the user pressed `yes`. Escape presses `otherwise`, and so does Enter unless the clerk has moved to `yes`.
bool answered(const QString& text, const Message& look, const char* yes, const char* otherwise) {
    QMessageBox box(window_in_front());
    box.setWindowTitle(look.caption.empty() ? "DEZOR" : to_qt(look.caption));
    box.setIcon(icon_of(look.icon));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // With a null `yes` the box has one button and the result is false however it closes, which
    // message() ignores.
    const QPushButton* yes_button = yes ? box.addButton(yes, QMessageBox::YesRole) : nullptr;
    box.setDefaultButton(box.addButton(otherwise, QMessageBox::RejectRole));
    box.exec();
    return yes_button && box.clickedButton() == yes_button;
}

// Day number n is this day plus n, so 1 is 1 January 1900; o_calendar() converts both ways with
// it.
const QDate day_zero(1899, 12, 31);

}  // namespace

void DesktopPrompts::message(const Message& message) {
    answered(in_lines(message.text), message, nullptr, "Aceptar");
}

bool DesktopPrompts::confirm(const Message& question) {
    return answered(in_lines(question.text), question, "Sí", "Cancelar");
}

// The text goes in as it is: a "|" stays a "|", unlike in message() and confirm().
bool DesktopPrompts::stop(const std::string& text) {
    const bool ends = answered(to_qt(text), {.icon = Icon::stop}, "Terminar", "Continuar");
    if (ends) Dialog::close_all();
    return !ends;
}

void DesktopPrompts::copy_to_clipboard(const std::string& text) {
    ensure_desktop();
    QApplication::clipboard()->setText(to_qt(text));
}

void DesktopPrompts::open_document(const std::filesystem::path& path) {
    o_abrirdoc(*this, path);
}

std::optional<std::string> DesktopPrompts::choose_file(const FileQuestion& question) {
    return dezor::choose_file(question);
}

// An unset date opens the calendar at today, but closing it without a choice gives back `date` as
// it came, still unset.
Date DesktopPrompts::o_calendar(Date date) {
    QDialog dialog(window_in_front());
    dialog.setWindowTitle("Calendario");
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setMinimumDate(day_zero.addDays(1));
    calendar->setSelectedDate(day_zero.addDays((date.is_set() ? date : Date::today()).number()));
    // Under the lists' frame the calendar asks for less height than its seven rows need, and loses the weekdays.
    calendar->findChild<QTableView*>()->setStyleSheet("QTableView { border: none; }");
    calendar->setMinimumSize(calendar->sizeHint() + QSize(40, 40));
    (new QVBoxLayout(&dialog))->addWidget(calendar);
    // One click picks a day; `activated` adds the Enter key for a user without the mouse.
    QObject::connect(calendar, &QCalendarWidget::clicked, &dialog, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    return dialog.exec() == QDialog::Accepted ? Date::from_number(day_zero.daysTo(calendar->selectedDate())) : date;
}

void DesktopPrompts::progress() {
    constexpr std::chrono::milliseconds between_turns(100);
    Dialog::show_progress();
    if (std::chrono::steady_clock::now() - yielded_ < between_turns) return;
    Dialog::yield();
    // Timed after the yield, so that slow event handling does not count: after a yield of 300 ms
    // the work still gets 100 ms before the next.
    yielded_ = std::chrono::steady_clock::now();
}

}  // namespace dezor

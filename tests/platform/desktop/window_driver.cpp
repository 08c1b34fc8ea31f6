/*
 * Drives modal Qt dialogs from tests. An event filter on the application notices a dialog being
 * shown and queues a zero-delay timer, which runs the next expected script once the dialog's event
 * loop turns. The script acts through a Screen, which looks widgets up by object name or text and
 * sends them mouse and key events. The queue of scripts is set aside while one runs, so windows
 * opened from within it meet only expectations that the script itself added. The expect_ functions
 * replace the buttons' click handlers with recorders, then compare the recorded names with the
 * button that should have answered.
 */
#include "platform/desktop/window_driver.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <map>
#include <set>
#include <utility>

#include <fmt/core.h>

#include "platform/desktop/desktop.h"
#include "platform/desktop/entry_field.h"

namespace dezor {
namespace {

// A combo box has no "text" property, so its current item is read instead. A widget without that
// property gives an empty string, because an invalid QVariant converts to one.
QString text_of(const QWidget* control) {
    if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
    return control->property("text").toString();
}

// Takes the widget itself when it is of the wanted kind, otherwise its first descendant that is.
// Given the dialog, as<QTableView> therefore yields the window's first table. Throws for a null
// widget or when nothing fits; attend() turns the exception into a test failure.
template <class Control>
Control& as(QWidget* widget, std::string_view name) {
    auto* control = widget ? qobject_cast<Control*>(widget) : nullptr;
    if (!control && widget) control = widget->findChild<Control*>();
    if (!control) throw std::runtime_error(fmt::format("no control \"{}\" of that kind", name));
    return *control;
}

void print_unless_offscreen_noise(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& text) {
    if (!text.startsWith("This plugin does not support")) fmt::print(stderr, "{}\n", text.toStdString());
}

/// On a real X server a window manager may still place and size a window after it shows, and a window looked at
/// then is half laid out: wait until it is on the screen and its size holds.
void let_settle(QDialog& dialog) {
    if (QGuiApplication::platformName() != "xcb") return;
    (void)QTest::qWaitForWindowExposed(&dialog, 2000);
    // Starts as the invalid size -1x-1, which no shown dialog has, so the loop runs at least once.
    QSize before;
    // Ends when two readings 10 ms apart agree, or after 20 turns, about 200 ms, if the size keeps
    // changing.
    for (int turn = 0; turn < 20 && dialog.size() != before; ++turn) {
        before = dialog.size();
        QTest::qWait(10);
    }
    // Carries out any layout work still pending, so that child positions match the final size
    // before out_of_reach() measures them.
    if (QLayout* layout = dialog.layout()) layout->activate();
}

}  // namespace

// An empty name means the dialog itself, which is how an unnamed list ends up as the window's
// first table. Object names win over texts, and a text must match in full, including an ampersand
// that marks a shortcut letter. Hidden widgets are found too; null means no match.
QWidget* Screen::find(std::string_view control) const {
    if (control.empty()) return &dialog;
    if (auto* named = dialog.findChild<QWidget*>(to_qt(control))) return named;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (text_of(widget) == to_qt(control)) return widget;
    }
    return nullptr;
}

QWidget& Screen::usable(std::string_view control) const {
    QApplication::setActiveWindow(&dialog);
    // shows() comes first because it answers false for a missing control, where enabled() would
    // throw its own error. Once both hold, find() below cannot return null.
    if (!shows(control) || !enabled(control)) throw std::runtime_error(fmt::format("\"{}\" cannot be used", control));
    return *find(control);
}

void Screen::click(std::string_view control) {
    QWidget& widget = usable(control);
    // A check box or radio button answers only on its mark and label, not over its full width, so
    // a click in the middle of a wide one could miss. Near the left edge it hits.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(8, widget.height() / 2));
    QApplication::processEvents();
}

void Screen::double_click(std::string_view control) {
    QWidget& widget = usable(control);
    QWindow& window = *dialog.windowHandle();
    // Sent to the native window, not the widget, so Qt itself works out which widget lies under
    // the point. That is why the point is mapped from widget to global to window coordinates. The
    // window handle exists because usable() has found the control visible.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, window.mapFromGlobal(widget.mapToGlobal(QPoint(8, 8))));
    QApplication::processEvents();
}

void Screen::type(std::string_view field, std::string_view text) {
    auto& edit = as<QLineEdit>(&usable(field), field);
    edit.setFocus();
    edit.selectAll();
    // Replaces the selection in one step, so an empty text clears the field.
    edit.insert(to_qt(text));
    press(Qt::Key_Tab);
}

void Screen::type_only(std::string_view field, std::string_view text) {
    auto& edit = as<QLineEdit>(&usable(field), field);
    edit.setFocus();
    edit.selectAll();
    // Sends a key event for each character, the first of which replaces the selection. An empty
    // text sends none and leaves the old contents in place.
    QTest::keyClicks(&edit, to_qt(text));
}

void Screen::choose(std::string_view list, std::string_view item) {
    if (auto* box = qobject_cast<QComboBox*>(&usable(list))) {
        const int index = box->findText(to_qt(item));
        // A failed ASSERT only records the failure and returns from this method; the script
        // carries on after it.
        ASSERT_GE(index, 0) << item;
        box->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user, so it is emitted here for handlers that listen to it.
        return box->activated(index);
    }
    // The usable() call above has already checked the control. Naming a QTabWidget works as well,
    // since as() finds the tab bar inside it.
    auto& tabs = as<QTabBar>(find(list), list);
    for (int tab = 0; tab < tabs.count(); ++tab) {
        if (tabs.tabText(tab) == to_qt(item)) return tabs.setCurrentIndex(tab);
    }
    ADD_FAILURE() << "no tab " << item;
}

void Screen::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(&dialog);
    // With no focus widget the key goes to the dialog, which still handles keys such as Escape.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key, modifiers);
    QApplication::processEvents();
}

void Screen::type_key(Qt::Key key) {
    if (QGuiApplication::platformName() != "xcb") return press(key);
    static const std::map<Qt::Key, QString> names{
        {Qt::Key_Escape, "Escape"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Space, "space"}, {Qt::Key_Return, "Return"}};
    const auto name = names.find(key);
    // Only the four keys listed have a name here; another key throws on X but goes through press()
    // on other platforms.
    if (name == names.end()) throw std::runtime_error(fmt::format("no X name for key {}", static_cast<int>(key)));
    QProcess xdotool;
    xdotool.start("xdotool", {"key", name->second});
    // The wait comes first, as the exit status and code mean something only after the process has
    // ended. It also gives false when xdotool could not be started.
    if (!xdotool.waitForFinished(10'000) || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        throw std::runtime_error(fmt::format("xdotool could not type {}", name->second.toStdString()));
    QApplication::processEvents();
}

bool Screen::has_the_keyboard() const {
    // Without the first test, a dialog that has no native window would compare equal to "no window
    // has the focus", as both are null.
    return QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == dialog.windowHandle();
}

void Screen::tab_to(std::string_view control) {
    const QWidget& wanted = usable(control);
    // The number of descendants bounds the Tab presses: the focus chain has no more stops than
    // that, so a control not met by then will not be met by going round again.
    const int controls = static_cast<int>(dialog.findChildren<QWidget*>().size());
    for (int step = 0; step < controls && dialog.focusWidget() != &wanted; ++step) press(Qt::Key_Tab);
    if (dialog.focusWidget() != &wanted) throw std::runtime_error(fmt::format("Tab never reaches \"{}\"", control));
}

void Screen::select(int row, std::string_view list) {
    click_row(row, list, false);
}

void Screen::activate(int row, std::string_view list) {
    click_row(row, list, true);
}

void Screen::click_row(int row, std::string_view list, bool twice) {
    auto& table = as<QTableView>(&usable(list), list);
    const QModelIndex index = table.model()->index(row, 0);
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    // Must come before visualRect(), whose result is relative to the viewport and changes as the
    // table scrolls.
    table.scrollTo(index);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(index).center());
    // The view accepts a double click only on the item that was pressed before it, so the single
    // click above is needed here too. The rectangle is asked for again in case that click moved
    // the row.
    if (twice) QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(index).center());
}

bool Screen::shows(std::string_view control) const {
    const QWidget* widget = find(control);
    return widget && widget->isVisible();
}

bool Screen::enabled(std::string_view control) const {
    return as<QWidget>(find(control), control).isEnabled();
}

bool Screen::has_focus(std::string_view control) const {
    // Compares with the dialog's own record of its focus widget, which it keeps even while another
    // window is active.
    return dialog.focusWidget() == &as<QWidget>(find(control), control);
}

std::string Screen::text(std::string_view control) const {
    return text_of(&as<QWidget>(find(control), control)).toStdString();
}

std::string Screen::labels() const {
    std::string lines;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible()) lines += label->text().toStdString() + '\n';
    }
    return lines;
}

std::vector<std::string> Screen::rows(std::string_view list) const {
    // Uses find() and not usable(), so a hidden or disabled list can be read. The rows come from
    // the model, so those scrolled out of sight are included.
    const QAbstractItemModel& model = *as<QTableView>(find(list), list).model();
    std::vector<std::string> lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        lines.push_back(cells.join('|').toStdString());
    }
    return lines;
}

std::vector<std::string> Screen::out_of_reach() const {
    // The most that common window managers put around a window: a title bar and thin borders.
    const QSize frame(2 * 8, 40 + 8);
    const QSize room = dialog.screen()->availableGeometry().size();
    std::vector<std::string> faults;
    const QSize framed = dialog.size() + frame;
    // A dialog of 1000x730 counts as 1016x778 with its frame, so it fails on a room of 1024x768
    // although it would fit bare. A maximized window is exempt, since it fills the room and the
    // added frame would make it fail.
    if (!dialog.isMaximized() && (framed.width() > room.width() || framed.height() > room.height())) {
        faults.push_back(fmt::format("the window is {}x{} on a screen of {}x{}", dialog.width(), dialog.height(),
                                     room.width(), room.height()));
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // A button among lines that scroll is reached by scrolling them: their area must be in the window.
        const QWidget* reached = button;
        // Climbs up to the dialog without stopping at the first match, so with nested scroll areas
        // the outermost one is measured.
        for (const QWidget* above = button->parentWidget(); above && above != &dialog; above = above->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea*>(above)) reached = above;
        }
        const QRect place(reached->mapTo(&dialog, QPoint(0, 0)), reached->size());
        // The whole rectangle must fit, not just a part. Buttons out of sight, such as those on
        // another tab page, are passed over.
        if (button->isVisible() && !dialog.rect().contains(place)) {
            faults.push_back(fmt::format("\"{}\" lies outside the window", text_of(button).toStdString()));
        }
    }
    return faults;
}

void Screen::screenshot(std::string_view name) const {
    const QString folder = qEnvironmentVariable("DEZOR_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder + '/' + to_qt(name) + ".png"));
}

namespace {

std::string name_of(const QWidget* control) {
    return (control->objectName().isEmpty() ? text_of(control) : control->objectName()).toStdString();
}

/// Makes each button of the window add its name to `pressed` in place of what it does, so that none opens a window or
/// generates meanwhile, for as long as `listening` lives.
void record_presses(const QDialog& window, const QObject& listening, std::vector<std::string>& pressed) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        // Drops all receivers of clicked for good; nothing reconnects them, so the window's
        // buttons no longer do their work after a check.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        // `pressed` is held by reference, so it must outlive the last key press. The name is
        // copied now, as the button is at this moment.
        QObject::connect(button, &QAbstractButton::clicked, &listening,
                         [&pressed, name = name_of(button)] { pressed.push_back(name); });
    }
}

/// Calls `visit` as the window is, and again on each page of each of its tabs.
void on_every_page(const QDialog& window, const std::function<void()>& visit) {
    // The only visit for a window without tabs. With tabs the page in front is visited again
    // below, so `visit` must cope with meeting the same control twice. Each tab widget is left on
    // its last page.
    visit();
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            visit();
        }
    }
}

bool tab_reaches(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) != 0;
}

/// What a clerk types or chooses in; the line inside a drop-down list or a spin box is part of it.
bool is_a_field(const QWidget* control) {
    const QWidget* holder = control->parentWidget();
    if (qobject_cast<const QComboBox*>(holder) || qobject_cast<const QAbstractSpinBox*>(holder)) return false;
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) || qobject_cast<const QCheckBox*>(control) ||
           qobject_cast<const QRadioButton*>(control);
}

void focus(QWidget& control) {
    // The reason is the one a real Tab press gives, so widgets that treat it specially, as a line
    // edit does by selecting its text, behave the same.
    control.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

}  // namespace

void expect_keys_press_the_focused_button(Screen& window) {
    const QObject listening;
    std::vector<std::string> pressed;
    record_presses(window.dialog, listening, pressed);
    std::set<const QPushButton*> tried;
    on_every_page(window.dialog, [&] {
        for (QPushButton* button : window.dialog.findChildren<QPushButton*>()) {
            // The button is entered in `tried` only after it proves reachable, so one hidden on
            // this page still gets its turn on a later one.
            if (!tab_reaches(button) || !tried.insert(button).second) continue;
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                focus(*button);
                // Cleared after the focus has moved, so a press set off by the focus itself is not
                // counted against the key.
                pressed.clear();
                window.press(key);
                EXPECT_THAT(pressed, testing::ElementsAre(name_of(button))) << window.title() << ", key " << key;
            }
        }
    });
    // Without this, a window with no reachable button would pass with nothing tested.
    EXPECT_THAT(tried, testing::Not(testing::IsEmpty())) << window.title();
}

int expect_enter_in_a_field_to_press_only_the_button_it_opened_with(Screen& window) {
    const QObject listening;
    std::vector<std::string> pressed;
    record_presses(window.dialog, listening, pressed);
    const QPushButton* main = window.opened_with;
    std::set<const QWidget*> tried;
    on_every_page(window.dialog, [&] {
        std::vector<QPushButton*> buttons;
        for (QPushButton* button : window.dialog.findChildren<QPushButton*>()) {
            if (tab_reaches(button) && button->window() == &window.dialog) buttons.push_back(button);
        }
        std::vector<std::string> answer;
        // Worked out anew for each page, as the main button may be hidden or disabled there. An
        // empty answer means that Enter must press nothing.
        if (main && main->isVisible() && main->isEnabled()) answer.push_back(name_of(main));
        for (QWidget* field : window.dialog.findChildren<QWidget*>()) {
            if (!is_a_field(field) || !tab_reaches(field) || field->window() != &window.dialog ||
                !tried.insert(field).second)
                continue;
            // Qt makes an auto-default button the default while it has the focus. Going from each
            // button to the field shows that none stays so: three buttons and two keys make six
            // presses for one field.
            for (QPushButton* button : buttons) {
                for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                    focus(*button);
                    focus(*field);
                    pressed.clear();
                    window.press(key);
                    EXPECT_THAT(pressed, testing::ElementsAreArray(answer))
                        << window.title() << ", key " << key << " in " << name_of(field) << " after "
                        << name_of(button);
                }
            }
            auto* entry = dynamic_cast<EntryField*>(field);
            if (!entry || entry->text().isEmpty()) continue;
            focus(*entry);
            // Typing the field's own value over the selection gives real keyboard input that ends
            // in the same contents. Empty fields are skipped above, having nothing to retype.
            entry->selectAll();
            QTest::keyClicks(entry, entry->text());
            pressed.clear();
            window.press(Qt::Key_Return);
            // Where the focus goes a lookup may open as soon as it comes to the lookup's button.
            const QWidget* next = window.dialog.focusWidget();
            EXPECT_NE(next, entry) << window.title() << ", Enter typed in " << name_of(entry);
            // Each() also holds for an empty list, so no press at all passes, and so do presses of
            // the button that now has the focus.
            EXPECT_THAT(pressed, testing::Each(next ? name_of(next) : std::string()))
                << window.title() << ", Enter typed in " << name_of(entry);
        }
    });
    return static_cast<int>(tried.size());
}

int expect_each_letter_to_press_its_own_button(Screen& window) {
    const QObject listening;
    std::vector<std::string> pressed;
    record_presses(window.dialog, listening, pressed);
    std::set<const QPushButton*> tried;
    // A letter that is a button's own on one page may be another's too on the next.
    on_every_page(window.dialog, [&] {
        for (QPushButton* button : window.dialog.findChildren<QPushButton*>()) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            if (letter.isEmpty() || !button->isVisible() || !button->isEnabled() || button->window() != &window.dialog)
                continue;
            // Only counts the button; unlike the checks above it does not skip one already tried,
            // so its letter is pressed again on every page that shows it.
            tried.insert(button);
            pressed.clear();
            // For "&Save" the mnemonic is Alt+S; key() gives the bare S, and Alt is passed on
            // separately.
            window.press(static_cast<Qt::Key>(letter[0].key()), Qt::AltModifier);
            // The button shows itself pressed for a moment before it answers.
            QTest::qWait(150);
            EXPECT_THAT(pressed, testing::ElementsAre(name_of(button)))
                << window.title() << ", " << letter.toString().toStdString();
        }
    });
    return static_cast<int>(tried.size());
}

WindowDriver::WindowDriver() {
    ensure_desktop();
    qInstallMessageHandler(print_unless_offscreen_noise);
    // On the application object the filter sees events for all its objects, so dialogs need no
    // registration. That object must exist by this line.
    QApplication::instance()->installEventFilter(this);
}

WindowDriver::~WindowDriver() {
    EXPECT_TRUE(expected_.empty()) << "an expected window never opened";
}

bool WindowDriver::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Skipping them keeps one opening from using up a second script.
    auto* dialog = event->type() == QEvent::Show && !event->spontaneous() ? qobject_cast<QDialog*>(watched) : nullptr;
    if (!dialog) return false;
    // Read before Qt makes a button the default, as the window comes in sight and wherever the focus then goes.
    QPointer<QPushButton> opened_with;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->window() == dialog && button->isDefault()) opened_with = button;
    }
    // Runs only when the event loop next turns, after the show event is done. With the dialog as
    // context the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [this, dialog, opened_with] { attend(*dialog, opened_with); });
    return false;
}

void WindowDriver::attend(QDialog& dialog, QPushButton* opened_with) {
    Screen screen(dialog);
    screen.opened_with = opened_with;
    // The progress of printed pages closes by itself, and is watched, where a test wants it, from the pages.
    if (screen.title() == left_alone_ || qobject_cast<QProgressDialog*>(&dialog)) return;
    if (expected_.empty()) {
        ADD_FAILURE() << "an unexpected window opened: " << screen.title();
        // Ends the dialog's modal loop; otherwise the code that opened it would wait for ever.
        return dialog.done(QDialog::Rejected);
    }
    const Script script = std::move(expected_.front());
    expected_.pop_front();
    // With A and B queued, A's window runs A against an empty queue. If A expects L and opens a
    // lookup, the lookup gets L and not B; B returns to the queue afterwards.
    std::deque<Script> later = std::exchange(expected_, {});
    try {
        QApplication::processEvents();
        let_settle(dialog);
        EXPECT_THAT(screen.out_of_reach(), testing::IsEmpty()) << screen.title();
        script(screen);
        // The script may have closed the window itself, and then there is no layout left to check.
        if (screen.is_open()) {
            EXPECT_THAT(screen.out_of_reach(), testing::IsEmpty()) << screen.title();
        }
    } catch (const std::exception& failure) {
        // Caught here because Qt does not support exceptions passing through its event loop, and
        // because the queue must still be restored and the dialog closed below.
        ADD_FAILURE() << screen.title() << ": " << failure.what();
    }
    EXPECT_TRUE(expected_.empty()) << "a window expected from " << screen.title() << " never opened";
    // Replaces whatever the script left unmet, already reported above, so it cannot be taken by a
    // later window.
    expected_ = std::move(later);
    if (screen.is_open()) dialog.done(QDialog::Rejected);
}

}  // namespace dezor

#include "platform/desktop/desktop.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTranslator>
#include <clocale>
#include <set>
#include <utility>

#include "platform/suite/suite.h"

namespace dezor {
namespace {

/// A widget takes one of these looks through its property "role".
constexpr const char* style_sheet = R"(
    QDialog { background: #f6f7f9; }
    [role=banner] { background: #17465a; }
    [role=title] { color: white; font-size: 13pt; font-weight: 600; }
    [role=subtitle] { color: #b5d2de; }
    [role=notice] { background: #fff5dc; color: #6b4e00; border: 1px solid #ecd699; border-radius: 4px; padding: 8px; }
    [role=heading] { color: #17465a; font-weight: 600; padding-top: 4px; }
    [role=shown] { color: #46535e; }
    [role=footer] { background: #eceff2; border-top: 1px solid #d6dbe0; }
    QLineEdit { background: white; border: 1px solid #bcc5cd; border-radius: 4px; padding: 4px; }
    QLineEdit:focus { border-color: #1f7391; }
    QLineEdit:disabled { background: #eceff2; color: #7d8891; }
    QComboBox { min-height: 20px; }
    QPushButton { background: white; border: 1px solid #bcc5cd; border-radius: 4px; padding: 6px 16px; }
    QPushButton:hover, QPushButton:focus { background: #eaf3f7; border-color: #1f7391; outline: none; }
    QPushButton:pressed { background: #d5e7ee; }
    QPushButton[role=small] { padding: 4px 9px; }
    QPushButton[role=main] { font-weight: 600; }
    QPushButton:default { background: #1f7391; border-color: #1f7391; color: white; }
    QPushButton:default:hover, QPushButton:default:focus { background: #17596f; }
    QPushButton:disabled, QPushButton:default:disabled { background: #eceff2; border-color: #d6dbe0; color: #98a2aa; }
    QProgressBar { background: #e1e6ea; border: none; border-radius: 4px; text-align: center; max-height: 16px; }
    QProgressBar::chunk { background: #6db6cf; border-radius: 4px; }
    QTableView { background: white; alternate-background-color: #f4f7f9; border: 1px solid #d6dbe0; outline: none; }
    QHeaderView::section { background: #eceff2; color: #2c3a44; font-weight: 600; padding: 5px 7px; border: none;
                           border-right: 1px solid #dfe3e7; border-bottom: 1px solid #c9d0d6; }
)";

bool has_display() {
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* name) { return !qEnvironmentVariableIsEmpty(name); });
}

/// Qt would abort, after a page of advice. Only the first window opens the display, so nothing was begun yet.
void leave_if_fatal(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*text*/) {
    if (type != QtFatalMsg) return;
    std::fputs("dezor: the display cannot be opened\n", stderr);
    std::_Exit(static_cast<int>(Outcome::refused));
}

void give_common_look(QApplication& application) {
    QApplication::setStyle("Fusion");
    QPalette palette(QColor(0xf6f7f9));
    palette.setColor(QPalette::Highlight, QColor(0x1f7391));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);
    application.setStyleSheet(style_sheet);
}

/// The texts of Qt's dialogs that Debian's Spanish translation of Qt lacks, or gives in Spain's words where a
/// Colombian clerk says otherwise ("fichero" is an "archivo" here).
class OwnTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (!context || !source) return {};
        for (const auto& [in, of, spanish] : texts) {
            if (std::string_view(context) == in && std::string_view(source) == of) return QString::fromUtf8(spanish);
        }
        return {};
    }

    bool isEmpty() const override { return false; }

private:
    struct Text {
        const char* context;
        const char* source;
        const char* spanish;
    };
    static constexpr Text texts[] = {
        {"QPrintSettingsOutput", "Pages", "Páginas"},
        {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
        {"QPrintSettingsOutput", "Off", "No"},
        {"QPrintSettingsOutput", "Long side binding", "Encuadernado por el lado largo"},
        {"QPrintSettingsOutput", "Short side binding", "Encuadernado por el lado corto"},
        {"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
         "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         "Páginas o intervalos separados por comas; un intervalo son dos números separados por un guion. "
         "Ej.: 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
        {"QPrintPropertiesWidget", "Advanced", "Avanzado"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "Algunas opciones están en conflicto. Corríjalas."},
        {"QAbstractFileIconProvider", "Folder", "Carpeta"},
        {"QAbstractFileIconProvider", "Drive", "Unidad"},
        {"QPrintWidget", "Output &file:", "&Archivo de salida:"},
        {"QPrintDialog", "Print To File ...", "Imprimir a archivo..."},
        {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
         "%1 es una carpeta.\nElija otro nombre de archivo."},
        {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
         "No se puede escribir en el archivo %1.\nElija otro nombre de archivo."},
        {"QFileDialog", "File &name:", "&Nombre del archivo:"},
        {"QFileDialog", "Files of type:", "Archivos de tipo:"},
        {"QFileDialog", "All Files (*)", "Todos los archivos (*)"},
        {"QFileDialog", "Show &hidden files", "Mostrar los arc&hivos ocultos"},
        {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
         "%1\nNo se encontró el archivo.\nVerifique que el nombre del archivo es correcto."},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
         "El archivo %1 ya existe.\n¿Desea reemplazarlo?"},
        {"QFileSystemModel", "Invalid filename", "Nombre de archivo no válido"},
    };
};

/// Qt's own dialogs (print, files, colours) speak the language of the system's texts, and write its dates.
void speak_spanish(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Spanish), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
    // Asked first, it answers only what it holds, and Qt's translation the rest.
    QApplication::installTranslator(new OwnTexts(&application));
}

/// Without a window manager, X hands the keyboard to the screen's root when a window closes, and typing goes nowhere
/// until a click: the window that opened it takes the keyboard back, as window managers do.
class KeyboardReturn final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide || event->spontaneous()) return false;
        const auto* closed = qobject_cast<QDialog*>(watched);
        QWidget* opener = closed && closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
        const QWidget* active = QApplication::activeWindow();
        if (opener && opener->isVisible() && (!active || active == closed)) opener->activateWindow();
        return false;
    }
};

/// The second click of a double click belongs to the button that was double-clicked. When the first click opened a
/// window, or closed one, the second lands on whatever is then under the pointer: the export window's check box that
/// recreates the exchange file, the Cancel of a run just begun, a button of the window below. No other window takes
/// it, nor the release that ends it.
class DoubleClickTail final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        if (type == QEvent::MouseButtonRelease) return std::exchange(swallowing_, false);
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;

        const auto* mouse = static_cast<const QMouseEvent*>(event);
        QWidget* window = widget->window();
        swallowing_ = is_tail(*mouse, window);
        if (swallowing_) return true;
        pressed_in_ = window;
        pressed_at_ = mouse->globalPosition().toPoint();
        pressed_when_ = mouse->timestamp();
        pressed_once_ = true;
        return false;
    }

private:
    bool is_tail(const QMouseEvent& mouse, const QWidget* window) const {
        // A window that has gone compares as another.
        if (!pressed_once_ || pressed_in_ == window) return false;
        const QStyleHints* hints = QGuiApplication::styleHints();
        const auto since = static_cast<qint64>(mouse.timestamp()) - static_cast<qint64>(pressed_when_);
        const QPoint moved = mouse.globalPosition().toPoint() - pressed_at_;
        return since >= 0 && since < hints->mouseDoubleClickInterval() &&
               moved.manhattanLength() <= hints->mouseDoubleClickDistance();
    }

    QPointer<QWidget> pressed_in_;
    QPoint pressed_at_;
    quint64 pressed_when_ = 0;
    bool pressed_once_ = false;
    bool swallowing_ = false;  ///< until the button of a swallowed press is released
};

/// Enter or Space pressed twice where once was due, or held down, belongs to the window it was pressed in. When the
/// first press opened a window, or closed one, the second lands in the window that then has the keyboard, where a
/// field nobody typed in hands it to the main button: the export window exported to the file it proposed, the
/// vacations window marked the period's vacations, a run's options window ran with options nobody chose. No other
/// window takes a press that follows the last one sooner than two presses are told apart, with no other key between
/// them, nor the repeats of a key held down in another window, nor the releases of those presses. Within the window,
/// such a press or repeat goes only to the control that took the first press: an Enter that ends a typed code moves on
/// to the next field, where the second press or the repeats pressed the main button and generated the run. So does an
/// Escape after an Escape: the first closed a lookup, and the second closed the form below it with what was typed.
class KeyPressTail final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (type == QEvent::KeyRelease) {
            released_key_ = key->key();
            released_when_ = key->timestamp();
            if (!swallowing_.contains(key->key())) return false;
            if (!key->isAutoRepeat()) swallowing_.erase(key->key());
            return true;
        }
        QWidget* window = widget->window();
        const bool repeated = is_repeat(*key);
        if (is_tail(*key, repeated, window) || is_astray(*key, repeated, window)) {
            swallowing_.insert(key->key());
            return true;
        }
        // The repeats of a held key belong to its first press; a press seen again on its way up to the parents of the
        // control is the same press.
        if (!repeated) {
            pressed_in_ = window;
            pressed_key_ = key->key();
            pressed_when_ = key->timestamp();
            if (widget == QApplication::focusWidget() || !QApplication::focusWidget()) {
                pressed_on_ = QApplication::focusWidget();
            }
        }
        return false;
    }

private:
    static bool presses_a_button(int key) {
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    }

    /// The window system does not always mark the repeats of a held key as such: one that it left unmarked comes as
    /// a release and a press of the key at the same moment, which no hand could make.
    bool is_repeat(const QKeyEvent& key) const {
        if (key.isAutoRepeat()) return true;
        constexpr quint64 same_moment = 5;  // milliseconds
        return key.key() == released_key_ && key.timestamp() != 0 && key.timestamp() >= released_when_ &&
               key.timestamp() - released_when_ <= same_moment;
    }

    /// Enter and Space both press a button, and one may follow the other; Escape follows only an Escape.
    bool is_like_the_last(int key) const {
        if (key == Qt::Key_Escape) return pressed_key_ == Qt::Key_Escape;
        return presses_a_button(key) && presses_a_button(pressed_key_);
    }

    /// A repeat of the last press, or a press that follows it sooner than two presses are told apart.
    bool follows_at_once(const QKeyEvent& key, bool repeated) const {
        if (!is_like_the_last(key.key())) return false;
        if (repeated) return key.key() == pressed_key_;
        // Keys that come from no window system carry no time, and are no clerk's second press.
        if (key.timestamp() == 0 || pressed_when_ == 0) return false;
        const auto since = static_cast<qint64>(key.timestamp()) - static_cast<qint64>(pressed_when_);
        return since >= 0 && since < QGuiApplication::styleHints()->keyboardInputInterval();
    }

    bool is_tail(const QKeyEvent& key, bool repeated, const QWidget* window) const {
        // A window that has gone compares as another.
        return pressed_in_ != window && follows_at_once(key, repeated);
    }

    /// In the window of the last press, once that press has taken the keyboard to another control; that press itself
    /// may still be on its way up to the parents of the control.
    bool is_astray(const QKeyEvent& key, bool repeated, const QWidget* window) const {
        const bool same_press = !repeated && key.timestamp() == pressed_when_;
        return pressed_in_ == window && QApplication::focusWidget() != pressed_on_ && !same_press &&
               follows_at_once(key, repeated);
    }

    QPointer<QWidget> pressed_in_;
    QPointer<QWidget> pressed_on_;  ///< the control that had the keyboard as the first press came
    int pressed_key_ = 0;
    quint64 pressed_when_ = 0;
    int released_key_ = 0;
    quint64 released_when_ = 0;
    std::set<int> swallowing_;  ///< keys whose press was swallowed, until they are released
};

}  // namespace

void ensure_desktop() {
    if (QCoreApplication::instance()) return;
    if (!has_display()) throw Failure("there is no display to open a window on");

    static std::string name = "DEZOR";
    static std::array<char*, 2> arguments{name.data(), nullptr};
    static int count = 1;
    const QtMessageHandler usual = qInstallMessageHandler(leave_if_fatal);
    static auto* const application = new QApplication(count, arguments.data());
    qInstallMessageHandler(usual);

    // Qt adopts the user's locale, under which amounts would be read and written with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    application->installEventFilter(new KeyboardReturn(application));
    application->installEventFilter(new DoubleClickTail(application));
    application->installEventFilter(new KeyPressTail(application));
    give_common_look(*application);
    speak_spanish(*application);
}

QWidget* window_in_front() {
    ensure_desktop();
    return QApplication::activeModalWidget();
}

QSize room_for_a_window(const QWidget& widget) {
    // Qt learns the frame only once the window is shown: this is the most that common window managers add.
    const QMargins frame(8, 40, 8, 8);
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1280, 800);
    return available.shrunkBy(frame);
}

}  // namespace dezor

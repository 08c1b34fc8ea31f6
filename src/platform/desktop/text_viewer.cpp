/*
 * Shows a file's text in a modal, read-only window, and tells text files from others by their
 * first bytes. show_text_file() stacks a banner with the name and path, a body with the decoded
 * text and a footer with the closing button. It does not call holds_text(), so a caller that needs
 * that check makes it first.
 */
#include "platform/desktop/text_viewer.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <fstream>
#include <iterator>

#include <fmt/core.h>

#include "platform/desktop/desktop.h"
#include "platform/files/windows_1252.h"

namespace dezor {
namespace {

// Returns at most `most` bytes. The buffer is cut to what was really read, so a short file leaves
// no padding zeros, which holds_text() would take for binary content.
std::string bytes_of(const std::filesystem::path& path, std::streamsize most) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(most), '\0');
    file.read(bytes.data(), most);
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

// The whole file is decoded as UTF-8, and one invalid sequence makes all of it be read as
// Windows-1252. An "ñ" stored as the single byte F1 before a plain letter is such a case; pure
// ASCII reads the same either way.
QString text_of(const std::filesystem::path& path) {
    const std::string bytes((std::istreambuf_iterator<char>(std::ifstream(path, std::ios::binary).rdbuf())), {});
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The type must be QString and not auto: the decoder works only when its result is converted,
    // and hasError() means nothing before that.
    const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? to_qt(from_windows_1252(bytes)) : text;
}

/// Wide enough for the trace log's lines, and inside the smallest screen a clerk has.
QSize size_within(const QWidget& window) {
    // The available area leaves out taskbars. Of 1280 by 720 the window takes 1000 by 612: the
    // width meets its cap, and the height is 85 percent.
    const QRect screen = window.screen()->availableGeometry();
    return {std::min(1000, screen.width() * 9 / 10), std::min(640, screen.height() * 85 / 100)};
}

QLabel* label_as(const char* role, const QString& text) {
    auto* label = new QLabel(text);
    label->setProperty("role", role);
    return label;
}

/// The file's name, and where it is.
QWidget* banner(const std::filesystem::path& path) {
    auto* band = new QWidget;
    band->setProperty("role", "banner");
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(2);
    layout->addWidget(label_as("title", to_qt(path.filename().string())));
    QLabel* where = label_as("subtitle", to_qt(path.string()));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(where);
    return band;
}

QWidget* body(const std::filesystem::path& path) {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    QLabel* notice = label_as("notice",
                              "Ningún programa del escritorio abre este archivo, así que se muestra aquí, "
                              "solo para leerlo. Puede seleccionar y copiar su texto.");
    notice->setWordWrap(true);
    layout->addWidget(notice);

    auto* text = new QPlainTextEdit(text_of(path));
    text->setObjectName("?Texto");
    text->setReadOnly(true);
    // Long lines scroll sideways instead of wrapping, which with the fixed-width font keeps
    // columns aligned.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setStyleSheet("QPlainTextEdit { background: white; border: 1px solid #d6dbe0; }");
    // The stretch gives the text all the height that the notice leaves.
    layout->addWidget(text, 1);
    return body;
}

QWidget* footer(QDialog& window) {
    auto* footer = new QWidget;
    footer->setProperty("role", "footer");
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->addStretch();
    auto* close = new QPushButton("Cerrar");
    close->setObjectName("?Close");
    close->setProperty("role", "main");
    close->setDefault(true);
    // accept() ends the exec() in show_text_file(); as the default button, it also answers to
    // Enter.
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    layout->addWidget(close);
    return footer;
}

}  // namespace

// Looks only at the first 65,536 bytes, so a large file is not read whole and a zero byte further
// on goes unnoticed. An empty file counts as text; Latin text in UTF-16 does not, since it is full
// of zero bytes.
bool holds_text(const std::filesystem::path& path) {
    constexpr std::streamsize looked_at = 65'536;
    return bytes_of(path, looked_at).find('\0') == std::string::npos;
}

void show_text_file(const std::filesystem::path& path) {
    QDialog window(window_in_front());
    window.setWindowTitle(to_qt(fmt::format("{} - Solo lectura", path.filename().string())));
    auto* whole = new QVBoxLayout(&window);
    whole->setContentsMargins({});
    whole->setSpacing(0);
    whole->addWidget(banner(path));
    whole->addWidget(body(path), 1);
    whole->addWidget(footer(window));
    // Sized once its parts are in place, and before exec() shows it.
    window.resize(size_within(window));
    window.exec();
}

}  // namespace dezor

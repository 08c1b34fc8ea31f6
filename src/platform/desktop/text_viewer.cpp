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

std::string bytes_of(const std::filesystem::path& path, std::streamsize most) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(most), '\0');
    file.read(bytes.data(), most);
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

QString text_of(const std::filesystem::path& path) {
    const std::string bytes((std::istreambuf_iterator<char>(std::ifstream(path, std::ios::binary).rdbuf())), {});
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? to_qt(from_windows_1252(bytes)) : text;
}

/// Wide enough for the trace log's lines, and inside the smallest screen a clerk has.
QSize size_within(const QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    return {std::min(1000, screen.width() * 9 / 10), std::min(640, screen.height() * 85 / 100)};
}

}  // namespace

bool holds_text(const std::filesystem::path& path) {
    constexpr std::streamsize looked_at = 65'536;
    return bytes_of(path, looked_at).find('\0') == std::string::npos;
}

void show_text_file(const std::filesystem::path& path) {
    QDialog window(window_in_front());
    window.setWindowTitle(to_qt(fmt::format("{} - Solo lectura", path.filename().string())));

    auto* band = new QWidget;
    band->setProperty("role", "banner");
    auto* heading = new QVBoxLayout(band);
    heading->setContentsMargins(20, 12, 20, 12);
    heading->setSpacing(2);
    auto* title = new QLabel(to_qt(path.filename().string()));
    title->setProperty("role", "title");
    auto* where = new QLabel(to_qt(path.string()));
    where->setProperty("role", "subtitle");
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    heading->addWidget(title);
    heading->addWidget(where);

    auto* body = new QWidget;
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(20, 16, 20, 16);
    content->setSpacing(10);
    auto* notice = new QLabel(
        "Ningún programa del escritorio abre este archivo, así que se muestra aquí, solo para "
        "leerlo. Puede seleccionar y copiar su texto.");
    notice->setProperty("role", "notice");
    notice->setWordWrap(true);
    auto* text = new QPlainTextEdit(text_of(path));
    text->setObjectName("?Texto");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setStyleSheet("QPlainTextEdit { background: white; border: 1px solid #d6dbe0; }");
    content->addWidget(notice);
    content->addWidget(text, 1);

    auto* footer = new QWidget;
    footer->setProperty("role", "footer");
    auto* buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(20, 10, 20, 10);
    buttons->addStretch();
    auto* close = new QPushButton("Cerrar");
    close->setObjectName("?Close");
    close->setProperty("role", "main");
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    buttons->addWidget(close);

    auto* whole = new QVBoxLayout(&window);
    whole->setContentsMargins({});
    whole->setSpacing(0);
    whole->addWidget(band);
    whole->addWidget(body, 1);
    whole->addWidget(footer);
    window.resize(size_within(window));
    window.exec();
}

}  // namespace dezor

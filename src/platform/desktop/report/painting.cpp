/*
 * Paints a page through a QPainter, and does the measuring that painting and metafiles share.
 * paint_page() scales page units to the width it is given, then draws pictures, rules and texts in
 * that order, so texts lie on top. set_text() settles where a text begins and how far it is
 * squeezed, and fitted() the size and place of a picture. The metafile code calls these two as
 * well, so a change in them also alters the page files.
 */
#include "platform/desktop/report/painting.h"

#include <QFontMetricsF>
#include <numeric>

#include "platform/files/file.h"

namespace dezor {
namespace {

/// Enough for a logo at 300 dots an inch.
constexpr int units_per_pixel = 3;

QFont font_of(const Typeface& typeface) {
    QFont font(QString::fromStdString(typeface.name));
    // The size is in pixels because the painter is scaled to page units, which makes one pixel of
    // the font one unit. Without kerning or hinting, the advances that set_text() adds up one by
    // one agree with the text drawn whole.
    font.setPixelSize(typeface.height());
    font.setBold(typeface.bold);
    font.setItalic(typeface.italic);
    font.setUnderline(typeface.underlined);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paint_text(QPainter& painter, const PrintedText& text) {
    const SetText set = set_text(text);
    // The lowest byte is red: 0xFF0000 gives 0, 0 and 255, a pure blue.
    const auto part = [&](int shift) { return static_cast<int>(text.typeface.colour >> shift & 0xFF); };
    painter.save();
    painter.setFont(font_of(text.typeface));
    painter.setPen(QColor(part(0), part(8), part(16)));
    // The origin moves to the start of the text before the scaling, so that narrowing squeezes the
    // letters and not the distance from the left of the page.
    painter.translate(set.left, text.baseline());
    painter.scale(set.narrowing, 1);
    painter.drawText(QPointF(), QString::fromStdString(text.text));
    painter.restore();
}

}  // namespace

void paint_page(QPainter& painter, const Page& page, double width) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(width / page_width, width / page_width);
    for (const PrintedPicture& picture : page.pictures) {
        const auto [image, place] = fitted(picture);
        // A picture that was left out comes as a null image, for which nothing is drawn.
        painter.drawImage(place, image);
    }
    painter.setPen(QPen(Qt::black, PrintedRule::thickness));
    for (const PrintedRule& rule : page.rules) painter.drawLine(rule.left, rule.top, rule.left + rule.width, rule.top);
    for (const PrintedText& text : page.texts) paint_text(painter, text);
    painter.restore();
}

SetText set_text(const PrintedText& text) {
    const QFontMetricsF metrics(font_of(text.typeface));
    SetText set;
    for (const QChar character : QString::fromStdString(text.text)) {
        set.advances.push_back(metrics.horizontalAdvance(character));
    }
    const double natural = std::reduce(set.advances.begin(), set.advances.end());
    // A text 400 wide in a box of 300 is narrowed to 0.75 and leaves no spare room. One 200 wide
    // keeps its shape and leaves 100, which moves it by 50 when centred and by 100 when set right.
    if (natural > text.box.width) set.narrowing = text.box.width / natural;
    for (double& advance : set.advances) advance *= set.narrowing;

    const double spare = text.box.width - natural * set.narrowing;
    set.left = text.box.left + (text.align == Align::left ? 0 : text.align == Align::centre ? spare / 2 : spare);
    return set;
}

FittedPicture fitted(const PrintedPicture& picture) {
    // The logo's file comes from a setting, and Qt's reader opens and closes whatever it names: a file of the open
    // database loses its locks that way, so it is left out like any file that holds no picture.
    if (is_a_database_file(picture.file)) return {};
    const QImage original(QString::fromStdString(picture.file.string()));
    if (original.isNull()) return {};

    const QSize size = original.size().scaled(picture.box.width, picture.box.height, Qt::KeepAspectRatio);
    // A square picture in a box of 1200 by 600 covers 600 by 600 units and keeps at most 200 by
    // 200 pixels. A smaller original is not enlarged, and a very thin one still has a pixel each
    // way.
    QImage image(original.size().boundedTo(size / units_per_pixel).expandedTo({1, 1}), QImage::Format_BGR888);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, original.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return {image, QRect(QPoint(picture.box.left, picture.box.top), size)};
}

}  // namespace dezor

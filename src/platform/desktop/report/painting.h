#pragma once

#include <QImage>
#include <QPainter>

#include "platform/desktop/report/page.h"

namespace dezor {

/// Draws the page `width` pixels wide from the painter's origin.
void paint_page(QPainter& painter, const Page& page, double width);

/// Where a text begins and how far each of its characters advances, in page units. One too long for its box is
/// narrowed rather than cut, since it may be an amount.
struct SetText {
    double left = 0;
    double narrowing = 1;
    std::vector<double> advances{};
};
SetText set_text(const PrintedText& text);

/// The picture on a white ground, and the part of its box that it covers.
struct FittedPicture {
    QImage image;
    QRect place;
};
FittedPicture fitted(const PrintedPicture& picture);

}  // namespace dezor

/*
 * Appends the texts of one line to a Page, each box taking its left and width from a column and
 * its top from the line. Dates and amounts are turned into text first and go through the string
 * overload.
 */
#pragma once

#include "platform/desktop/report/page.h"
#include "platform/values/date.h"

namespace dezor {

struct PrintColumn {
    int left;
    int width;
    Align align = Align::left;
};

// From the left of `from` to the right edge of `to`: columns at 100, 50 wide, and at 200, 80 wide,
// give one at 100, 180 wide.
constexpr PrintColumn spanning(PrintColumn from, PrintColumn to, Align align) {
    return {from.left, to.left + to.width - from.left, align};
}

/// Writes one line of a band, column by column.
struct BandLine {
    static constexpr int height = 140;

    void operator()(PrintColumn column, std::string_view text) const {
        band.texts.push_back({{column.left, top, column.width, height}, std::string(text), column.align, typeface});
    }
    void operator()(PrintColumn column, Date date) const { (*this)(column, dotted(date)); }
    void operator()(PrintColumn column, Whole amount) const {
        (*this)(column, grouped(static_cast<double>(amount), 0));
    }
    void operator()(PrintColumn column, double amount) const { (*this)(column, grouped(amount)); }

    Page& band;
    int top = 0;
    Typeface typeface{};
};

}  // namespace dezor

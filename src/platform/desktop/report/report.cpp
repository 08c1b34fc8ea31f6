/*
 * Splits a report into pages once, when it is built, and draws a page only when it is asked for.
 * The constructor runs fill() from each page's start to the next with a callback that draws
 * nothing, and keeps the starts. page() runs the same fill() from one of those starts with a
 * callback that draws, so the layout counted and the layout drawn agree. A change to what fits
 * belongs in fill(), where both passes see it.
 */
#include "platform/desktop/report/report.h"

namespace dezor {
namespace {

constexpr int side_margin = (page_width - Report::width) / 2;
constexpr int top_margin = 250;
constexpr int bottom_margin = 500;

// The low 12 bits of fontstyle are the weight and two bits above them are flags: 0x12BC is weight
// 700 with 0x1000, so bold and italic. Size and colour are clamped to their ranges before they are
// narrowed.
std::optional<Typeface> imposed_typeface(const Qrt& qrt) {
    if (!qrt.slcfont) return std::nullopt;
    return Typeface{.name = qrt.typeface.str(),
                    .points = static_cast<int>(std::clamp<Whole>(qrt.fontsize, 1, 72)),
                    .bold = (qrt.fontstyle & 0x0FFF) >= 700,
                    .italic = (qrt.fontstyle & 0x1000) != 0,
                    .underlined = (qrt.fontstyle & 0x2000) != 0,
                    .colour = static_cast<unsigned>(std::clamp<Whole>(qrt.fontcolor, 0, 0xFFFFFF))};
}

// A band is drawn from its own top left corner, so each of its boxes is shifted by the side margin
// and by the band's top on the page.
void put_band(Page& page, Page band, int top) {
    const auto move = [&](auto& corner) {
        corner.left += side_margin;
        corner.top += top;
    };
    for (PrintedText& text : band.texts) move(page.texts.emplace_back(std::move(text)).box);
    for (PrintedRule& rule : band.rules) move(page.rules.emplace_back(rule));
    for (PrintedPicture& picture : band.pictures) move(page.pictures.emplace_back(std::move(picture)).box);
}

}  // namespace

Report::Report(std::string report_title, const Qrt& qrt, Bands header, std::vector<Bands> body)
    : title(std::move(report_title)),
      paper{qrt.landscape},
      header_(std::move(header)),
      body_(std::move(body)),
      imposed_(imposed_typeface(qrt)) {
    // Empty sets must go before the pages are counted: after() compares the index with count once
    // it has been raised, and would never leave a set of 0.
    std::erase_if(body_, [](const Bands& bands) { return bands.count == 0; });
    for (Place place; place.bands < body_.size(); place = fill(
                                                      place, [](Place, int) {}))
        starts_.push_back(place);
}

// Fitting comes first and `take` last, so a band given back to the next page is never drawn on
// this one. At least one band from `place` on stays, even one too high for the page, so each call
// moves forward.
Report::Place Report::fill(Place place, const std::function<void(Place, int)>& take) const {
    std::vector<std::pair<Place, int>> fitted;
    int top = top_margin + header_.height;
    const std::optional<Place> continued = title_over(place);
    if (continued) {
        fitted.emplace_back(*continued, top);
        top += body_[continued->bands].height;
    }
    // Where the page's own bands begin in `fitted`, after a repeated title, which must not count
    // as progress.
    const std::size_t first = fitted.size();
    do {
        fitted.emplace_back(place, top);
        top += body_[place.bands].height;
        place = after(place);
    } while (place.bands < body_.size() && top + body_[place.bands].height <= paper.height() - bottom_margin);

    // `next` is passed by value, since it may be a copy of the very entry that is popped here.
    const auto begin_next_page_at = [&](Place next) {
        while (fitted.back().first >= next) fitted.pop_back();
        place = next;
    };
    const std::optional<Place> title = place.bands < body_.size() ? title_over(place) : std::nullopt;
    // A title that already heads the page stays: moving it would leave the page empty.
    if (title && *title > fitted[first].first && fits_one_page(*title)) {
        begin_next_page_at(*title);
    } else {
        // With 40 rows and a total that falls on the next page, row 40 goes along with the total.
        // It repeats while the band moved may not open a page either.
        while (place.bands < body_.size() && opens_no_page(place) && fitted.size() > first + 1)
            begin_next_page_at(fitted.back().first);
    }
    for (const auto& [fitted_place, fitted_top] : fitted) take(fitted_place, fitted_top);
    return place;
}

Report::Place Report::after(Place place) const {
    return ++place.index == body_[place.bands].count ? Place{place.bands + 1, 0} : place;
}

bool Report::opens_no_page(Place place) const {
    return place.index == 0 && body_[place.bands].opens_no_page;
}

// Counts the title's whole set and the sets it keeps, under the header that every page repeats.
bool Report::fits_one_page(Place title) const {
    const std::size_t end = std::min(body_.size(), title.bands + body_[title.bands].keeps_with + 1);
    int height = top_margin + header_.height;
    for (std::size_t bands = title.bands; bands < end; ++bands) {
        height += body_[bands].height * static_cast<int>(body_[bands].count);
    }
    return height <= paper.height() - bottom_margin;
}

// The first title whose reach covers the place wins: one in set 2 that keeps 2 covers sets 3 and
// 4, but not itself.
std::optional<Report::Place> Report::title_over(Place place) const {
    for (std::size_t title = 0; title < place.bands; ++title) {
        if (place.bands <= title + body_[title].keeps_with) return Place{title, body_[title].count - 1};
    }
    return std::nullopt;
}

Page Report::page(int number) const {
    Page page;
    put_band(page, header_.draw(number), top_margin);
    fill(starts_.at(number - 1),
         [&](Place place, int top) { put_band(page, body_[place.bands].draw(place.index), top); });
    conteopaginas(page, paper, page_count(), number);
    // Comes after the foot is added, so that an imposed typeface covers header, bands and page
    // count alike.
    for (PrintedText& text : page.texts) text.typeface = imposed_.value_or(text.typeface);
    return page;
}

void conteopaginas(Page& page, const Paper& paper, int total, int number) {
    const Box foot{side_margin, paper.height() - bottom_margin + 60, Report::width, 160};
    page.texts.push_back({foot, fmt::format("{} de {}", number, total), Align::centre});
}

}  // namespace dezor

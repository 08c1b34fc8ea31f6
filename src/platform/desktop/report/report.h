#pragma once

#include <functional>
#include <optional>

#include "platform/desktop/report/page.h"
#include "platform/dictionary/globals.h"

namespace dezor {

/// Bands of one height that follow each other down the pages. Each is drawn only when its page is wanted, so that a
/// long report takes no more memory than its data.
struct Bands {
    std::size_t count = 1;
    int height = 0;
    std::function<Page(std::size_t index)> draw{};  ///< measured from the band's own top left corner
    bool opens_no_page = false;  ///< a total or a closing line, which takes the band before it to the next page
    /// A title, and how many of the sets after it keep to its page with it when one page can hold them all. Where
    /// they cannot, the title is drawn again at the head of the page on which they continue.
    std::size_t keeps_with = 0;
};

/// A header on every page, and under it as many bands as fit. Without bands it has no pages.
class Report {
public:
    /// What the margins leave to the bands.
    static constexpr int width = 10'500;

    /// The paper and any imposed typeface come from `qrt`. The header is drawn with the page's number, from 1.
    Report(std::string report_title, const Qrt& qrt, Bands header, std::vector<Bands> body);

    int page_count() const { return static_cast<int>(starts_.size()); }

    /// From 1.
    Page page(int number) const;

    const std::string title;
    const Paper paper;

private:
    struct Place {
        std::size_t bands = 0;
        std::size_t index = 0;

        auto operator<=>(const Place&) const = default;
    };

    /// Tells `take` of each band that fits on the page from `place` on, and returns where the next page begins.
    Place fill(Place place, const std::function<void(Place, int top)>& take) const;

    Place after(Place place) const;
    bool opens_no_page(Place place) const;

    /// The title of the sets that keep together with it, when `place` is among them.
    std::optional<Place> title_over(Place place) const;
    bool fits_one_page(Place title) const;

    Bands header_;
    std::vector<Bands> body_;
    std::optional<Typeface> imposed_;
    std::vector<Place> starts_;
};

/// Tells on the page how many the report has, which is known only once it has ended.
void conteopaginas(Page& page, const Paper& paper, int total, int number);

}  // namespace dezor

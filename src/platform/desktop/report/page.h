#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A printed page as data, for the screen, the printer and the page files to draw alike.

namespace dezor {

/// Every page is this many units wide: thousandths of an inch on a letter sheet laid on its side. Upright, the same
/// layout is drawn smaller and the page takes more lines.
inline constexpr int page_width = 11'000;

struct Paper {
    bool landscape = true;

    int height() const { return landscape ? 8'500 : 14'235; }
    int units_per_inch() const { return landscape ? 1'000 : 1'294; }
};

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Typeface {
    std::string name = "Arial";
    int points = 7;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    unsigned colour = 0;  ///< 0xBBGGRR

    int height() const { return points * 1'000 / 72; }
    bool operator==(const Typeface&) const = default;
};

enum class Align { left, centre, right };

struct PrintedText {
    Box box{};
    std::string text{};
    Align align = Align::left;
    Typeface typeface{};

    int baseline() const { return box.top + box.height / 2 + typeface.height() / 3; }
};

/// A horizontal line.
struct PrintedRule {
    static constexpr int thickness = 8;

    int left = 0;
    int top = 0;
    int width = 0;
};

/// Fitted into its box with its proportions kept; left out when the file is no picture.
struct PrintedPicture {
    Box box{};
    std::filesystem::path file{};
};

/// What is printed on a page, or on one band of it.
struct Page {
    std::vector<PrintedText> texts{};
    std::vector<PrintedRule> rules{};
    std::vector<PrintedPicture> pictures{};
};

}  // namespace dezor

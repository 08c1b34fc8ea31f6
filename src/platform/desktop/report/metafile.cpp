/*
 * Turns a Page into the bytes of a placeable Windows metafile. The constructor of Metafile records
 * the window, the text alignment and the pen, each draw() adds its records, and finish() puts the
 * headers in front, since sizes and the number of objects are known only then. Coordinates stay in
 * page units, and the first header says how many of them make an inch. Records hold their
 * parameters in reverse, so y comes before x and height before width.
 */
#include "platform/desktop/report/metafile.h"

#include "platform/desktop/report/painting.h"
#include "platform/files/windows_1252.h"

// A metafile is two headers and a list of drawing records, all in little-endian words of 16 bits.

namespace dezor {
namespace {

enum Function {
    end_of_file = 0x0000,
    set_background_mode = 0x0102,
    select_object = 0x012D,
    set_text_align = 0x012E,
    set_text_colour = 0x0209,
    set_window_origin = 0x020B,
    set_window_extent = 0x020C,
    line_to = 0x0213,
    move_to = 0x0214,
    create_pen = 0x02FA,
    create_font = 0x02FB,
    text_out = 0x0A32,
    stretch_bitmap = 0x0F43,
};

constexpr int transparent = 1;
constexpr int on_baseline = 24;
constexpr long source_copy = 0x00CC'0020;

// Keeps the low 16 bits of each value, low byte first: -97 becomes 9F FF. Higher bits are dropped
// silently, so a larger value needs double_word().
std::string words(std::initializer_list<long> values) {
    std::string bytes;
    for (const long value : values) bytes += {static_cast<char>(value), static_cast<char>(value >> 8)};
    return bytes;
}

std::string double_word(long value) {
    return words({value, value >> 16});
}

// A size that is already a multiple gains nothing: padded to 4, 5 bytes gain three zeros and 8
// gain none.
std::string padded_to(std::size_t multiple, std::string bytes) {
    bytes.append((multiple - bytes.size() % multiple) % multiple, '\0');
    return bytes;
}

// Counts on an even number of bytes; an odd one would be lost from the count, so parameters are
// padded before they get here.
long size_in_words(const std::string& bytes) {
    return std::ssize(bytes) / 2;
}

// The negative height asks for the height of the characters rather than of the whole cell: 7
// points give -97. The name is cut to 31 bytes so that a zero still ends it within its 32.
std::string font_description(const Typeface& typeface) {
    const std::string styles{static_cast<char>(typeface.italic), static_cast<char>(typeface.underlined)};
    return words({-typeface.height(), 0, 0, 0, typeface.bold ? 700 : 400}) + padded_to(8, styles) +
           padded_to(32, to_windows_1252(typeface.name).substr(0, 31) + '\0');
}

/// 24 bits a pixel, the bottom row first.
std::string bitmap_of(const QImage& image) {
    // The fields after the 24 stay zero, which means no compression among other things.
    std::string bytes = double_word(40) + double_word(image.width()) + double_word(image.height()) + words({1, 24});
    bytes = padded_to(40, bytes);
    for (int row = image.height() - 1; row >= 0; --row) {
        const auto* pixels = reinterpret_cast<const char*>(image.constScanLine(row));
        // The pixels are copied as they are, which is right only for the Format_BGR888 that
        // fitted() makes. Rows must fill whole groups of 4 bytes: 5 pixels are 15 bytes and gain
        // one.
        bytes += padded_to(4, std::string(pixels, 3UL * image.width()));
    }
    return bytes;
}

class Metafile {
public:
    explicit Metafile(const Paper& paper) : paper_(paper) {
        add(set_window_origin, words({0, 0}));
        add(set_window_extent, words({paper.height(), page_width}));
        add(set_background_mode, words({transparent}));
        add(set_text_align, words({on_baseline}));
        // As the first object created, the pen gets number 0, which the next record selects. It
        // must stay ahead of the fonts, as use() counts on it.
        add(create_pen, words({0, PrintedRule::thickness, 0}) + double_word(0));
        add(select_object, words({0}));
    }

    void draw(const PrintedRule& rule) {
        add(move_to, words({rule.top, rule.left}));
        add(line_to, words({rule.top, rule.left + rule.width}));
    }

    /// Every character is given its place, so that columns hold whatever fonts the reader has.
    void draw(const PrintedText& text) {
        if (text.text.empty()) return;
        use(text.typeface);
        const std::string characters = to_windows_1252(text.text);
        SetText set = set_text(text);
        // set_text() gives an advance for each QChar, while the record needs one for each byte of
        // Windows-1252; this evens out any difference between the two counts.
        set.advances.resize(characters.size());

        // An odd number of characters is padded so that the advances begin on a whole word, but
        // the count written is the unpadded one.
        std::string parameters =
            words({text.baseline(), std::lround(set.left), std::ssize(characters), 0}) + padded_to(2, characters);
        for (const double advance : set.advances) parameters += words({std::lround(advance)});
        add(text_out, parameters);
    }

    void draw(const PrintedPicture& picture) {
        const auto [image, place] = fitted(picture);
        if (image.isNull()) return;
        // The source size is in pixels and the place in page units; the reader of the file
        // stretches one to the other.
        add(stretch_bitmap, double_word(source_copy) + words({0, image.height(), image.width(), 0, 0}) +
                                words({place.height(), place.width(), place.top(), place.left()}) + bitmap_of(image));
    }

    std::string finish() {
        add(end_of_file, "");
        constexpr long header_words = 9;
        // The total counts this header and the records, but not the placement header before it.
        // The objects are the pen and the fonts.
        const std::string header = words({1, header_words, 0x0300}) +
                                   double_word(header_words + size_in_words(records_)) +
                                   words({1 + std::ssize(fonts_)}) + double_word(longest_record_) + words({0});
        return placement() + header + records_;
    }

private:
    void add(Function function, const std::string& parameters) {
        // The 3 are two words for the size and one for the function: a move_to with its two
        // parameters takes 5.
        const long size = 3 + size_in_words(parameters);
        longest_record_ = std::max(longest_record_, size);
        records_ += double_word(size) + words({function}) + parameters;
    }

    /// Objects are numbered as they are created, and the pen was the first.
    void use(const Typeface& typeface) {
        // For a new typeface this is the size of the list, which is also the index it gets when
        // added: the first font has index 0 and object number 1.
        const long font = std::ranges::find(fonts_, typeface) - fonts_.begin();
        if (font == font_in_use_) return;
        if (font == std::ssize(fonts_)) add(create_font, font_description(fonts_.emplace_back(typeface)));
        add(select_object, words({1 + font}));
        // Colour is part of what makes typefaces equal, so setting it only when the font changes
        // is enough.
        add(set_text_colour, double_word(typeface.colour));
        font_in_use_ = font;
    }

    /// The header that gives the picture its size on paper.
    std::string placement() const {
        const std::initializer_list<long> fields{
            0xCDD7, 0x9AC6, 0, 0, 0, page_width, paper_.height(), paper_.units_per_inch(), 0, 0};
        // The checksum is the exclusive or of the ten words before it, so a changed field needs no
        // other care.
        long checksum = 0;
        for (const long field : fields) checksum ^= field;
        return words(fields) + words({checksum});
    }

    Paper paper_;
    std::string records_;
    long longest_record_ = 0;
    std::vector<Typeface> fonts_;
    long font_in_use_ = -1;
};

}  // namespace

std::string metafile_of(const Page& page, const Paper& paper) {
    Metafile metafile(paper);
    // Later records cover earlier ones, so pictures go first and texts end on top.
    for (const PrintedPicture& picture : page.pictures) metafile.draw(picture);
    for (const PrintedRule& rule : page.rules) metafile.draw(rule);
    for (const PrintedText& text : page.texts) metafile.draw(text);
    return metafile.finish();
}

}  // namespace dezor

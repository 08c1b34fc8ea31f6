/*
 * Converts between UTF-8 and Windows-1252 through one table of 128 UTF-8 forms, indexed by byte
 * minus 0x80. Reading looks a byte up by position, and writing searches the table for the
 * character and turns its position back into a byte. Pure ASCII text is copied without touching
 * the table.
 */
#include "platform/files/windows_1252.h"

#include <algorithm>
#include <array>

#include "platform/values/text.h"

namespace dezor {
namespace {

/// The UTF-8 form of the bytes 0x80 to 0xFF. From 0xA0 on, a byte is its own code point.
const std::array<std::string, 128>& upper_half() {
    static const auto table = [] {
        constexpr std::string_view irregular = "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
        std::array<std::string, 128> forms;
        for (unsigned at = 0; at < 32; ++at) forms[at] = characters(irregular, at, 1);
        for (unsigned at = 32; at < 128; ++at) {
            // For 0xE9, at is 105: 0xC2 + 1 and 0x80 + 41 give C3 A9, the UTF-8 form of "é".
            forms[at] = {static_cast<char>(0xC2 + at / 64), static_cast<char>(0x80 + at % 64)};
        }
        return forms;
    }();
    return table;
}

bool is_ascii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

}  // namespace

std::string from_windows_1252(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), is_ascii)) return std::string(bytes);
    std::string text;
    for (const char byte : bytes) {
        text += is_ascii(byte) ? std::string(1, byte) : upper_half()[static_cast<unsigned char>(byte) - 0x80];
    }
    return text;
}

std::string to_windows_1252(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), is_ascii)) return std::string(text);
    const auto& forms = upper_half();
    std::string bytes;
    while (!text.empty()) {
        const std::string_view character = is_ascii(text[0]) ? text.substr(0, 1) : characters(text, 0, 1);
        const auto* form = std::find(forms.begin(), forms.end(), character);
        // The table holds no ASCII, so an ASCII byte also ends the search unfound and stands for
        // itself.
        const char stand_in = is_ascii(text[0]) ? text[0] : '?';
        bytes += form == forms.end() ? stand_in : static_cast<char>(0x80 + (form - forms.begin()));
        // At least one byte goes each time, or an empty character would keep the loop from ending.
        text.remove_prefix(std::max<std::size_t>(character.size(), 1));
    }
    return bytes;
}

}  // namespace dezor

#include "platform/values/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dezor {
namespace {

bool continues_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

/// The length of the control character at `at`, or 0.
std::size_t control_at(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return 1;
    const bool c1 = byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F &&
                    static_cast<unsigned char>(text[at + 1]) >= 0x80;
    return c1 ? 2 : 0;
}

std::size_t bytes_of(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        if (!continues_character(text[end]) && count-- == 0) break;
    }
    return end;
}

constexpr std::uint64_t in_each_byte(unsigned char byte) {
    return 0x0101'0101'0101'0101U * byte;
}

/// Marks the high bit of a byte of the word wherever one is below `limit`, which is at most 0x80, and leaves the word
/// without marks when none is: a borrow can only mark the bytes above one that is.
constexpr std::uint64_t bytes_below(std::uint64_t word, unsigned char limit) {
    return (word - in_each_byte(limit)) & ~word & in_each_byte(0x80);
}

/// Nonzero where a byte of the word may begin a control character: below 0x20, DEL, or the first byte of the controls
/// that UTF-8 writes in two.
constexpr std::uint64_t may_begin_control(std::uint64_t word) {
    return bytes_below(word, 0x20) | bytes_below(word ^ in_each_byte(0x7F), 1) |
           bytes_below(word ^ in_each_byte(0xC2), 1);
}

/// Nonzero when some byte of the text may begin a control character. The bytes are read eight at a time: a text
/// shorter than that is filled out with blanks, and in a longer one the last eight overlap the eight before them.
std::uint64_t suspect_bytes(std::string_view text) {
    constexpr std::size_t width = sizeof(std::uint64_t);
    std::uint64_t word = in_each_byte(' ');
    if (text.size() < width) {
        if (!text.empty()) std::memcpy(&word, text.data(), text.size());
        return may_begin_control(word);
    }
    std::uint64_t suspect = 0;
    for (std::size_t at = 0; at < text.size(); at += width) {
        std::memcpy(&word, text.data() + std::min(at, text.size() - width), width);
        suspect |= may_begin_control(word);
    }
    return suspect;
}

/// In UTF-8 the letters à to þ are 0xC3 and a second byte that lies, as in ASCII, 0x20 above their capitals'.
char capital_at(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool plain = byte >= 'a' && byte <= 'z';
    const bool accented = byte >= 0xA0 && byte <= 0xBE && byte != 0xB7 && at > 0 && text[at - 1] == '\xC3';
    return static_cast<char>(plain || accented ? byte - 0x20 : byte);
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    text = clipped(text);
    return text.empty() ? text : text.substr(text.find_first_not_of(' '));
}

std::string upper(std::string_view text) {
    std::string capitals(clipped(text));
    for (std::size_t at = 0; at < capitals.size(); ++at) capitals[at] = capital_at(text, at);
    return capitals;
}

bool same_in_any_case(std::string_view left, std::string_view right) {
    left = clipped(left);
    right = clipped(right);
    if (left.size() != right.size()) return false;
    for (std::size_t at = 0; at < left.size(); ++at) {
        if (capital_at(left, at) != capital_at(right, at)) return false;
    }
    return true;
}

std::size_t hash_in_any_case(std::string_view text) {
    text = clipped(text);
    std::size_t hash = 14'695'981'039'346'656'037U;  // FNV-1a over the capitals
    for (std::size_t at = 0; at < text.size(); ++at) {
        hash = (hash ^ static_cast<unsigned char>(capital_at(text, at))) * 1'099'511'628'211U;
    }
    return hash;
}

bool contains_in_any_case(std::string_view text, std::string_view part) {
    return upper(text).find(upper(part)) != std::string::npos;
}

std::string_view characters(std::string_view text, std::size_t skipped, std::size_t count) {
    text.remove_prefix(bytes_of(text, skipped));
    return text.substr(0, bytes_of(text, count));
}

std::string padded(std::string_view text, std::size_t width) {
    std::string field(characters(text, 0, width));
    const std::size_t length = field.size() - std::count_if(field.begin(), field.end(), continues_character);
    return field.append(width - length, ' ');
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        items.push_back(trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    return items;
}

bool has_control_characters(std::string_view text) {
    // Every trace line is checked, and some runs write millions: a pass over eight bytes at a time clears nearly all
    // of them, and only a line with a byte that may begin a control character is looked at closely.
    if (suspect_bytes(text) == 0) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (control_at(text, at) != 0) return true;
    }
    return false;
}

std::string visible(std::string_view text) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t length = control_at(text, at);
        if (length == 0) {
            shown += text[at];
            continue;
        }
        const auto code = static_cast<unsigned char>(text[at + length - 1]);
        shown.append(length == 1 ? "\\x" : "\\u00").append(1, digits[code >> 4U]).append(1, digits[code & 0xFU]);
        at += length - 1;
    }
    return shown;
}

bool AnyText::assign(std::string_view text, std::size_t width) {
    const std::size_t nul = text.find('\0');
    text = text.substr(0, nul);
    if (text.size() > width) text = characters(text, 0, width);
    keep(clipped(text));
    return nul == std::string_view::npos;
}

void AnyText::keep(std::string_view text) {
    char* const held = on_heap() ? heap() : nullptr;  // freed last: the text may lie in it
    if (text.size() > in_place) {
        char* const copy = new char[text.size()];
        std::memcpy(copy, text.data(), text.size());
        std::memcpy(bytes_, &copy, sizeof copy);
    } else if (!text.empty()) {
        std::memmove(bytes_, text.data(), text.size());
    }
    size_ = static_cast<std::uint32_t>(text.size());
    delete[] held;
}

}  // namespace dezor

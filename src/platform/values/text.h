#pragma once

#include <compare>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace dezor {

/// The text without its trailing blanks.
constexpr std::string_view clipped(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// The text without blanks at either end.
std::string_view trimmed(std::string_view text);

/// The text clipped and in capitals, accented letters and ñ included.
std::string upper(std::string_view text);

bool same_in_any_case(std::string_view left, std::string_view right);
bool contains_in_any_case(std::string_view text, std::string_view part);

/// At most `count` characters (not bytes) of the text, after passing over `skipped` of them.
std::string_view characters(std::string_view text, std::size_t skipped, std::size_t count);

/// Exactly `width` characters: cut, or filled with blanks on the right.
std::string padded(std::string_view text, std::size_t width);

/// The trimmed items of a list; none when the text is empty.
std::vector<std::string_view> split(std::string_view text, char separator);

/// What every Text<N> is, whatever its width. Trailing blanks are never kept and never compared.
class AnyText {
public:
    operator std::string_view() const { return characters_; }
    const std::string& str() const { return characters_; }
    bool blank() const { return characters_.empty(); }

    /// Whether this is `code` in capitals or in small letters; == tells them apart.
    bool is(std::string_view code) const { return same_in_any_case(characters_, code); }

    /// For the row mapping, which knows a column's width only at run time.
    void assign(std::string_view text, std::size_t width);

    friend bool operator==(const AnyText&, const AnyText&) = default;
    friend std::strong_ordering operator<=>(const AnyText&, const AnyText&) = default;
    friend bool operator==(const AnyText& left, std::string_view right) { return left.characters_ == clipped(right); }

private:
    std::string characters_;
};

/// A text of at most N characters, cut on assignment.
template <std::size_t N>
class Text : public AnyText {
public:
    Text() = default;
    Text(const std::convertible_to<std::string_view> auto& text) { assign(text, N); }
};

}  // namespace dezor

template <std::size_t N>
struct std::hash<dezor::Text<N>> : std::hash<std::string_view> {};

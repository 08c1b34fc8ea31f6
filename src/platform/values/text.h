#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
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
/// The same for every two texts that are the same in any case.
std::size_t hash_in_any_case(std::string_view text);
bool contains_in_any_case(std::string_view text, std::string_view part);

/// At most `count` characters (not bytes) of the text, after passing over `skipped` of them.
std::string_view characters(std::string_view text, std::size_t skipped, std::size_t count);

/// Exactly `width` characters: cut, or filled with blanks on the right.
std::string padded(std::string_view text, std::size_t width);

/// The trimmed items of a list; none when the text is empty.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Whether the text holds a control character: a byte below a blank, DEL, or one of the controls that UTF-8 writes in
/// two bytes.
bool has_control_characters(std::string_view text);

/// The text with each control character written as a visible escape, such as \x1b for ESC. Outside data reaches
/// the trace log and the terminal this way, where it could otherwise move the cursor, retitle the window or split a
/// line in two.
std::string visible(std::string_view text);

/// What every Text<N> is, whatever its width. Trailing blanks are never kept and never compared.
/// A run holds every employee's row with some forty codes each, and most codes are short: a text of up to 12 bytes
/// is kept in place, so that a text takes 16 bytes rather than the 32 of a std::string.
class AnyText {
public:
    AnyText() = default;
    /// A row is copied whole, codes and all: a text in place is copied as its bytes.
    AnyText(const AnyText& other) {
        if (other.on_heap()) {
            keep(other);
        } else {
            size_ = other.size_;
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        }
    }
    AnyText(AnyText&& other) noexcept : size_(other.size_) {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.size_ = 0;
    }
    AnyText& operator=(const AnyText& other) {
        if (on_heap() || other.on_heap()) {
            if (this != &other) keep(other);
        } else {
            size_ = other.size_;
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        }
        return *this;
    }
    AnyText& operator=(AnyText&& other) noexcept {
        std::swap(size_, other.size_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    ~AnyText() {
        if (on_heap()) delete[] heap();
    }

    operator std::string_view() const { return {data(), size_}; }
    std::string str() const { return std::string(std::string_view(*this)); }
    bool blank() const { return size_ == 0; }

    /// Whether this is `code` in capitals or in small letters; == tells them apart.
    bool is(std::string_view code) const { return same_in_any_case(*this, code); }

    /// For the row mapping, which knows a column's width only at run time. A text ends at a NUL byte: false when
    /// there was one.
    bool assign(std::string_view text, std::size_t width);

    friend bool operator==(const AnyText& left, const AnyText& right) {
        return std::string_view(left) == std::string_view(right);
    }
    friend std::strong_ordering operator<=>(const AnyText& left, const AnyText& right) {
        return std::string_view(left) <=> std::string_view(right);
    }
    friend bool operator==(const AnyText& left, std::string_view right) {
        return std::string_view(left) == clipped(right);
    }

private:
    static constexpr std::size_t in_place = 12;

    bool on_heap() const { return size_ > in_place; }
    const char* data() const { return on_heap() ? heap() : bytes_; }
    char* heap() const {
        char* copy = nullptr;
        std::memcpy(&copy, bytes_, sizeof copy);
        return copy;
    }
    void keep(std::string_view text);

    std::uint32_t size_ = 0;
    char bytes_[in_place]{};  // the text itself, or the address of its copy on the heap
};
static_assert(sizeof(AnyText) == 16);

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

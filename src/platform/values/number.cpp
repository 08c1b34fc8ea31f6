/*
 * Treats doubles as the decimal numbers they stand for when rounding, truncating and printing
 * them, and reads numbers from text. Rounding scales the magnitude to the target unit and allows a
 * small tolerance around the half; as_decimal and grouped build on it, and truncated shares the
 * tolerance. Text is parsed in number_in alone, whose callers turn an empty result into zero or a
 * BadData.
 */
#include "platform/values/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

#include "platform/values/failure.h"
#include "platform/values/text.h"

namespace dezor {
namespace {

constexpr double largest_exact = 9e15;

/// How far arithmetic may have left a magnitude from its decimal value, in proportion to it: about its fifteenth digit.
constexpr double relative_noise = 2e-15;

double noise_in(double magnitude) {
    // The cap takes over at 5e11; without it the tolerance near 9e15 would be 18 whole units.
    return std::min(magnitude * relative_noise, 1e-3);
}

double power_of_ten(int exponent) {
    double power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

}  // namespace

double rounded(double amount, Unit unit, Half half) {
    const int places = static_cast<int>(unit);
    const double scale = power_of_ten(std::abs(places));
    const auto in_units = [&](double value) { return places >= 0 ? value * scale : value / scale; };

    const double units = in_units(std::abs(amount));
    // Written as a negation so that NaN leaves here too, with infinities and magnitudes too large
    // to hold a fraction.
    if (!(units < largest_exact)) return amount;

    const double beyond_half = units - std::floor(units) - 0.5;
    const double noise = half == Half::down ? std::max(noise_in(units), in_units(1e-9)) : noise_in(units);
    const bool half_shrinks = half == Half::down && amount > 0;
    // 1.005 to cents is about 100.49999999999999 units, short of the half by less than the noise
    // of 2e-13, so it grows to 101. With Half::down, 2.5 to whole stays 2 while -2.5 becomes -3.
    const bool grows = half_shrinks ? beyond_half > noise : beyond_half >= -noise;

    const double whole = std::floor(units) + (grows ? 1 : 0);
    // A plain zero keeps a tiny negative amount from printing as -0.00.
    return whole == 0 ? 0 : std::copysign(places >= 0 ? whole / scale : whole * scale, amount);
}

double as_decimal(double amount) {
    const double noise = std::abs(amount) * relative_noise;
    // Fewest places first: 0.30000000000000004 fails at none and gives 0.3 at one.
    for (int places = 0; places <= 6; ++places) {
        const double decimal = rounded(amount, Unit{places});
        if (std::abs(decimal - amount) <= noise) return decimal;
    }
    return amount;
}

std::optional<Unit> unit_named(std::string_view letter, std::string_view accepted) {
    constexpr std::pair<std::string_view, Unit> units[] = {
        {"M", Unit::thousands}, {"C", Unit::hundreds}, {"D", Unit::tens},
        {"U", Unit::whole},     {"F", Unit::tenths},   {"T", Unit::cents},
    };
    for (const auto& [name, unit] : units) {
        if (same_in_any_case(letter, name) && accepted.find(name) != std::string_view::npos) return unit;
    }
    return std::nullopt;
}

Whole truncated(double amount) {
    if (std::isnan(amount)) return 0;
    // Bounded before the cast, which is undefined for a double outside the range of Whole.
    const double magnitude = std::min(std::abs(amount), largest_exact);
    return static_cast<Whole>(std::copysign(magnitude + noise_in(magnitude), amount));
}

double quotient(double dividend, double divisor, std::string_view divisor_name) {
    if (divisor == 0) throw BadData(fmt::format("{} es cero", divisor_name));
    return dividend / divisor;
}

double to_number(std::string_view text) {
    return number_in(text).value_or(0);
}

std::optional<double> number_in(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // from_chars stops at the first character it cannot use, so the end test rejects 12a; it also
    // accepts inf and nan.
    if (error == std::errc{} && end == text.end() && std::isfinite(number)) return number;
    return std::nullopt;
}

double column_number(std::string_view text, std::string_view column) {
    if (trimmed(text).empty()) return 0;
    if (const std::optional<double> number = number_in(text)) return *number;
    throw BadData(fmt::format("{} no es un numero", column));
}

std::string grouped(double amount, int places) {
    std::string text = fmt::format("{:.{}f}", rounded(amount, Unit{places}), places);
    const std::size_t first_digit = text.starts_with('-') ? 1 : 0;
    // Working leftwards keeps the remaining positions valid: 1234567.89 gets a comma at 4, then at
    // 1.
    for (std::size_t at = std::min(text.find('.'), text.size()); at > first_digit + 3; at -= 3) {
        text.insert(at - 3, 1, ',');
    }
    return text;
}

}  // namespace dezor

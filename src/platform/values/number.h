#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dezor {

using Whole = std::int64_t;

/// What an amount is rounded to, as its number of decimal places: Unit{8} is eight places.
enum class Unit : int { thousands = -3, hundreds = -2, tens = -1, whole = 0, tenths = 1, cents = 2 };

/// Where an exact half goes: away from zero, or to the lower number.
enum class Half { away, down };

/// Rounds the decimal number that `amount` stands for, not its binary neighbour: 1.005 to cents is 1.01.
double rounded(double amount, Unit unit, Half half = Half::away);

/// A sum or difference of amounts, rid of the billionths that binary arithmetic leaves.
inline double without_noise(double amount) {
    return rounded(amount, Unit{6});
}

/// An amount that binary arithmetic left beside a decimal of at most six places, off by no more than about its
/// fifteenth digit, as that decimal: 521,884,998.3099996 is 521,884,998.31. An amount whose further digits are its
/// own, such as 2,224,529.3940008543, stays as it is.
double as_decimal(double amount);

/// The unit that a setting names by its letter, in any case: M, C, D, U, F (tenths) or T (cents). Each setting takes
/// only some of them, the `accepted` ones.
std::optional<Unit> unit_named(std::string_view letter, std::string_view accepted);

/// The whole part of the decimal number that `amount` stands for: 2.9999999999999996 gives 3.
/// Beyond ±9e15, where a double stops counting units, it stays at that bound; what is not a number gives 0.
Whole truncated(double amount);

/// Throws BadData, naming the divisor, when it is zero.
double quotient(double dividend, double divisor, std::string_view divisor_name);

/// The number a setting or a file holds; 0 when the text is blank or not a finite number.
double to_number(std::string_view text);

/// The same, but none for a text that holds no finite number, blank included.
std::optional<double> number_in(std::string_view text);

/// The number that a text column holds, blank being 0. Throws BadData "<column> no es un numero" for any other text.
double column_number(std::string_view text, std::string_view column);

/// An amount as people read it: "-1,234,567.89".
std::string grouped(double amount, int places = 2);

/// An amount that is always rounded to its places, as a DECIMAL column holds it.
template <int Places>
class Decimal {
public:
    Decimal() = default;
    Decimal(double amount) : amount_(rounded(amount, Unit{Places})) {}
    operator double() const { return amount_; }

private:
    double amount_ = 0;
};

}  // namespace dezor

#pragma once

#include <algorithm>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "platform/values/number.h"

namespace dezor {

/// A day number: day 1 is 1 January 1900, and 0 is no date.
class Date {
public:
    struct Parts {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    constexpr Date() = default;

    /// A month or day out of range runs on into the next: Date(2026, 3, 0) is the last day of February.
    Date(Whole year, Whole month, Whole day);

    /// Kept within a range in which no date arithmetic overflows, however wild the data.
    static constexpr Date from_number(Whole number) {
        Date date;
        date.number_ = static_cast<int>(std::clamp<Whole>(number, -far, far));
        return date;
    }

    /// The date, when that day exists between the years 1900 and 9999.
    static std::optional<Date> checked(Whole year, Whole month, Whole day);

    /// Reads "YYYY-MM-DD" at the start of the text; anything else is no date.
    static Date from_iso(std::string_view text);

    static Date today();

    /// What a stored text that is no date reads as: no date to every rule, but marked, so that a reader that needs
    /// the date can tell bad data from a date left empty.
    static constexpr Date unreadable() {
        Date date;
        date.unreadable_ = true;
        return date;
    }

    /// 31 December 9999: no later day can be stored.
    static constexpr Date last() { return from_number(2'958'464); }

    constexpr int number() const { return number_; }
    constexpr bool is_set() const { return number_ > 0; }
    constexpr bool is_unreadable() const { return unreadable_; }

    /// All three are 0 for no date.
    Parts parts() const;
    int year() const { return parts().year; }
    int month() const { return parts().month; }
    int day() const { return parts().day; }

    /// 0 for Sunday to 6 for Saturday.
    constexpr int weekday() const { return number_ % 7; }

    Date month_start() const;
    Date month_end() const;

    constexpr Date operator+(Whole days) const { return from_number(number_ + std::clamp<Whole>(days, -far, far)); }
    constexpr Date operator-(Whole days) const { return from_number(number_ - std::clamp<Whole>(days, -far, far)); }
    constexpr int operator-(Date earlier) const { return number_ - earlier.number_; }
    constexpr Date& operator++() { return *this = *this + 1; }
    friend constexpr bool operator==(Date one, Date other) { return one.number_ == other.number_; }
    friend constexpr auto operator<=>(Date one, Date other) { return one.number_ <=> other.number_; }

private:
    static constexpr Whole far = 100'000'000;
    int number_ = 0;
    bool unreadable_ = false;
};

/// A time of day: hundredths of a second since midnight plus one, and 0 for no time.
class Time {
public:
    static constexpr Whole per_hour = 360'000;
    static constexpr Whole per_day = 24 * per_hour;

    constexpr Time() = default;
    constexpr Time(Whole hour, Whole minute, Whole second = 0)
        : number_(((hour * 60 + minute) * 60 + second) * 100 + 1) {}

    static constexpr Time from_number(Whole number) {
        Time time;
        time.number_ = std::clamp<Whole>(number, -far, far);
        return time;
    }

    static Time now();

    constexpr Whole number() const { return number_; }
    constexpr bool is_set() const { return number_ > 0; }
    constexpr Whole seconds_since_midnight() const { return is_set() ? (number_ - 1) / 100 : 0; }

    /// In hundredths of a second.
    constexpr Whole operator-(Time earlier) const { return number_ - earlier.number_; }
    friend constexpr auto operator<=>(Time, Time) = default;

private:
    static constexpr Whole far = 2'000'000'000;
    Whole number_ = 0;
};

/// A moment, stored to the second.
struct DateTime {
    Date date{};
    Time time{};

    /// Reads "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD HH:MM"; a date alone is its midnight, and a time that is no time of
    /// the day makes no moment.
    static DateTime from_iso(std::string_view text);

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
};

/// No date is written as an empty text in every form.
std::string dotted(Date date);     ///< 31.03.2026, which is also how "{}" formats a Date
std::string slashed(Date date);    ///< 31/03/2026
std::string iso(Date date);        ///< 2026-03-31
std::string iso(Time time);        ///< 18:30:00
std::string iso(DateTime moment);  ///< 2026-03-31 18:30:00

}  // namespace dezor

template <>
struct fmt::formatter<dezor::Date> {
    static constexpr auto parse(format_parse_context& context) { return context.begin(); }
    static auto format(dezor::Date date, format_context& context) {
        return fmt::format_to(context.out(), "{}", dezor::dotted(date));
    }
};

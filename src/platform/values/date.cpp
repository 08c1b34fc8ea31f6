#include "platform/values/date.h"

#include <chrono>
#include <ctime>

namespace dezor {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days day_zero = chrono::year{1899} / 12 / 31;

/// The digits at that place of the text, or -1.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    if (text.size() < at + count) return -1;
    int number = 0;
    for (const char digit : text.substr(at, count)) {
        if (digit < '0' || digit > '9') return -1;
        number = number * 10 + (digit - '0');
    }
    return number;
}

bool is_leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int days_in_month(int year, int month) {
    if (month == 2) return is_leap(year) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

/// The days since 1 January 1970 of a date in the years 0 to 9999, counting years from March so that a leap day
/// ends them. 31 December 1899, day 0 here, is day -25,568.
int days_since_1970(int year, int month, int day) {
    const int years = year - (month <= 2 ? 1 : 0);
    const int era = years / 400;
    const int of_era = years - era * 400;
    const int of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    return era * 146'097 + of_era * 365 + of_era / 4 - of_era / 100 + of_year - 719'468;
}

void put_digits(std::string& text, std::size_t last, int number) {
    for (; number > 0; number /= 10) text[last--] = static_cast<char>('0' + number % 10);
}

/// Writes a set date as "YYYY-MM-DD" over the ten characters from `at`.
void put_iso(std::string& text, std::size_t at, Date date) {
    const auto [year, month, day] = date.parts();
    put_digits(text, at + 3, year);
    put_digits(text, at + 6, month);
    put_digits(text, at + 9, day);
}

/// Writes a time as "HH:MM:SS" over the eight characters from `at`.
void put_iso(std::string& text, std::size_t at, Time time) {
    const auto seconds = static_cast<int>(time.seconds_since_midnight());
    put_digits(text, at + 1, seconds / 3600 % 100);
    put_digits(text, at + 4, seconds / 60 % 60);
    put_digits(text, at + 7, seconds % 60);
}

std::tm local_time(chrono::system_clock::time_point moment) {
    const std::time_t seconds = chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string day_first(Date date, char separator) {
    if (!date.is_set()) return {};
    const auto [year, month, day] = date.parts();
    if (year > 9999) return fmt::format("{1:02}{0}{2:02}{0}{3}", separator, day, month, year);
    std::string text = "00/00/0000";
    text[2] = text[5] = separator;
    put_digits(text, 1, day);
    put_digits(text, 4, month);
    put_digits(text, 9, year);
    return text;
}

}  // namespace

Date::Date(Whole year, Whole month, Whole day) {
    const Whole months = std::clamp<Whole>(year, 0, 20'000) * 12 + std::clamp<Whole>(month, -120'000, 120'000) - 1;
    const chrono::sys_days first = (chrono::year{0} / 1 + chrono::months{months}) / 1;
    *this = from_number((first - day_zero).count() - 1) + day;
}

std::optional<Date> Date::checked(Whole year, Whole month, Whole day) {
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const Date date(year, month, day);
    return day <= 28 || date.day() == day ? std::optional(date) : std::nullopt;
}

Date Date::from_iso(std::string_view text) {
    // Another separator would sort the text apart from its day.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return {};
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return {};
    return from_number(days_since_1970(year, month, day) + 25'568);
}

Date Date::today() {
    const std::tm local = local_time(chrono::system_clock::now());
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Date::Parts Date::parts() const {
    if (!is_set()) return {};
    const chrono::year_month_day civil{day_zero + chrono::days{std::min(number_, last().number_)}};
    return {static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
            static_cast<int>(static_cast<unsigned>(civil.day()))};
}

Date Date::month_start() const {
    return is_set() ? *this - (day() - 1) : Date{};
}

Date Date::month_end() const {
    const Parts civil = parts();
    return is_set() ? Date(civil.year, civil.month + 1, 0) : Date{};
}

Time Time::now() {
    const auto moment = chrono::system_clock::now();
    const std::tm local = local_time(moment);
    const Whole hundredths = chrono::duration_cast<chrono::milliseconds>(moment.time_since_epoch()).count() % 1000 / 10;
    return from_number(Time(local.tm_hour, local.tm_min, local.tm_sec).number() + hundredths);
}

DateTime DateTime::from_iso(std::string_view text) {
    const Date date = Date::from_iso(text);
    if (!date.is_set()) return {};
    const std::size_t end = text.find_last_not_of(' ') + 1;
    if (end <= 10) return {date, Time(0, 0)};
    // A time is read as the database reads one: hours and minutes of two digits, seconds if given, then a fraction of a
    // second or a zone, which are not kept. Read otherwise, "9:05" was midnight and "25:00" the next day, without a
    // word.
    const auto part = [&](std::size_t at, char before, int below) {
        const int number = at + 2 <= end && text[at - 1] == before ? digits(text, at, 2) : -1;
        return number < below ? number : -1;
    };
    const int hour = part(11, text[10] == 'T' ? 'T' : ' ', 24);
    const int minute = part(14, ':', 60);
    const bool has_seconds = end > 16 && text[16] == ':';
    const int second = has_seconds ? part(17, ':', 60) : 0;
    const std::size_t after = has_seconds ? 19 : 16;
    const bool ends_as_it_may = end <= after || std::string_view(".Z+-").find(text[after]) != std::string_view::npos;
    if (hour < 0 || minute < 0 || second < 0 || !ends_as_it_may) return {};
    return {date, Time(hour, minute, second)};
}

std::string dotted(Date date) {
    return day_first(date, '.');
}

std::string slashed(Date date) {
    return day_first(date, '/');
}

std::string iso(Date date) {
    if (!date.is_set()) return {};
    std::string text = "0000-00-00";
    put_iso(text, 0, date);
    return text;
}

std::string iso(Time time) {
    std::string text = "00:00:00";
    put_iso(text, 0, time);
    return text;
}

std::string iso(DateTime moment) {
    if (!moment.date.is_set()) return {};
    const Whole since_midnight = std::max<Whole>(moment.time.number() - 1, 0);
    // Every novelty row stores two moments: the text is made at its full length at once.
    std::string text = "0000-00-00 00:00:00";
    put_iso(text, 0, moment.date + since_midnight / Time::per_day);
    put_iso(text, 11, Time::from_number(since_midnight % Time::per_day + 1));
    return text;
}

}  // namespace dezor

#include "generators/time/clock/clock_lines.h"

#include <tuple>

#include "platform/files/windows_1252.h"

namespace dezor::clock_file {
namespace {

std::string_view bytes_at(std::string_view line, std::size_t offset, std::size_t width) {
    return line.substr(std::min(offset, line.size()), width);
}

std::string text_at(std::string_view line, std::size_t offset, std::size_t width) {
    return from_windows_1252(clipped(bytes_at(line, offset, width)));
}

/// The number that digits between blanks write, and 0 for blanks alone; null for anything else. A clock writes nothing
/// else: not a sign, a point, an exponent, "nan" or "inf".
std::optional<Whole> digits_in(std::string_view written) {
    Whole number = 0;
    for (const char digit : trimmed(written)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    return number;
}

/// "007.50" is seven hours and a half, whatever stands in place of the point. Null for a group that is no number.
std::optional<double> hours_at(std::string_view line, std::size_t offset) {
    const std::optional<Whole> whole = digits_in(bytes_at(line, offset, 3));
    const std::string_view decimals = bytes_at(line, offset + 4, 2);
    const std::optional<Whole> hundredths = digits_in(decimals);
    if (!whole || !hundredths) return std::nullopt;
    // One digit beside a blank, "007.5 ", is half an hour to whoever reads the line, and would go to payroll as 0.05.
    if (const std::size_t digits = trimmed(decimals).size(); digits != 0 && digits != decimals.size()) {
        return std::nullopt;
    }
    return static_cast<double>(*whole * 100 + *hundredths) / 100;
}

/// Whether the text has a digit wherever the picture has a "9", and the picture's other characters.
bool fits(std::string_view text, std::string_view picture) {
    return std::ranges::equal(text, picture,
                              [](char c, char mark) { return mark == '9' ? c >= '0' && c <= '9' : c == mark; });
}

/// The number that digits write; only for text that a picture has shown to be digits.
Whole digits_at(std::string_view text, std::size_t offset, std::size_t width) {
    Whole number = 0;
    for (const char digit : text.substr(offset, width)) number = number * 10 + (digit - '0');
    return number;
}

std::optional<Date> date_in(std::string_view text) {
    if (!fits(text, "99/99/9999")) return std::nullopt;
    return Date::checked(digits_at(text, 6, 4), digits_at(text, 3, 2), digits_at(text, 0, 2));
}

std::optional<Time> time_in(std::string_view text) {
    if (!fits(text, "99:99")) return std::nullopt;
    const Whole hour = digits_at(text, 0, 2);
    const Whole minute = digits_at(text, 3, 2);
    return hour < 24 && minute < 60 ? std::optional(Time(hour, minute)) : std::nullopt;
}

/// The first and last day of the period, written yyyymmdd. Payroll pays no date from them, but a line in which one
/// is written and is no date has been damaged, and its hours are not to be trusted. Blank is not written.
std::string read_period(std::string_view line, HourTotals& totals) {
    for (const auto& [offset, which, day] :
         {std::tuple<std::size_t, const char*, Date*>{28, "inicial", &totals.first}, {37, "final", &totals.last}}) {
        const std::string_view written = bytes_at(line, offset, 8);
        if (clipped(written).empty()) continue;
        const std::optional<Date> date =
            fits(written, "99999999")
                ? Date::checked(digits_at(written, 0, 4), digits_at(written, 4, 2), digits_at(written, 6, 2))
                : std::nullopt;
        if (!date) {
            return fmt::format("fecha {} no valida en la posicion {}: '{}'", which, offset + 1,
                               from_windows_1252(written));
        }
        *day = *date;
    }
    return "";
}

}  // namespace

HourTotals parse_hour_totals(std::string_view line) {
    HourTotals totals{.empleado = text_at(line, 0, 13)};
    // A line cut short has lost hours that it would pay as none.
    if (line.size() < hour_totals_width) {
        totals.fault = fmt::format("tiene {} caracteres, menos de {}", line.size(), hour_totals_width);
        return totals;
    }
    const std::pair<double*, std::size_t> groups[] = {
        {&totals.lateness, 82},    {&totals.columns[0], 89},  {&totals.columns[1], 96}, {&totals.columns[2], 103},
        {&totals.columns[3], 110}, {&totals.columns[4], 117}, {&totals.columns[5], 124}};
    for (const auto& [hours, offset] : groups) {
        const std::optional<double> read = hours_at(line, offset);
        if (!read) {
            totals.fault = fmt::format("horas no numericas en la posicion {}: '{}'", offset + 1,
                                       from_windows_1252(bytes_at(line, offset, 6)));
            return totals;
        }
        *hours = *read;
    }
    totals.rest = totals.columns[5];
    totals.fault = read_period(line, totals);
    return totals;
}

std::string unreadable(std::string_view line) {
    return line.find('\0') == std::string_view::npos ? "" : "contiene bytes nulos";
}

Punch parse_punch(std::string_view line) {
    Punch punch{.empleado = text_at(line, 0, 20), .fecha = text_at(line, 80, 10)};
    // A time that has a character other than digits and its colon is no time, so its bytes are read as they stand
    // and made text only for the message.
    const std::string_view entrada = clipped(bytes_at(line, 90, 5));
    const std::string_view salida = clipped(bytes_at(line, 95, 5));
    const std::optional<Date> date = date_in(punch.fecha);
    const std::optional<Time> entry = time_in(entrada);
    const std::optional<Time> exit = time_in(salida);

    if (!date) {
        punch.inconsistency = "Formato de fecha no valido: " + punch.fecha.str();
    } else if (entrada.empty() || salida.empty()) {
        punch.inconsistency = "Hora de entrada o salida en blanco";
    } else if (!entry || !exit) {
        punch.inconsistency = "Formato de hora no valido: " + from_windows_1252(entry ? salida : entrada);
    } else {
        punch.stay = Stay{*date, *entry, *exit};
    }
    return punch;
}

Text<60> names_in(std::string_view line) {
    return text_at(line, 20, 30) + ' ' + text_at(line, 50, 30);
}

}  // namespace dezor::clock_file

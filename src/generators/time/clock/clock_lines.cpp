#include "generators/time/clock/clock_lines.h"

#include "platform/files/windows_1252.h"

namespace dezor::clock_file {
namespace {

std::string_view bytes_at(std::string_view line, std::size_t offset, std::size_t width) {
    return line.substr(std::min(offset, line.size()), width);
}

std::string text_at(std::string_view line, std::size_t offset, std::size_t width) {
    return from_windows_1252(clipped(bytes_at(line, offset, width)));
}

/// A clock writes no exponents: "9e9" is noise, not nine thousand million hours.
double number_at(std::string_view line, std::size_t offset, std::size_t width) {
    const std::string_view written = bytes_at(line, offset, width);
    return written.find_first_of("eE") == std::string_view::npos ? to_number(written) : 0;
}

/// "007.50" is seven hours and a half, whatever stands in place of the point.
double hours_at(std::string_view line, std::size_t offset) {
    return (number_at(line, offset, 3) * 100 + number_at(line, offset + 4, 2)) / 100;
}

/// Whether the text has a digit wherever the picture has a "9", and the picture's other characters.
bool fits(std::string_view text, std::string_view picture) {
    return std::ranges::equal(text, picture,
                              [](char c, char mark) { return mark == '9' ? c >= '0' && c <= '9' : c == mark; });
}

Whole whole_at(std::string_view text, std::size_t offset, std::size_t width) {
    return truncated(number_at(text, offset, width));
}

std::optional<Date> date_in(std::string_view text) {
    if (!fits(text, "99/99/9999")) return std::nullopt;
    return Date::checked(whole_at(text, 6, 4), whole_at(text, 3, 2), whole_at(text, 0, 2));
}

std::optional<Time> time_in(std::string_view text) {
    const Whole hour = whole_at(text, 0, 2);
    const Whole minute = whole_at(text, 3, 2);
    return fits(text, "99:99") && hour < 24 && minute < 60 ? std::optional(Time(hour, minute)) : std::nullopt;
}

}  // namespace

HourTotals parse_hour_totals(std::string_view line) {
    return {.empleado = text_at(line, 0, 13),
            .rest = hours_at(line, 124),
            .lateness = hours_at(line, 82),
            .columns = {hours_at(line, 89), hours_at(line, 96), hours_at(line, 103), hours_at(line, 110),
                        hours_at(line, 117), hours_at(line, 124)}};
}

Punch parse_punch(std::string_view line) {
    Punch punch{.empleado = text_at(line, 0, 20),
                .name = text_at(line, 20, 30) + ' ' + text_at(line, 50, 30),
                .fecha = text_at(line, 80, 10)};
    const Text<5> entrada = text_at(line, 90, 5);
    const Text<5> salida = text_at(line, 95, 5);
    const std::optional<Date> date = date_in(punch.fecha);
    const std::optional<Time> entry = time_in(entrada);
    const std::optional<Time> exit = time_in(salida);

    if (!date) {
        punch.inconsistency = "Formato de fecha no valido: " + punch.fecha.str();
    } else if (entrada.blank() || salida.blank()) {
        punch.inconsistency = "Hora de entrada o salida en blanco";
    } else if (!entry || !exit) {
        punch.inconsistency = "Formato de hora no valido: " + (entry ? salida : entrada).str();
    } else {
        punch.stay = Stay{*date, *entry, *exit};
    }
    return punch;
}

}  // namespace dezor::clock_file

#include "generators/absence/incapacity/export_file.h"

#include <algorithm>

#include <fmt/format.h>

namespace dezor::incapacity {
namespace {

/// Builds a line a field at a time: a line is written for every episode of the run.
class Line {
public:
    Line() { text_.reserve(256); }

    /// A bar or a line break in a name would move every later column.
    Line& safe(std::string_view text) {
        const std::size_t start = text_.size();
        text_ += text;
        std::replace_if(
            text_.begin() + static_cast<std::ptrdiff_t>(start), text_.end(),
            [](char letter) { return letter == '|' || letter == '\r' || letter == '\n'; }, ' ');
        return bar();
    }

    Line& as_is(std::string_view text) {
        text_ += text;
        return bar();
    }

    /// Fifteen places, zeros to the left, a sign taking the first of them.
    Line& amount(Whole value) {
        constexpr std::size_t width = 15;
        const fmt::format_int written(value);
        std::string_view digits(written.data(), written.size());
        std::size_t places = width;
        if (value < 0) {
            text_ += '-';
            digits.remove_prefix(1);
            --places;
        }
        if (digits.size() < places) text_.append(places - digits.size(), '0');
        text_ += digits;
        return bar();
    }

    Line& date(Date date) { return as_is(dotted(date)); }

    std::string taken() { return std::move(text_); }

private:
    Line& bar() {
        text_ += '|';
        return *this;
    }

    std::string text_;
};

}  // namespace

std::string exporta_inc(const ReportLine& line) {
    const ReportAmounts& paid = line.amounts;
    return Line()
        .safe(line.empleado)
        .safe(line.nombr)
        .safe(line.ccosto)
        .safe(line.n_incapc)
        .date(line.f_ini)
        .date(line.f_fin)
        .safe(line.incapc)
        .safe(line.descripcion)
        .as_is(line.prorroga)
        .amount(paid.salario)
        .amount(paid.dias_p)
        .amount(paid.v_cpto_i)
        .amount(paid.v_cpto_a)
        .amount(paid.v_cpto_r)
        .amount(paid.v_cpto_p)
        .amount(paid.valor_t())
        .date(line.finir)
        .date(line.ffinr)
        .taken();
}

}  // namespace dezor::incapacity

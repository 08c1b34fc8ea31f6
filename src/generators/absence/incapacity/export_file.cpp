#include "generators/absence/incapacity/export_file.h"

#include <algorithm>

#include <fmt/compile.h>

namespace dezor::incapacity {
namespace {

/// A bar or a line break in a name would move every later column.
std::string field(std::string_view text) {
    std::string safe(text);
    std::ranges::replace_if(
        safe, [](char letter) { return letter == '|' || letter == '\r' || letter == '\n'; }, ' ');
    return safe;
}

}  // namespace

std::string exporta_inc(const ReportLine& line) {
    const ReportAmounts& paid = line.amounts;
    return fmt::format(
        FMT_COMPILE("{}|{}|{}|{}|{}|{}|{}|{}|{}|{:015}|{:015}|{:015}|{:015}|{:015}|{:015}|{:015}|{}|{}|"),
        field(line.empleado), field(line.nombr), field(line.ccosto), field(line.n_incapc), dotted(line.f_ini),
        dotted(line.f_fin), field(line.incapc), field(line.descripcion), line.prorroga, paid.salario, paid.dias_p,
        paid.v_cpto_i, paid.v_cpto_a, paid.v_cpto_r, paid.v_cpto_p, paid.valor_t(), dotted(line.finir),
        dotted(line.ffinr));
}

}  // namespace dezor::incapacity

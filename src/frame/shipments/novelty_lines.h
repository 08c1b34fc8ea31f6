#pragma once

#include "frame/run/run_key.h"

namespace dezor {

// clang-format off

/// As much of a novelty as its list and its report show.
#define NOVELTY_LINE_COLUMNS(X) \
    X(numero,     double) \
    X(empleado,   Text<20>) \
    X(concepto,   Text<4>) \
    X(horas,      double) \
    X(valor,      double) \
    X(f_novedad,  Date) \
    X(f_p_liq,    Date) \
    X(n_prestamo, Text<12>) \
    X(ccosto,     Text<20>)
DEZOR_COLUMNS(NoveltyLine, NOVELTY_LINE_COLUMNS);

// clang-format on

/// A shipment's novelties in their order, with the names behind their codes.
class ShipmentLines {
public:
    ShipmentLines(Database& db, const RunKey& key);

    /// Empty for a code that names no row.
    std::string employee_name(const NoveltyLine& line) const;
    std::string concept_name(const NoveltyLine& line) const;

    std::string title;  ///< the run key in words
    std::vector<NoveltyLine> lines;
    double horas = 0;
    double valor = 0;

private:
    std::unordered_map<std::string, std::string> employees_;
    std::unordered_map<std::string, std::string> concepts_;
};

/// "4 novedades · 0.00 horas · $ 849,909.50"
std::string totals_in_words(double novelties, double hours, double value);

}  // namespace dezor

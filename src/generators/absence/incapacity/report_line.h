#pragma once

#include <functional>

#include "platform/values/date.h"
#include "platform/values/text.h"

// What a run tells of its work, be it on the printed report or in the export file.

namespace dezor::incapacity {

/// What one episode was paid, in whole units.
struct ReportAmounts {
    Whole salario = 0;   ///< the daily salary that it was paid on
    Whole dias_p = 0;    ///< days paid
    Whole v_cpto_i = 0;  ///< incapacity pay
    Whole v_cpto_a = 0;  ///< adjustment
    Whole v_cpto_r = 0;  ///< surcharge: the employer's bonus
    Whole v_cpto_p = 0;  ///< first days

    Whole valor_t() const { return v_cpto_i + v_cpto_a + v_cpto_r + v_cpto_p; }
};

/// The detail line of one episode.
struct ReportLine {
    Text<20> empleado{};
    Text<35> nombr{};     ///< surname and given name
    Text<35> apellido{};  ///< the surname, with which nombr begins
    Text<20> ccosto{};
    Text<12> n_incapc{};
    Date f_ini{};
    Date f_fin{};
    Text<2> incapc{};
    Text<15> descripcion{};
    Text<2> prorroga{};  ///< "SI" for an extension
    ReportAmounts amounts{};
    Date finir{};
    Date ffinr{};
};

/// One line of the summary: the value written on a concept.
struct ConceptTotal {
    Text<4> cptliq{};
    Whole vlrliq = 0;
};

/// In the order of the concepts.
using Summary = std::vector<ConceptTotal>;

/// Whoever follows the run. Both are called inside its transaction.
struct ReportSink {
    std::function<void(const ReportLine&)> add_line{};
    std::function<void(std::string_view name)> show_employee = [](std::string_view) {};
};

}  // namespace dezor::incapacity

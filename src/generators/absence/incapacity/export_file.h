#pragma once

#include "generators/absence/incapacity/report_line.h"

// The report as text for other programs: a header, then a line for each episode.

namespace dezor::incapacity {

inline constexpr std::string_view export_header =
    "EMPLEADO|APELLIDOS NOMBRES|CCOSTO|Nro Incapacidad|Fecha Inicial|Fecha final|Tipo|Descripcion|Prorroga|Salario|"
    "Dias Pagados|Valor Incapacidad|Valor Ajuste|Valor Recargo|Valor Primeros Dias|Valor Total|Fecha Ini Real|"
    "Fecha Fin Real|";

std::string exporta_inc(const ReportLine& line);

}  // namespace dezor::incapacity

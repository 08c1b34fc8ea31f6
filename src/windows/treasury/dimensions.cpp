#include "windows/treasury/dimensions.h"

namespace dezor::treasury {
namespace {

struct Dimension {
    std::string_view name;
    Text<20> Fcti::*field;
    Text<20> Organisation::*code;
};

/// A line has no place for the project, and the payroll books no product.
constexpr Dimension dimensions[] = {
    {"UBICACION", &Fcti::ubicacion, &Organisation::ubicacion},
    {"CCOSTO", &Fcti::centrocosto, &Organisation::ccosto},
    {"AREA", &Fcti::area, &Organisation::area},
    {"DEPTO", &Fcti::dpto, &Organisation::dpto},
    {"GRUPO", &Fcti::grupo, &Organisation::grupo},
    {"SUBGRUPO", &Fcti::subgrupo, &Organisation::subgrupo},
    {"SECCION", &Fcti::seccion, &Organisation::seccion},
    {"SUCURSAL", &Fcti::sucursal, &Organisation::suc_cia},
    {"NIVEL", &Fcti::nivel, &Organisation::nivel},
};

}  // namespace

void set_dimensions(Fcti& line, std::span<const Ipfr* const> required, const Organisation& org, const Text<20>& nit) {
    // Names are sought anywhere in the list, so a subgroup brings its group along.
    std::string list;
    for (const Ipfr* ipfr : required) list += upper(ipfr->dimension);
    const auto is_required = [&](std::string_view name) { return list.find(name) != std::string::npos; };

    if (is_required("TERCERO")) line.idtercero = nit;
    for (const auto& [name, field, code] : dimensions) {
        if (is_required(name)) line.*field = org.*code;
    }
}

}  // namespace dezor::treasury

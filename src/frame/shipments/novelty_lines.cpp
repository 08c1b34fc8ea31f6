/*
 * Loads one shipment's novelties, adds up their hours and values, and maps employee and concept
 * codes to names. The constructor does all the reading; later lookups go to memory, so a name
 * changed in the database meanwhile does not show.
 */
#include "frame/shipments/novelty_lines.h"

#include "platform/dictionary/employees.h"
#include "platform/dictionary/novelties.h"

namespace dezor {
namespace {

std::string name_in(const std::unordered_map<std::string, std::string>& names, const AnyText& code) {
    const auto found = names.find(code.str());
    return found == names.end() ? "" : found->second;
}

}  // namespace

// CNSNVN settles the order of rows that share a NUMERO. A shipment code with no row in ENV leaves
// the description in the title blank.
ShipmentLines::ShipmentLines(Database& db, const RunKey& key)
    : title(fmt::format("Envío {} {}  ·  Nómina {} {}  ·  Periodo {} {} {}", key.envio,
                        db.find<Env>(key.envio).value_or(Env{}).descripcion, key.tipo_nom, key.clase_nom, key.ano,
                        key.mes, key.prd)),
      lines(db.all<NoveltyLine>(
          Sql("SELECT NUMERO, EMPLEADO, CONCEPTO, HORAS, VALOR, F_NOVEDAD, F_P_LIQ, N_PRESTAMO, CCOSTO FROM NVN WHERE ") +
          key.condition_on(Nvn::table()) + Sql(" ORDER BY NUMERO, CNSNVN"))) {
    for (const NoveltyLine& line : lines) {
        horas += line.horas;
        valor += line.valor;
    }
    // One read of the table serves all lines, instead of a query for each. Should a code come
    // twice, the last row read gives the name.
    for (const Emp& emp : db.select<Emp>(Sql("SELECT EMPLEADO, APELLIDO, NOMBRE FROM EMP"))) {
        employees_[emp.empleado.str()] = trimmed(fmt::format("{} {}", emp.apellido, emp.nombre));
    }
    for (const Cpt& cpt : db.select<Cpt>()) concepts_[cpt.concepto.str()] = cpt.descripcion.str();
}

std::string ShipmentLines::employee_name(const NoveltyLine& line) const {
    return name_in(employees_, line.empleado);
}

std::string ShipmentLines::concept_name(const NoveltyLine& line) const {
    return name_in(concepts_, line.concepto);
}

// Just 1 takes the singular: 1 gives "1 novedad", 0 gives "0 novedades".
std::string totals_in_words(double novelties, double hours, double value) {
    return fmt::format("{} {}  ·  {} horas  ·  $ {}", grouped(novelties, 0), novelties == 1 ? "novedad" : "novedades",
                       grouped(hours), grouped(value));
}

}  // namespace dezor

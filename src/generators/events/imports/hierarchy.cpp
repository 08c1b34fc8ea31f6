/*
 * Derives some of a novelty's organisation codes from another of them. One index is chosen as the
 * parent, its code is read from the novelty, and the rows that the company keeps under that code
 * each set the code of their own index. TRC is loaded first, because both the choice of the parent
 * and the search for its children read it.
 */
#include "generators/events/imports/hierarchy.h"

#include <array>

#include "platform/payroll/organisation_codes.h"

namespace dezor::imports {
namespace {

struct Index {
    std::string_view name;
    // The member that holds this index's code, so that one loop can read or write whichever code a
    // row names.
    Text<20> Organisation::*code;
    // When false, the index is never used as a parent, though it can still be set as a child.
    bool has_children = true;
};

// The size must match the entries: a larger one would leave entries with no name and a null
// member.
constexpr std::array<Index, 15> indices{{
    {"Depto", &Organisation::dpto},
    {"Ccosto", &Organisation::ccosto},
    {"Proyecto", &Organisation::proyecto},
    {"Area", &Organisation::area},
    {"Ubicacion", &Organisation::ubicacion},
    {"Grupo", &Organisation::grupo},
    {"SubGrupo", &Organisation::subgrupo},
    {"ClaseEmpleado", &Organisation::clase_emp},
    {"Division", &Organisation::division},
    {"SubDivision", &Organisation::subdivision},
    {"Nivel", &Organisation::nivel},
    {"Producto", &Organisation::producto},
    {"Seccion", &Organisation::seccion},
    {"Sucursal", &Organisation::suc_cia, false},
    {"Oficio", &Organisation::oficio, false},
}};

const Index* index_named(const Text<20>& name) {
    const auto* found = std::ranges::find_if(indices, [&](const Index& index) { return name.is(index.name); });
    return found == indices.end() ? nullptr : found;
}

// The booking only chooses the index; the code itself is read later from the novelty. Among
// several indices marked as hierarchical the last one found wins, and with none the blank name
// ends the fill.
Text<20> parent_index(Run& run, const Booking& booking, const Debug& debug) {
    if (debug) {
        debug(
            "{}",
            Sql("SELECT INDICE FROM TRC WHERE TRC.COMPANIA = ? AND TRC.INDJERARQUIA = ?", run.glo.ciausr, "1").shown());
    }
    if (!booking.dpto.blank()) return "Depto";
    if (!booking.ccosto.blank()) return "Ccosto";
    const auto hierarchical = run.tables.having<&Trc::compania, &Trc::indjerarquia>(run.glo.ciausr, "1");
    return hierarchical.empty() ? Text<20>() : hierarchical.back()->indice;
}

std::span<const Dtup* const> children_of(Run& run, const Text<20>& index, const Text<20>& code, const Debug& debug) {
    const Text<20>& company = run.glo.ciausr;
    const Trc* trc = run.tables.find<Trc>(company, index);
    // Needed because a parent chosen by the booking has not yet been checked as hierarchical for
    // this company.
    if (!trc || trc->indjerarquia != "1") return {};

    if (debug) {
        debug("{}", Sql("SELECT * FROM DTUP WHERE DTUP.COMPANIA = ? AND DTUP.INDICEPAPA = ? AND DTUP.CODIGOPAPA = ?",
                        company, index, code)
                        .shown());
    }
    run.tables.load<Dtup>(prompted_and_traced);
    return run.tables.having<&Dtup::compania, &Dtup::indicepapa, &Dtup::codigopapa>(company, index, code);
}

}  // namespace

void fill_hierarchy(Run& run, const Booking& booking, Organisation& codes, const Debug& debug) {
    run.tables.load<Trc>(prompted_and_traced);
    const Text<20> name = parent_index(run, booking, debug);
    const Index* parent = index_named(name);
    if (!parent || !parent->has_children) return;

    const Text<20> code = codes.*parent->code;
    if (code.blank()) return;
    // The code lookups of the suite read the index last handed to them.
    run.glo.indice = name;
    for (const Dtup* child : children_of(run, name, code, debug)) {
        run.glo.indice = child->indice;
        const Index* index = index_named(child->indice);
        // Replaces a code the novelty already had, and of two children with the same index the
        // later one stays.
        if (index && verdtr(run.tables, child->indice)) codes.*index->code = child->codigo;
    }
}

}  // namespace dezor::imports

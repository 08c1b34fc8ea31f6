/*
 * Holds the table of windows, finds an entry by its procedure and calls it through the module
 * library. The length of an item's argument list decides how many texts the call passes, so blank
 * entries count and must not be dropped. The outcome is read from the suite once the call has
 * returned.
 */
#include "host/menu.h"

namespace dezor {

// Built on the first call and constant from then on, so pointers and spans into it stay good; a
// caller who needs other arguments changes a copy.
std::span<const MenuItem> menu_items() {
    // clang-format off
    static const std::vector<MenuItem> items{
        {"Generación", "Envío de novedades a nómina", "ZTGEN:WINNOVEDADES", {"", ""}},
        {"Generación", "Generación global de envíos", "DEZOR:GENENVIOSNOM"},
        {"Generación", "Selección de nóminas y periodos", "DEZOR:SLCNOMINAS"},
        {"Generación", "Registro global de nóminas", "DEZOR:GENCPR"},
        {"Generación", "Novedades según criterios", "ZTGEN:NOM2202"},
        {"", "Novedades de cesantías", "DEZOR:WINGENCES"},
        {"", "Novedades de préstamos", "TNP:TP_NV"},

        {"Envíos generados", "Extracción de novedades", "ZTGEN:EXTRAENV"},
        {"Envíos generados", "Exportación remota", "ZTGEN:EXPNVN"},
        {"Envíos generados", "Importación remota", "ZTGEN:IMPNVN"},

        {"Vacaciones", "Generación de vacaciones a nómina", "DEZOR:GENNOMINAVAC", {""}},
        {"Vacaciones", "Personal a vacaciones por periodo", "DEZOR:EMPVACPRD"},

        {"Importación", "Criterios para novedades", "DEZOR:CRITERIOS_IMP", {"EXV"}},
        {"Importación", "Criterios para ausencias", "DEZOR:CRITERIOS_IMP", {"APE"}},
        {"Importación", "Criterios para incapacidades", "DEZOR:CRITERIOS_IMP", {"INE"}},

        {"Tesorería", "Préstamos a tesorería", "DEZOR:WINFCT", {}, "Tnp"},
        {"Tesorería", "Auxilios a tesorería", "DEZOR:WINFCT", {}, "TNAX"},
        {"Tesorería", "Cesantías parciales a tesorería", "DEZOR:WINFCT", {}, "TNPS"},
        {"", "Compromisos financieros", "DEZOR:SLCFCT", {"P", "", ""}},

        {"Parámetros", "Envíos por módulo", "ZTGEN:ENVIOMODULO"},
        {"Parámetros", "Variables de los procesos", "DEZOR:VER_VSV", {""}},
    };
    // clang-format on
    return items;
}

const MenuItem* find_menu_item(std::string_view procedure) {
    // Several items may share a procedure, and the first in the table wins: DEZOR:CRITERIOS_IMP
    // finds the one with "EXV", and DEZOR:WINFCT the one with module "Tnp".
    for (const MenuItem& item : menu_items()) {
        if (symbol_of(item.procedure) == symbol_of(procedure)) return &item;
    }
    return nullptr;
}

Outcome open_item(Suite& suite, ModuleLibrary& library, const MenuItem& item) {
    // An item without a module leaves the one already in the suite, which is how a module from the
    // command line gets through.
    if (!item.module.empty()) suite.glo.modulo = item.module;
    const auto text = [&](std::size_t at) { return item.arguments.at(at).c_str(); };
    // {"EXV"} passes one text and {"P", "", ""} passes three, the blank ones included. No item in
    // the table has more than three, and a longer one would lose the rest in the default case.
    switch (item.arguments.size()) {
        case 0: library.call(item.procedure); break;
        case 1: library.call(item.procedure, text(0)); break;
        case 2: library.call(item.procedure, text(0), text(1)); break;
        default: library.call(item.procedure, text(0), text(1), text(2));
    }
    return suite.outcome;
}

}  // namespace dezor

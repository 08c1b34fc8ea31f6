/*
 * Lists the user variables of one procedure in a window, with each variable's current value beside
 * its default. Opening the window runs its constructor, which gathers and sorts the rows once and
 * hands them to the list, so the order is settled before anything is shown.
 */
#include <QTabWidget>

#include "frame/console/console_window.h"
#include "platform/desktop/browse.h"
#include "platform/desktop/window.h"
#include "platform/payroll/settings.h"

namespace dezor {
namespace {

/// The switches that make a run tell what it does come first.
std::vector<Vsv> variables_of(Database& db, std::string_view procedure) {
    Tables tables(db);
    std::vector<Vsv> variables = o_llenacolavsv(tables, procedure);
    std::ranges::sort(variables, {}, [](const Vsv& vsv) {
        const bool is_switch =
            contains_in_any_case(vsv.idvariable, "DEBUG") || contains_in_any_case(vsv.descripcion, "VISUALIZAR");
        // False sorts before true, so the negation puts switches first; within each group the
        // order is by variable name. A variable "ZDEBUG" thus comes ahead of "ABONO", unless the
        // latter's description contains "VISUALIZAR".
        return std::pair(!is_switch, vsv.idvariable.str());
    });
    return variables;
}

class VariableViewer : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:Ver_VSV";

    VariableViewer(Suite& window_suite, std::string_view reader)
        : Window(window_suite, procedure, fmt::format("Ver Variables de Usuario para el Proceso {}", clipped(reader))) {
        // "Cambio" is worked out here, not stored: 1 where the value differs from its default,
        // else 0. "Proceso" repeats on every row the process held by the suite when the window was
        // built.
        auto* list = new Browse<Vsv>({{"Cambio", [](const Vsv& vsv) { return vsv.dato == vsv.dato_df ? 0 : 1; }},
                                      {"Variable", whole(&Vsv::idvariable)},
                                      {"Relacion", &Vsv::relacion},
                                      {"Argumento", &Vsv::argumento},
                                      {"Descripcion", &Vsv::descripcion},
                                      {"Tipo", &Vsv::tp_variable},
                                      {"Dato", &Vsv::dato},
                                      {"Default", &Vsv::dato_df},
                                      {"Proceso", [process = suite.qrt.proceso](const Vsv&) { return process; }}});
        list->set_rows(variables_of(suite.db, reader));

        auto* tabs = new QTabWidget;
        tabs->addTab(stacked({list}), "Tabla de Variables");
        add(tabs, true);
        add_close_button("?Close", "Salir");
    }
};

}  // namespace

Outcome dezor_ver_vsv(Suite& suite, std::string_view procedure) {
    return open_window<VariableViewer>(suite, procedure);
}

}  // namespace dezor

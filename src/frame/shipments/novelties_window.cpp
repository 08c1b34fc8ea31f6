/*
 * Lists the novelties of the run key in the globals, searchable, with the shipment's title above
 * and its totals below. The data is read once, as the window is built: the rows then move into the
 * list, while names and totals stay in shipment_.
 */
#include "frame/shipments/novelty_lines.h"
#include "frame/shipments/shipment_windows.h"
#include "platform/desktop/lookups.h"
#include "platform/desktop/window.h"

namespace dezor {
namespace {

class NoveltiesWindow : public Window {
public:
    static constexpr std::string_view procedure = "Nom:SlcNvn";

    explicit NoveltiesWindow(Suite& window_suite)
        : Window(window_suite, procedure, "Novedades Generadas"), shipment_(suite.db, RunKey::of(glo)) {
        auto* list = new Browse<NoveltyLine>(columns());
        // Takes the rows out of shipment_.lines, so the count in the status line below has to come
        // from the list.
        list->set_rows(std::move(shipment_.lines));

        add(heading(shipment_.title));
        add_searchable(*this, list);
        add_status(totals_in_words(static_cast<double>(list->rows().size()), shipment_.horas, shipment_.valor));
        add_close_button("?Close", "Salir");
    }

private:
    // The name cells capture this window and look codes up in shipment_, which must therefore keep
    // its name maps while the list can still call them.
    std::vector<BrowseColumn<NoveltyLine>> columns() const {
        return {{"Nº", [](const NoveltyLine& line) { return truncated(line.numero); }},
                {"Empleado", &NoveltyLine::empleado},
                {"Nombre", [this](const NoveltyLine& line) { return shipment_.employee_name(line); }},
                {"Concepto", &NoveltyLine::concepto},
                {"Descripción", [this](const NoveltyLine& line) { return shipment_.concept_name(line); }},
                {"Horas", &NoveltyLine::horas},
                {"Valor", &NoveltyLine::valor},
                {"Fecha", &NoveltyLine::f_novedad},
                {"Liquidación", &NoveltyLine::f_p_liq},
                {"Documento", &NoveltyLine::n_prestamo},
                {"C. Costo", &NoveltyLine::ccosto}};
    }

    ShipmentLines shipment_;
};

}  // namespace

Outcome nom_slcnvn(Suite& suite) {
    return open_window<NoveltiesWindow>(suite);
}

}  // namespace dezor

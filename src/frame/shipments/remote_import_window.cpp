/*
 * Puts up the window that imports a run's novelties from an exchange file. The run and the path
 * live in the globals, while the target shipment and the choice of a single source live in the
 * window's ImportChoice; import_shipment reads both when the button is pressed.
 */
#include "frame/shipments/remote_import.h"
#include "frame/shipments/shipment_windows.h"
#include "platform/desktop/lookup_fields.h"

namespace dezor {
namespace {

class ImportWindow : public Window {
public:
    static constexpr std::string_view procedure = import_procedure;

    explicit ImportWindow(Suite& window_suite) : Window(window_suite, procedure, "Importacion Remota de Novedades") {
        // Replaces whatever GLO:NVZ held, so a path chosen in an earlier window does not carry
        // over.
        propose_import_path(suite);
        glo.treg = 0;
        add_notice(nobody_must_be_recording);
        add_payroll_line(*this, "?CallLookup");
        add_period_line(*this, "Período :", "?CallLookup:2");
        add_line("", {check_box("?LOC:IND_ENVIO", "Selecciona Envio a Importar ?", choice_.one_source)});
        const FormLine source = add_shipment_line(*this, {"Envío :", "?GLO:ENVIO", "?CallLookup:3"}, glo.envio);
        add_line("Importar de :", {entry("?glo:nvz", glo.nvz), small_button("?LookupFile", [this] { find_file(); })});
        add_shipment_line(*this, {"Al Envio :", "?loc:envio", "?CallLookup:4"}, choice_.target);
        add_progress();
        add_main_button("?Button4", "Realizar Importación", [this] { load(); });
        add_close_button("?Close", "Salir");

        // GLO:ENVIO filters the records only when one source is chosen; otherwise its line is
        // hidden and import_shipment accepts it blank.
        on_refresh([this, source] { source.show(choice_.one_source); });
        controlled = {"?GLO:TIPO_NOM", "?GLO:ANO",    "?GLO:MES",      "?GLO:ENVIO",     "?CallLookup:3",
                      "?glo:nvz",      "?LookupFile", "?loc:envio",    "?CallLookup:4",  "?Button4",
                      "?Close",        "?GLO:PRD",    "?CallLookup:2", "?GLO:CLASE_NOM", "?CallLookup"};
    }

private:
    void find_file() {
        const FileQuestion question{
            "Buscar Archivos", {{"*.dat", "*.dat"}, {"*.txt", "*.txt"}, {"Todos", "*.*"}}, glo.nvz.str()};
        // A dialog left without a choice keeps the path already entered.
        if (const auto chosen = suite.prompts.choose_file(question)) glo.nvz = *chosen;
    }

    void load() {
        const ImportResult result = import_shipment(suite, choice_);
        outcome = result.outcome;
        // Tests the reading, not the outcome: a file read to its end with no record of the run
        // gives Outcome::refused, yet still closes the window.
        if (result.file_was_read) close_with(Response::completed);
    }

    ImportChoice choice_;
};

}  // namespace

Outcome ztgen_impnvn(Suite& suite) {
    return open_window<ImportWindow>(suite);
}

}  // namespace dezor

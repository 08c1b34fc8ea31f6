/*
 * Puts up the window that exports a run's novelties to an exchange file. The constructor has a
 * path proposed first, then ties its fields to the globals, which exportar_nvz receives through
 * the suite together with the choice about earlier records. Only an outcome of done closes the
 * window from here; after another one it stays open with its entries.
 */
#include "frame/shipments/remote_export.h"
#include "frame/shipments/shipment_windows.h"
#include "platform/desktop/lookup_fields.h"

namespace dezor {
namespace {

class ExportWindow : public Window {
public:
    static constexpr std::string_view procedure = export_procedure;

    explicit ExportWindow(Suite& window_suite) : Window(window_suite, procedure, "Exportacion Remota de Novedades ") {
        propose_export_path(suite);
        glo.treg = 0;
        add_notice(nobody_must_be_recording);
        add_payroll_line(*this, "?CallLookup");
        add_period_line(*this, "Período :", "?CallLookup:2");
        add_shipment_line(*this, {"Envío :", "?GLO:ENVIO", "?CallLookup:3", shipment_tip}, glo.envio);
        add_line("Exportar a :", {entry("?GLO:NVZ", glo.nvz)});
        add_line("", {check_box("?LOC:DELETE", "Borrar Anteriror ?", deletes_earlier_)});
        add_progress();
        add_main_button("?Button4", "Realizar Exportación", [this] { send(); });
        add_close_button("?Close", "Salir");
    }

private:
    void send() {
        outcome = exportar_nvz(suite, deletes_earlier_ ? EarlierRecords::deleted : EarlierRecords::kept);
        if (outcome == Outcome::done) close_with(Response::completed);
    }

    // Earlier records are kept unless the user ticks the box.
    bool deletes_earlier_ = false;
};

}  // namespace

Outcome ztgen_expnvn(Suite& suite) {
    return open_window<ExportWindow>(suite);
}

}  // namespace dezor

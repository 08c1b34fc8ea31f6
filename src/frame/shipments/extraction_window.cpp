#include "frame/run/run_key.h"
#include "frame/shipments/extraction.h"
#include "frame/shipments/shipment_windows.h"
#include "platform/desktop/lookup_fields.h"

namespace dezor {
namespace {

class ExtractionWindow : public Window {
public:
    static constexpr std::string_view procedure = extraction_procedure;

    explicit ExtractionWindow(Suite& window_suite)
        : Window(window_suite, procedure, "Extracción de Novedades por Envio") {
        add_notice(nobody_must_be_recording);
        add_payroll_line(*this, "?CallLookup");
        add_period_line(*this, "Período :", "?CallLookup:2");
        shipment_field_ =
            add_shipment_line(*this, {"Envío :", "?GLO:ENVIO", "?CallLookup:3", shipment_tip}, glo.envio, [this] {
                warn_of_manual_shipment();
            }).fields.front();
        add_progress();
        // It deletes without asking, so a stray Enter must not press it.
        add_main_button("?Button4", "Realizar Extracción", [this] { extract(); })->setDefault(false);
        add_close_button("?Close", "Salir");
    }

private:
    /// Codes that name no row are blanked.
    bool opening() override {
        RunKey key = RunKey::of(glo);
        suite.buffers.of<Env>() = suite.db.find<Env>(key.envio).value_or(Env{});
        key.envio = suite.buffers.of<Env>().envio;
        aviso_manual(suite);
        if (!find_period(suite.db, key)) key = {.envio = key.envio};
        if (!suite.db.find<Nom>(key.tipo_nom, key.clase_nom)) key.tipo_nom = key.clase_nom = "";
        key.put_into(glo);
        glo.treg = 0;
        return true;
    }

    /// Rows typed by hand come back from no generation. A manual shipment typed and the button clicked at once is
    /// warned of in that press, which then stops, so that only a press made after the warning extracts it.
    void warn_of_manual_shipment() {
        if (aviso_manual(suite)) shipment_field_->insist();
    }

    void extract() {
        outcome = extraer_envio(suite);
        if (outcome == Outcome::done) close_with(Response::completed);
    }

    EntryField* shipment_field_ = nullptr;
};

}  // namespace

Outcome ztgen_extraenv(Suite& suite) {
    return open_window<ExtractionWindow>(suite);
}

}  // namespace dezor

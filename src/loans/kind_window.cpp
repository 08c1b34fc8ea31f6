#include "loans/generator.h"
#include "loans/kind_prompt.h"
#include "platform/desktop/window.h"

namespace dezor {
namespace {

class LoanKindWindow : public Window {
public:
    static constexpr std::string_view procedure = "tnp:tp_nv";

    LoanKindWindow(Suite& window_suite, const Launch& launch)
        : Window(window_suite, procedure, "Seleccionar Novedades de Prestamos a Generar") {
        glo.tp_nv = "C";
        glo.treg = 0;
        outcome = Outcome::refused;

        add_line("Periodo :", {shown([this] { return fmt::format("{} / {} / {}", glo.ano, glo.mes, glo.prd); })});
        add_line(
            "Se Generan Novedades :",
            {choice("?GLO:TP_NV", glo.tp_nv, {{"Completas", "C"}, {"Solo Compromisos", "S"}, {"Desembolsos", "D"}})});
        add_line("Nómina :", {shown([this] { return fmt::format("{} / {}", glo.tipo_nom, glo.clase_nom); })});
        add_progress();
        add_main_button("?Button2", "Continuar", [this, &launch] {
            outcome = launch(ogen_tnp);
            glo.treg = 0;
            close_with(Response::completed);
        });
        add_close_button("?Cancel", "Cancelar");
        controlled = {"?Button2", "?Cancel"};
    }
};

}  // namespace

Outcome tnp_tp_nv(Suite& suite, const Launch& launch) {
    return open_window<LoanKindWindow>(suite, launch);
}

}  // namespace dezor

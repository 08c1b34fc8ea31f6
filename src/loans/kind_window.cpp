/*
 * Shows a window in which the user picks the kind of loan novelties, kept in glo.tp_nv, with
 * ogen_tnp attached as the generator to launch.
 */
#include "loans/kind_window.h"

#include "frame/run/options_window.h"
#include "loans/generator.h"

namespace dezor {
namespace {

class LoanKindWindow : public OptionsWindow {
public:
    static constexpr std::string_view procedure = "tnp:tp_nv";

    LoanKindWindow(Suite& window_suite, const Launch& launch)
        : OptionsWindow(window_suite, procedure, "Seleccionar Novedades de Prestamos a Generar") {
        // Overwrites whatever kind was held before, so the choice below starts from Completas.
        glo.tp_nv = "C";
        add_line(
            "Se Generan Novedades :",
            {choice("?GLO:TP_NV", glo.tp_nv, {{"Completas", "C"}, {"Solo Compromisos", "S"}, {"Desembolsos", "D"}})});
        add_ending(launch, ogen_tnp);
    }
};

}  // namespace

Outcome tnp_tp_nv(Suite& suite, const Launch& launch) {
    return open_window<LoanKindWindow>(suite, launch);
}

}  // namespace dezor

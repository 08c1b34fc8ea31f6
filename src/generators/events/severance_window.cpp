/*
 * Asks in a form for the kind of severance, what to pay and who pays, each held as one letter, and
 * hands the letters to ogen_ces when the run is launched.
 */
#include "generators/events/severance_window.h"

#include "frame/run/options_window.h"
#include "generators/events/severance.h"

namespace dezor {
namespace {

class SeveranceWindow : public OptionsWindow {
public:
    static constexpr std::string_view procedure = "Dezor:WinGences";

    SeveranceWindow(Suite& window_suite, const Launch& launch)
        : OptionsWindow(window_suite, procedure, "Seleccionar Novedades de Cesantias a Generar") {
        glo.tipopagoces = "A";
        glo.pagarces = "A";

        add_line("Se generan las Cesatias :",
                 {choice("?GLO:TIPOPAGOCES", glo.tipopagoces,
                         {{"A-Ambas", "A"}, {"P-Parciales", "P"}, {"C-Consolidaas", "C"}})});
        // A letter left here after the kind moves away from "P" changes nothing, since ogen_ces
        // weighs it only for partial payments.
        const FormLine what_to_pay =
            add_line("Pagar ;",
                     {choice("?GLO:PAGARCES", glo.pagarces, {{"Ambos", "A"}, {"Cesantias", "C"}, {"Intereses", "I"}})});
        add_line("Forma de Pago :", {choice("?LOC:FPAGO", fpago_, {{"Fondo", "F"}, {"Empresa", "E"}})});

        // Only a partial withdrawal can be of the severance or of its interest alone.
        on_refresh([this, what_to_pay] { what_to_pay.enable(glo.tipopagoces.is("P")); });
        // The order matters: ogen_ces looks for the fund's "F" in third place, so "P", "C" and "F"
        // give "PCF", which lists the novelties instead of storing them.
        add_ending(launch,
                   [this](Run& run) { ogen_ces(run, glo.tipopagoces.str() + glo.pagarces.str() + fpago_.str()); });
    }

private:
    Text<1> fpago_ = "F";
};

}  // namespace

Outcome dezor_wingences(Suite& suite, const Launch& launch) {
    return open_window<SeveranceWindow>(suite, launch);
}

}  // namespace dezor

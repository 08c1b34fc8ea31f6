/*
 * Shows the run's period and payroll, and starts a generator only from the Continuar button. The
 * outcome begins as refused and only that button replaces it, with what the launch returns.
 */
#include "frame/run/options_window.h"

namespace dezor {

OptionsWindow::OptionsWindow(Suite& window_suite, std::string_view procedure, std::string_view title)
    : Window(window_suite, procedure, title) {
    glo.treg = 0;
    outcome = Outcome::refused;
    add_line("Periodo :", {shown([this] { return fmt::format("{} / {} / {}", glo.ano, glo.mes, glo.prd); })});
}

void OptionsWindow::add_ending(const Launch& launch, Generator generator) {
    add_line("Nómina :", {shown([this] { return fmt::format("{} / {}", glo.tipo_nom, glo.clase_nom); })});
    add_progress();
    // The launch is captured by reference, so it must outlive the button's handler; the generator
    // is moved into it.
    add_main_button("?Button2", "Continuar", [this, &launch, generator = std::move(generator)] {
        outcome = launch(generator);
        glo.treg = 0;
        close_with(Response::completed);
    });
    add_close_button("?Cancel", "Cancelar");
    controlled = {"?Button2", "?Cancel"};
}

}  // namespace dezor

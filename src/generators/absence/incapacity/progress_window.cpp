#include "generators/absence/incapacity/progress_window.h"

#include <QTimer>

#include "generators/absence/incapacity/export_file.h"
#include "generators/absence/incapacity/incapacities.h"
#include "generators/absence/incapacity/printed_report.h"
#include "platform/desktop/report/devices.h"
#include "platform/desktop/window.h"

namespace dezor {
namespace incapacity {
namespace {

/// Generates as soon as it is shown, as its one handler: no other starts while the run's transaction is open, not
/// even the help or the security screen of Alt+F11 and Alt+F12, and its one button stays alive to cancel the run.
class ProgressWindow : public Window {
public:
    static constexpr std::string_view procedure = procedure_name;

    ProgressWindow(Suite& window_suite, const Launch& launch, std::optional<Liquidation>& committed)
        : Window(window_suite, procedure, "Generando Reportes..."), committed_(committed) {
        glo.treg = 0;
        outcome = Outcome::refused;
        add_progress({watched([this] { return employee_; })});
        cancel_ = add_close_button("?Progress:Cancel", "Cancel");
        // Stopped by a click or by Escape. The window comes up blank while the run waits for another workstation or
        // loads the payroll, and an Enter pressed again meanwhile, with the keyboard on Cancel, stopped the run just
        // asked for.
        cancel_->setFocusPolicy(Qt::NoFocus);
        keep_buttons_while_busy();

        QTimer::singleShot(0, this, [this, &launch] {
            handle([&] { outcome = launch([this](Run& run) { generate(run); }); });
            close_with(committed_ ? Response::completed : Response::cancelled);
        });
    }

    void reject() override { cancelled_ = cancelled_ || (cancel_->isVisible() && cancel_->isEnabled()); }

private:
    void generate(Run& run) {
        if (suite.qrt.destino.is(destination::text_file)) {
            run.action.output_file(report_file(suite.qrt, ".syt")).write_line(export_header);
        }
        liquidation_ = {.f_inicial = run.cpr.f_ini, .f_final = run.cpr.f_fin};
        const auto add_line = [this](const ReportLine& line) { liquidation_.lines.push_back(line); };
        const auto show_employee = [this](std::string_view name) {
            stop_if_cancelled();
            employee_ = name;
        };
        liquidation_.summary = genera_inc(run, {add_line, show_employee});
        stop_if_cancelled();
        run.action.after_commit([this] { committed_ = std::move(liquidation_); });
    }

    void stop_if_cancelled() const {
        if (cancelled_) throw Cancelled();
    }

    std::optional<Liquidation>& committed_;
    Liquidation liquidation_;
    std::string employee_;
    QPushButton* cancel_ = nullptr;
    bool cancelled_ = false;
};

}  // namespace
}  // namespace incapacity

Outcome start_incapacities(Suite& suite, const Launch& launch) {
    if (suite.unattended()) return launch(ogen_tnic);

    suite.qrt.proceso = incapacity::procedure_name;
    suite.glo.fecha = Date::today();
    suite.glo.hora = Time::now();
    if (!o_getdev(suite)) return Outcome::refused;

    std::optional<incapacity::Liquidation> committed;
    const Outcome outcome = open_window<incapacity::ProgressWindow>(suite, launch, committed);
    if (committed) suite.reporting_failure([&] { deliver(suite, incapacity::printed_report(suite, *committed)); });
    return outcome;
}

}  // namespace dezor

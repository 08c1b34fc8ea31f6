#include "frame/run/run_key.h"
#include "platform/desktop/lookup_fields.h"
#include "windows/vacations/vacation_run.h"
#include "windows/vacations/vacation_windows.h"

namespace dezor {
namespace {

class VacationRunWindow : public Window {
public:
    static constexpr std::string_view procedure = VacationRun::procedure;

    VacationRunWindow(Suite& window_suite, std::string_view tipo_proceso)
        : Window(window_suite, procedure, "Generacion de Vacaciones A Nomina"), run_(suite, tipo_proceso) {
        payroll_ = add_payroll_line(*this, "?CallLookup", [this] { review_run_key(); });
        add_period_line(*this, "Período :", "?CallLookup:2", [this] { review_run_key(); });

        offer_when(State::pending, add_main_button("?Button7", "Generar", [this] { mark(); }));
        offer_when(State::marked, add_button("?Button8", "Personal A Vacaciones", [this] {
                       if (has_payroll()) browse(modovac_payable);
                   }));
        offer_when(State::pending,
                   add_button("?Button10", "Personal Programado", [this] { browse(modovac_unmarked); }));
        offer_when(State::marked, add_button("?Button9", "Extraer", [this] {
                       if (still_offers(State::marked)) take_back();
                   }));
        add_button("?Help", "Ayuda", [this] { show_help(); });
        add_close_button("?Close", "Salir");
    }

private:
    using State = VacationRun::State;

    bool opening() override {
        handle([this] { review_run_key(); });
        return true;
    }

    void offer_when(State state, QPushButton* action) {
        on_refresh([=, this] { action->setVisible(state_ == state); });
    }

    /// "Extraer" was offered for the period as it was last read: the clerk may have typed another since, or another
    /// workstation may have marked or taken back its rows. Marking again is harmless, and says so when nothing is due.
    bool still_offers(State offered) {
        review_run_key();
        return state_ == offered;
    }

    void review_run_key() {
        state_ = State::nothing_to_pay;
        if (run_.has_run_key()) state_ = run_.state();
    }

    bool has_payroll() {
        if (suite.db.find<Nom>(glo.tipo_nom, glo.clase_nom)) return true;
        suite.say({"Seleccione Nomina", "Revise", Icon::exclamation});
        payroll_.fields.front()->insist();
        return false;
    }

    /// A month or period typed since the buttons were offered may name no period of the payroll: its fields are then
    /// blanked and no button is offered, as for any such period, and no vacation is passed under it.
    bool still_names_a_period() {
        review_run_key();
        return RunKey::of(glo).names_a_period();
    }

    void mark() {
        if (!has_payroll() || !still_names_a_period()) return;
        outcome = run_.mark();
        state_ = run_.state();
        run_.show_trace();
    }

    void take_back() {
        outcome = run_.take_back();
        state_ = run_.state();
    }

    void browse(std::string_view mode) {
        glo.modovac = mode;
        dezor_empvacprd(suite);
    }

    VacationRun run_;
    State state_ = State::nothing_to_pay;
    LookupLine payroll_;
};

}  // namespace

Outcome dezor_gennominavac(Suite& suite, std::string_view tipo_proceso) {
    if (!suite.unattended()) return open_window<VacationRunWindow>(suite, tipo_proceso);

    const ProcedureEntry entry(suite, VacationRun::procedure);
    return entry.allowed() ? VacationRun(suite, tipo_proceso).run_unattended() : Outcome::refused;
}

}  // namespace dezor

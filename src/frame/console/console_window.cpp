/*
 * Opens the generation console, or generates at once when the suite is unattended. The window
 * edits the run key held in the globals, while the shipment typed is kept apart in `shipment_`
 * until generation checks it. Each refresh compares the key shown with the one last looked up; a
 * difference clears the progress and clocks and reads the totals row again, which decides the
 * buttons offered. After a generation the flags are set from its result instead.
 */
#include "frame/console/console_window.h"

#include <QGridLayout>

#include "frame/console/generation.h"
#include "frame/shipments/novelty_lines.h"
#include "frame/shipments/shipment_windows.h"
#include "platform/desktop/lookup_fields.h"

namespace dezor {
namespace {

std::string with_meridiem(Time time) {
    const Whole seconds = time.seconds_since_midnight();
    const Whole hour = seconds / 3600;
    // Hour 0 gives (0 + 11) % 12 + 1 = 12 AM, hour 12 gives 12 PM and hour 13 gives 1 PM.
    return fmt::format("{}:{:02}:{:02} {}", (hour + 11) % 12 + 1, seconds / 60 % 60, seconds % 60,
                       hour < 12 ? "AM" : "PM");
}

std::string clocks_of(const Glo& glo) {
    return fmt::format("Inicio {}      Fin {}{}", with_meridiem(glo.hraini), with_meridiem(glo.hrafnl),
                       glo.hrattl.is_set() ? "      Duración " + iso(glo.hrattl) : "");
}

std::optional<Tev> totals_of(Database& db, const RunKey& key) {
    return db.find<Tev>(key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd, key.envio);
}

std::string summary_of(const std::optional<Tev>& tev) {
    return tev ? "Generado:  " + totals_in_words(tev->numero, tev->t_horas, tev->t_valores) : "";
}

/// A payroll or a period that does not exist is not offered.
void blank_unknown_codes(Suite& suite) {
    // Works on a copy of the key and writes it back once, after both checks.
    RunKey key = RunKey::of(suite.glo);
    if (!suite.db.find<Nom>(key.tipo_nom, key.clase_nom)) key.tipo_nom = key.clase_nom = "";
    // The fields left out of the initialiser fall back to their defaults, so year, month and
    // period are cleared together while payroll and shipment stay.
    if (!find_period(suite.db, key)) key = {.tipo_nom = key.tipo_nom, .clase_nom = key.clase_nom, .envio = key.envio};
    key.put_into(suite.glo);
}

class ConsoleWindow : public Window {
public:
    static constexpr std::string_view procedure = console_procedure;

    explicit ConsoleWindow(Suite& window_suite)
        : Window(window_suite, procedure, "Envío de Novedades a Nómina"), options_(prepare_console(suite)) {
        // The codes are blanked before the key is remembered, or the first refresh would take the
        // blanking for a change made by the user.
        blank_unknown_codes(suite);
        offer_what_is_booked();
        glo.treg = 0;

        on_refresh([this] {
            if (shown_key() != offered_for_) forget_the_last_run();
        });
        add_payroll_line(*this, "?CallLookup:3");
        add_period_line(*this, "Periodo :", "?CallLookup");
        add_own_shipment_line();
        add_line("", {check_box("?LOC:VER_VARIABLE", "Ve las Variables por Proceso?", shows_settings_,
                                [this] { show_settings(); })});
        add(shipment_panel());
        add_progress({watched([this] { return clocks_of(glo); }), watched([this] { return glo.desproceso.str(); })});
        add_main_button("?Button3", "Generación a Nómina", [this] { run_generation(); });
        add_close_button("?Cancel", "Salir");

        controlled = {"?GLO:TIPO_NOM", "?GLO:CLASE_NOM", "?CallLookup:3", "?GLO:PRD",      "?GLO:MES",
                      "?CallLookup",   "?GLO:ANO",       "?loc:envio",    "?CallLookup:2", "?Button3",
                      "?Button4",      "?Button5",       "?Button9",      "?Cancel",       "?Button8"};
    }

private:
    void add_own_shipment_line() {
        const LookupLine line = add_shipment_line(*this, {"Envio :", "?loc:envio", "?CallLookup:2", "Envio "},
                                                  shipment_, [this] { warn_of_foreign_shipment(); });
        EntryField* field = line.fields.front();
        // Wraps the field's own handler. The flag is up only while that handler runs, which lets
        // `warn_of_foreign_shipment` tell a typed shipment from one picked by the lookup button.
        field->on_accepted = [this, look_it_up = field->on_accepted] {
            shipment_was_typed_ = true;
            look_it_up();
            shipment_was_typed_ = false;
        };
    }

    /// What can be done with a shipment that exists.
    QWidget* shipment_panel() {
        auto* panel = new QWidget;
        auto* grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 6, 0, 0);
        QLabel* summary =
            shown([this] { return shows_its_own_run() ? summary_of(totals_of(suite.db, RunKey::of(glo))) : ""; });
        summary->setProperty("role", "heading");
        grid->addWidget(summary, 0, 0, 1, 2);

        // The refresh handler keeps a reference to `offered`, so the argument must be a member
        // that lives as long as the window, not a temporary.
        const auto place = [&](int row, int column, const bool& offered, QPushButton* placed) {
            QSizePolicy keeps_its_room = placed->sizePolicy();
            // A hidden button keeps its cell, so the others do not move when it appears or goes.
            keeps_its_room.setRetainSizeWhenHidden(true);
            placed->setSizePolicy(keeps_its_room);
            grid->addWidget(placed, row, column);
            on_refresh([placed, &offered] { placed->setVisible(offered); });
        };
        place(1, 0, exists_, button("?Button4", "Consulta de Novedades Generadas", [this] { nom_slcnvn(suite); }));
        place(1, 1, exists_, button("?Button5", "Informe de Novedades Generadas", [this] { nom_rptnvn(suite); }));
        // Export needs the totals row, hence `is_booked_`; the other three buttons need only
        // novelties.
        place(2, 0, is_booked_, button("?Button9", "Exportación Remota", [this] { outcome = ztgen_expnvn(suite); }));
        place(2, 1, exists_, button("?Button8", "Extracción de Novedades", [this] { extract(); }));
        return panel;
    }

    /// The run is the one shown only while the shipment typed is the console's own; another is refused anyway.
    bool shows_its_own_run() const { return shipment_.is(glo.envio); }

    /// The key that the fields show, as typed.
    std::string shown_key() const {
        const RunKey key = RunKey::of(glo);
        // The separators keep neighbouring parts distinct: month 1 with period 12 must not read
        // like month 11 with period 2.
        return fmt::format("{}|{}|{}|{}|{}|{}", key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd, shipment_);
    }

    // Remembers the key and looks for its totals row. Both flags start equal here, since only a
    // totals row is looked for; `run_generation` can later set `exists_` alone.
    void offer_what_is_booked() {
        offered_for_ = shown_key();
        exists_ = is_booked_ = shows_its_own_run() && totals_of(suite.db, RunKey::of(glo)).has_value();
    }

    /// Its bar, clocks and buttons must not stand beside another run's key.
    void forget_the_last_run() {
        // Start and end get the same time and the duration is unset, so `clocks_of` leaves the
        // duration out.
        glo.treg = 0;
        glo.hraini = glo.hrafnl = Time::now();
        glo.hrattl = {};
        glo.desproceso = "";
        offer_what_is_booked();
    }

    void warn_of_foreign_shipment() {
        if (shipment_.is(glo.envio)) return;
        // Only the wording depends on how the shipment was entered; the value stays in the field,
        // and generation refuses it later.
        suite.say({fmt::format("Envio no corresponde al Modulo {} {}", glo.envio, shipment_),
                   shipment_was_typed_ ? fmt::format("!Revise envio{}", glo.envio) : "Revise "});
    }

    // Opens nothing when the box has just been unticked, or when the shipment kind has no
    // generator with settings to show.
    void show_settings() {
        const std::string_view generator = viewer_name(suite, options_);
        if (shows_settings_ && !generator.empty()) dezor_ver_vsv(suite, generator);
    }

    void run_generation() {
        const Generation result = generate(suite, shipment_, options_);
        // Kept as the window's outcome, which folds every result other than success and failure
        // into a refusal.
        outcome = outcome_of(result);
        if (result == Generation::generated) is_booked_ = true;
        // The bar measures against the whole source table, of which one payroll is only a part; and an options
        // window empties it on closing.
        if (result == Generation::generated) glo.treg = 100;
        // A shipment refused as already generated has novelties but may lack a totals row, so this
        // result offers consultation without turning on export.
        if (result == Generation::generated || result == Generation::already_generated) exists_ = true;
    }

    // Closes the window whatever the extraction returned.
    void extract() {
        outcome = ztgen_extraenv(suite);
        close_with(Response::cancelled);
    }

    // Declared first, so `prepare_console` has run before the members below take their initial
    // values.
    ConsoleOptions options_;
    Text<2> shipment_ = glo.envio;
    bool shipment_was_typed_ = false;
    bool shows_settings_ = false;
    std::string offered_for_;  ///< the key of which the window shows the run
    bool exists_ = false;      ///< the run is known to have novelties
    bool is_booked_ = false;   ///< and a totals row
};

}  // namespace

// The window takes no severance or loan options; `inces` and `inpre` reach only the unattended
// path.
Outcome ztgen_winnovedades(Suite& suite, const Text<3>& inces, const Text<1>& inpre) {
    return suite.unattended() ? generate_unattended(suite, inces, inpre) : open_window<ConsoleWindow>(suite);
}

}  // namespace dezor

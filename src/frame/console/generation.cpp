/*
 * Runs one shipment from the checks on its key to the booking of its totals, for both the window
 * and the unattended launcher. `generate` wraps the sequence so that a failure becomes a result
 * and a message: the key and shipment are checked, parameters reloaded, existing novelties looked
 * for, and then the dispatcher calls back with the generator to run. Generator and booking share
 * one action under the key's lock. The globals carry the run key and the totals, and
 * `prepare_console` must come before `generate`.
 */
#include "frame/console/generation.h"

#include "frame/run/totals.h"
#include "platform/framework/rights.h"
#include "platform/suite/kept_files.h"

namespace dezor {
namespace {

const Setting clock_date_check{console_procedure, "dezor:cntrFechas", "Validacion de fechas del reloj",
                               Setting::alphanumeric, "N"};

bool is_filled_in(Suite& suite, const RunKey& key) {
    if (key.names_a_period()) return true;
    suite.say({.text = "Diligencie Campos de la Pantalla",
               .caption = "Revise ",
               .line = fmt::format("Revise Parametros enviados por WEB  GLO:TIPO_NOM {} glo:clase_nom {} glo:ano {} "
                                   "glo:mes {} glo:prd {} glo:envio {}",
                                   key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd, key.envio)});
    return false;
}

bool is_own_shipment(Suite& suite, const Text<2>& shipment) {
    const Text<2>& own = suite.glo.envio;
    if (own.is(shipment)) return true;
    suite.say(not_of_the_module(own, shipment));
    return false;
}

void set_legal_minimum(Suite& suite) {
    Tables tables(suite.db);
    const double minimum = leeresso_p(tables, suite.glo.ano, "SALARIOS");
    // A missing or negative minimum becomes 0 and is reported, but the generation goes on.
    suite.buffers.of<Vsy>().sal_min_lega = std::max(minimum, 0.0);
    if (minimum > 0) return;

    const std::string text = fmt::format("Tabla ESSO SAL_MIN_LEGA = 0  Para el año {}", suite.glo.ano);
    suite.say({.text = text, .caption = "Atencion", .line = fmt::format(" {} Atencion", text)});
}

Generation refuse_as_generated(Suite& suite) {
    suite.say(already_generated(suite.glo.envio));
    return Generation::already_generated;
}

/// The generator and the totals row, as one action.
Generation run_and_book(Suite& suite, const RunKey& key, const Generator& generator) {
    bool overtaken = false;
    // The lock is derived from the run key, so the check, the rows and the totals of one shipment
    // form a single step against another console running the same key.
    const Outcome outcome = Action::perform(suite, key.lock(), [&](Action& action) {
        // Another console may have written this shipment since the first check.
        overtaken = has_novelties(suite.db, key);
        // Leaves the action without writing; the flag, not the outcome, tells the caller why.
        if (overtaken) return;

        Run run(action);
        generator(run);
        // `numero` is the count the generator leaves in the globals. A run that wrote nothing gets
        // no totals row, which would make the window offer the shipment.
        if (suite.glo.numero != 0) book_totals(suite, key);
    });
    // The generator may have raised the totals before the action was undone; left alone, they
    // would describe rows that do not exist.
    if (outcome != Outcome::done) reset_totals(suite.glo);
    if (outcome == Outcome::failed) return Generation::failed;
    if (overtaken) return Generation::already_generated;
    return suite.glo.numero != 0 ? Generation::generated : Generation::nothing_written;
}

Generation run_shipment(Suite& suite, const RunKey& key, const ConsoleOptions& options) {
    TraceSession trace(suite);
    if (!suite.buffers.of<Env>().politica.blank()) {
        // Only a warning: the policy does not stop or change the run.
        suite.say({"Indico una Politica de Generacion EN ENVIOS ", "Atencion NO SE UTILIZA"});
    }

    // Stands when no route matches, or when a route's window closes without launching.
    Generation result = Generation::nothing_written;
    dispatch(suite, options, trace, [&](const Generator& generator) {
        result = run_and_book(suite, key, generator);
        return outcome_of(result);
    });
    trace.show();
    // The message about an existing shipment waits until the action is over and the trace has been
    // shown.
    return result == Generation::already_generated ? refuse_as_generated(suite) : result;
}

Generation check_and_run(Suite& suite, const Text<2>& shipment, const ConsoleOptions& options) {
    if (!is_filled_in(suite, RunKey::of(suite.glo)) || !is_own_shipment(suite, shipment)) return Generation::refused;
    // The codes as they stand now: another workstation may have given this source another shipment kind since the
    // window opened, and its rows would then be paid again when that one is generated.
    load_parameters(suite);
    // Comes after the reload, because it puts the minimum into the same Vsy buffer.
    set_legal_minimum(suite);

    // The check above ignores case, so the typed spelling may differ. It is stored before the key
    // is built, so that every later step uses one spelling.
    suite.glo.envio = shipment;
    const RunKey key = RunKey::of(suite.glo);
    if (has_novelties(suite.db, key)) return refuse_as_generated(suite);
    if (!load_run_rows(suite, key)) return Generation::refused;

    // Cleared before the generator starts, so that `numero` counts this run alone.
    reset_totals(suite.glo);
    return run_shipment(suite, key, options);
}

}  // namespace

Outcome outcome_of(Generation generation) {
    if (generation == Generation::generated) return Outcome::done;
    return generation == Generation::failed ? Outcome::failed : Outcome::refused;
}

ConsoleOptions prepare_console(Suite& suite) {
    // A shipment that is there without its files would be refused as generated, and its files would never come.
    finish_files_left(suite);
    suite.glo.hraini = suite.glo.hrafnl = Time::now();
    load_parameters(suite);
    Tables tables(suite.db);
    return {.validates_clock_dates = Text<1>(leervsv(tables, clock_date_check)).is("S")};
}

Generation generate(Suite& suite, const Text<2>& shipment, const ConsoleOptions& options) {
    // If the checks or the run throw, the assignment below never happens and the result stays
    // `failed`.
    Generation result = Generation::failed;
    // Cleared first, or doubt left by an earlier run would be reported for this one.
    suite.commit_in_doubt = false;
    suite.reporting_failure([&] { result = check_and_run(suite, shipment, options); });
    if (suite.commit_in_doubt) {
        // The server may have committed before the connection was lost: "No generado" would send the clerk to
        // generate the shipment a second time.
        suite.say({fmt::format("Envio {} sin confirmar: revise si quedó generado", suite.glo.envio), "Atencion"});
    } else if (result == Generation::nothing_written || result == Generation::failed) {
        suite.say({fmt::format("Envio {} No generado - Revise", suite.glo.envio), "Atencion"});
    }
    suite.trace.flush();
    return result;
}

Outcome generate_unattended(Suite& suite, const Text<3>& inces, const Text<1>& inpre) {
    const ProcedureEntry entry(suite, console_procedure);
    if (!entry.allowed()) return Outcome::refused;

    ConsoleOptions options = prepare_console(suite);
    // `prepare_console` fills in only the clock setting, so the severance options are added
    // afterwards.
    options.inces = inces;

    Glo& glo = suite.glo;
    const Vsy& vsy = suite.buffers.of<Vsy>();
    // The codes compared here are those `prepare_console` has just loaded. For severance, "ABC"
    // puts A in `tipopagoces` and B in `pagarces`; C travels on in the options.
    if (glo.envio.is(vsy.envio_cesant)) {
        glo.tipopagoces = characters(inces, 0, 1);
        glo.pagarces = characters(inces, 1, 1);
    }
    if (glo.envio.is(vsy.envio_prest)) glo.tp_nv = inpre;
    // Passes the console's own kind as the typed shipment, so the ownership check holds. It is a
    // copy because `generate` assigns to `glo.envio`.
    return outcome_of(generate(suite, Text<2>(glo.envio), options));
}

}  // namespace dezor

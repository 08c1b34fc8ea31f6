/*
 * Goes through the marked shipments and, within each, the payroll runs of the global list,
 * checking the rows behind both before it opens a console or a vacation run. run_batch handles the
 * shipments and run_payrolls the runs. The checks leave the rows they find in the suite's buffers,
 * and a run's key goes into the suite's globals before its window opens. A missing row skips just
 * its own shipment or run.
 */
#include "windows/batch/batch.h"

#include "frame/console/console_window.h"
#include "platform/payroll/settings.h"
#include "windows/batch/payroll_queue.h"
#include "windows/vacations/vacation_windows.h"

namespace dezor {
namespace {

const Setting envio_vac{"Dezor:GenEnviosNom", "Kvv:EnvioVac", "Envios de Vacaciones", Setting::alphanumeric};

/// Reads a row into its record buffer, or tells the user that it is `missing`.
template <class Row, class... Key>
bool check(Suite& suite, const std::string& missing, const Key&... key) {
    const std::optional<Row> row = suite.db.find<Row>(key...);
    // A missing row empties the buffer, so that nothing of an earlier row stays in it.
    suite.buffers.of<Row>() = row.value_or(Row{});
    if (!row) suite.say({missing, "Revise", Icon::exclamation});
    return row.has_value();
}

/// Every check is made, so that the user learns at once of all that is missing.
bool is_defined(Suite& suite, const RunKey& key) {
    const auto& [type, payroll_class, year, month, period, envio] = key;
    const bool payroll =
        check<Nom>(suite, fmt::format("Nomina no definida {}{}", type, payroll_class), type, payroll_class);
    const bool cycle = check<Tnm>(suite, fmt::format("Ciclo de Nomina no definido {}", type), type);
    const bool has_class =
        check<Cnm>(suite, fmt::format("Clase de Nomina no definido {}", payroll_class), payroll_class);
    const bool dates = check<Cpr>(suite, fmt::format("Periodo no definido {}{}{}", year, month, period), type,
                                  payroll_class, year, month, period);
    // The results are joined only here, since && between the calls would stop at the first missing
    // row.
    return payroll && cycle && has_class && dates;
}

/// Whether any run passed its checks.
bool run_payrolls(Suite& suite, Qenvio& shipment, const Text<2>& vacations, const std::function<void()>& show_status,
                  const std::function<bool()>& ended) {
    bool any_defined = false;
    for (Qcn& entry : suite.glo.qcn) {
        if (ended()) break;
        const RunKey key = run_of(entry, shipment.envio);
        key.put_into(suite.glo);
        if (!is_defined(suite, key)) {
            // Puts in a key with just the shipment filled, so that the rejected run does not stay
            // in the globals.
            RunKey{.envio = key.envio}.put_into(suite.glo);
            continue;
        }
        any_defined = true;
        // is() finds two blank texts equal, so without the first test a blank shipment would count
        // as vacations when no kind stands for them.
        if (!vacations.blank() && vacations.is(key.envio)) {
            dezor_gennominavac(suite, "");
            // A vacation run counts as defined, but it leaves both descriptions as they were and
            // does not call show_status.
            continue;
        }
        ztgen_winnovedades(suite);
        // By the pair's own key: the user may have left another in the console.
        shipment.descripcion = entry.descripcion =
            has_novelties(suite.db, key) ? status_generated : status_not_generated;
        show_status();
    }
    return any_defined;
}

}  // namespace

std::vector<Qenvio> automatic_shipments(Database& db) {
    std::vector<Qenvio> shipments;
    for (const Env& env : db.select<Env>(Sql(" Select * FROM ENV ").failing_as({.prompt = "{error} ENV {detail}"}))) {
        if (env.automatico.is("S")) shipments.push_back({.envio = env.envio, .descripcion = env.descripcion});
    }
    return shipments;
}

Text<2> vacation_shipment(Database& db) {
    Tables tables(db);
    return leervsv(tables, envio_vac);
}

void run_batch(Suite& suite, std::span<Qenvio> shipments, const Text<2>& vacations,
               const std::function<void()>& show_status, const std::function<bool()>& ended) {
    if (suite.glo.qcn.empty()) return suite.say({"Nominas , Periodos No Indicados", "Revise"});

    bool any_shipment = false;
    bool any_payroll = false;
    for (Qenvio& shipment : shipments) {
        if (!shipment.proceso) continue;
        if (!check<Env>(suite, fmt::format("Envio no definido {}", shipment.envio), shipment.envio)) {
            suite.glo.envio = "";
            continue;
        }
        // Set only once the Env row is found, so a batch whose marked shipments all lack one ends
        // with the message for no shipments.
        any_shipment = true;
        any_payroll = run_payrolls(suite, shipment, vacations, show_status, ended);
        // Leaves ahead of the closing messages, so that a batch the user ended is not reported as
        // having generated nothing.
        if (ended()) return;
    }
    if (!any_shipment) return suite.say({"Envios No Indicados", "Revise"});
    if (!any_payroll) suite.say({"No Generado", "Revise"});
}

}  // namespace dezor

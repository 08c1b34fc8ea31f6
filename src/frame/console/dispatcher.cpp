/*
 * Chooses the generator for the shipment kind in GLO:ENVIO. A table of routes ties a code field of
 * the system variables to a generator, its trace texts and its viewer name. `dispatch` starts the
 * matching route, which either launches its generator directly or opens a window that is handed
 * the launch callback; `viewer_name` searches the same table for the settings to show. The codes
 * are read from the Vsy buffer at each search, so that buffer must be loaded beforehand.
 */
#include "frame/console/dispatcher.h"

#include "generators/absence/absences/generator.h"
#include "generators/absence/incapacity/progress_window.h"
#include "generators/events/contracts.h"
#include "generators/events/imports/imports.h"
#include "generators/events/replacements/replacements.h"
#include "generators/events/savings/savings.h"
#include "generators/events/seizures.h"
#include "generators/events/settlements/settlements.h"
#include "generators/events/severance.h"
#include "generators/events/severance_window.h"
#include "generators/events/subsidies/subsidies.h"
#include "generators/time/adjustments.h"
#include "generators/time/authorised/authorised_times.h"
#include "generators/time/clock/plain_attendance.h"
#include "generators/time/clock/validated_attendance.h"
#include "generators/time/overtime_templates.h"
#include "generators/time/pending_novelties.h"
#include "generators/time/piece_work.h"
#include "generators/time/shift_novelties.h"
#include "loans/generator.h"
#include "loans/kind_window.h"

namespace dezor {
namespace {

enum class Match { exact, any_case };

using Start = std::function<void(Suite&, const Launch&)>;

/// The road from a shipment kind to its generator.
struct Route {
    // A pointer to the field and not its value, so a route follows whatever code the buffer holds
    // when it is compared.
    Text<2> Vsy::*code;
    std::string_view process;
    std::string_view source;
    std::string_view viewer;
    Start start;
    // Starting and viewing compare separately: a route with `any_case` here and `exact` below can
    // run for a code in another case while no viewer name is found for it.
    Match match = Match::exact;
    Match viewer_match = Match::exact;
    std::string after_date{};
};

// Adapts a generator that needs no window. The closure owns the generator and ignores the suite.
Start runs(Generator generator) {
    return [generator = std::move(generator)](Suite&, const Launch& launch) { launch(generator); };
}

// Unattended there is nobody to answer the loan kind window, so the generator is launched
// directly; otherwise the window receives `launch`.
void start_loans(Suite& suite, const Launch& launch) {
    suite.unattended() ? launch(ogen_tnp) : tnp_tp_nv(suite, launch);
}

Route severance(const Text<3>& inces) {
    const auto start = [inces](Suite& suite, const Launch& launch) {
        // The inner lambda refers to the copy of `inces` held by the outer one, so `launch` must
        // run the generator before it returns, as the console's does.
        suite.unattended() ? launch([&](Run& run) { ogen_ces(run, inces); }) : dezor_wingences(suite, launch);
    };
    // Offset 2 is the third character, the payment form: "ABC" gives " Pago Por C", which the
    // trace header shows after the date.
    const std::string payment_form = fmt::format(" Pago Por {}", characters(inces, 2, 1));
    return {&Vsy::envio_cesant, "Ogen_ces",   "Cesantias ", "ogen_ces", start,
            Match::any_case,    Match::exact, payment_form};
}

// Both variants answer to the same code, so the table must hold just one of them; the option
// decides which.
Route attendance(const ConsoleOptions& options) {
    if (options.validates_clock_dates) {
        return {&Vsy::envio_ctlas, "ogen_tnca_val", "Control de Asistencia Con validación", "Ogen_TNca_Val",
                runs(ogen_tnca_val)};
    }
    return {&Vsy::envio_ctlas, "Ogen_Tnca", "Control de Asistencia ", "Ogen_TNca", runs(ogen_tnca)};
}

/// Where two sources share a code, the earlier is the one that runs.
std::vector<Route> routes(const ConsoleOptions& options) {
    // Built anew on each call, because the attendance and severance routes depend on the options.
    return {
        {&Vsy::envio_kardes, "Ogen_TNK", "Horas Extras ", "Ogen_TNK", runs(ogen_tnk)},
        {&Vsy::envio_aus, "Ogen_Tnap", "Ausencias ", "Ogen_TNap", runs(ogen_tnap)},
        {&Vsy::envio_aju, "Ogen_Tnaj", "Ajustes ", "Ogen_Tnaj", runs(ogen_tnaj)},
        {&Vsy::envio_aux, "Ogen_Tnax", "Auxilios ", "Ogen_TNax", runs(ogen_tnax)},
        attendance(options),
        {&Vsy::envio_ahe, "Ogen_Tnhe", "Ahorros ", "Ogen_TNhe", runs(ogen_tnhe)},
        {&Vsy::envio_prest, "Tnp:Tp_nv", "Prestamos ", "Tnp:Tp_nv", start_loans, Match::any_case},
        {&Vsy::envio_incap, "Ogen_Tnic", "Incapacidades ", "Ogen_TNic", start_incapacities},
        {&Vsy::envio_emb, "Ogen_Tne", "Embargos ", "Ogen_TNe", runs(ogen_tne)},
        {&Vsy::envio_turno, "Ogen_Tnt", "Turnos ", "Ogen_TNt", runs(ogen_tnt)},
        severance(options.inces),
        {&Vsy::envio_imp, "Ogen_Imp", "Importacion ", "Ogen_Imp", runs(ogen_imp), Match::any_case},
        {&Vsy::envio_pen, "Ogen_Tnnp", "Pendientes ", "Ogen_TNnp", runs(ogen_tnnp)},
        {&Vsy::envio_reemp, "Ogen_Tnr", "Reemplazos ", "Ogen_TNr", runs(ogen_tnr)},
        {&Vsy::envio_vin, "Ogen_Vin", "Liquidaciones Definitivas ", "Ogen_Vin", runs(ogen_vin)},
        {&Vsy::envio_contratos, "ogen_ECNC", "CONTRATOS ", "Ogen_Ecnc", runs(ogen_ecnc)},
        {&Vsy::envio_tiempos, "ogen_PTLQ", "Tiempos ", "Ogen_Ptlq", runs(ogen_ptlq), Match::any_case, Match::any_case},
        {&Vsy::envio_dest, "ogen_DEST", "Tiempos ", "ogen_DEST", runs(ogen_dest), Match::any_case},
    };
}

bool is_chosen(Suite& suite, const Route& route, Match match) {
    const Text<2>& code = suite.buffers.of<Vsy>().*route.code;
    return match == Match::any_case ? code.is(suite.glo.envio) : code == suite.glo.envio;
}

}  // namespace

// Returns after the first match, so at most one route starts. Without a match no header is written
// and `launch` is never called, which leaves the caller with the result it started from.
void dispatch(Suite& suite, const ConsoleOptions& options, TraceSession& trace, const Launch& launch) {
    for (const Route& route : routes(options)) {
        if (!is_chosen(suite, route, route.match)) continue;
        trace.write_header(fmt::format("Para el Proceso {} - Generacion de Novedades de {}{}{}", route.process,
                                       route.source, Date::today(), route.after_date));
        return route.start(suite, launch);
    }
}

std::string_view viewer_name(Suite& suite, const ConsoleOptions& options) {
    std::string_view name;
    // Runs through the whole table, so among routes that share a code the last match gives the
    // name. The name views a string literal and therefore outlives the temporary table.
    for (const Route& route : routes(options)) {
        if (is_chosen(suite, route, route.viewer_match)) name = route.viewer;
    }
    return name;
}

}  // namespace dezor

#include "frame/console/dispatcher.h"

#include "generators/absence/absences/generator.h"
#include "generators/events/contracts.h"
#include "generators/events/imports/imports.h"
#include "generators/events/savings/savings.h"
#include "generators/events/seizures.h"
#include "generators/events/subsidies/subsidies.h"
#include "loans/generator.h"
#include "loans/kind_prompt.h"
#include "generators/events/replacements/replacements.h"
#include "generators/events/settlements/settlements.h"
#include "generators/events/severance.h"

namespace dezor {
namespace {

enum class Match { exact, any_case };

using Start = std::function<void(Suite&, const Launch&)>;

/// The road from a shipment kind to its generator.
struct Route {
    Text<2> Vsy::*code;
    std::string_view process;
    std::string_view source;
    std::string_view viewer;
    Start start;
    Match match = Match::exact;
    Match viewer_match = Match::exact;
    std::string after_date{};
};

Start runs(Generator generator) {
    return [generator = std::move(generator)](Suite&, const Launch& launch) { launch(generator); };
}

void start_loans(Suite& suite, const Launch& launch) {
    suite.unattended() ? launch(ogen_tnp) : tnp_tp_nv(suite, launch);
}

Start severance(const Text<3>& inces) {
    return [inces](Suite&, const Launch& launch) { launch([&](Run& run) { ogen_ces(run, inces); }); };
}

/// Where two sources share a code, the earlier is the one that runs.
std::vector<Route> routes([[maybe_unused]] const ConsoleOptions& options) {
    return {
        {&Vsy::envio_aus, "Ogen_Tnap", "Ausencias ", "Ogen_TNap", runs(ogen_tnap)},
        {&Vsy::envio_aux, "Ogen_Tnax", "Auxilios ", "Ogen_TNax", runs(ogen_tnax)},
        {&Vsy::envio_ahe, "Ogen_Tnhe", "Ahorros ", "Ogen_TNhe", runs(ogen_tnhe)},
        {&Vsy::envio_prest, "Tnp:Tp_nv", "Prestamos ", "Tnp:Tp_nv", start_loans, Match::any_case},
        {&Vsy::envio_emb, "Ogen_Tne", "Embargos ", "Ogen_TNe", runs(ogen_tne)},
        {&Vsy::envio_imp, "Ogen_Imp", "Importacion ", "Ogen_Imp", runs(ogen_imp), Match::any_case},
        {&Vsy::envio_contratos, "ogen_ECNC", "CONTRATOS ", "Ogen_Ecnc", runs(ogen_ecnc)},
        {&Vsy::envio_cesant, "Ogen_ces", "Cesantias ", "ogen_ces", severance(options.inces), Match::any_case, Match::exact,
         fmt::format(" Pago Por {}", characters(options.inces, 2, 1))},
        {&Vsy::envio_reemp, "Ogen_Tnr", "Reemplazos ", "Ogen_TNr", runs(ogen_tnr)},
        {&Vsy::envio_vin, "Ogen_Vin", "Liquidaciones Definitivas ", "Ogen_Vin", runs(ogen_vin)},
    };
}

bool is_chosen(Suite& suite, const Route& route, Match match) {
    const Text<2>& code = suite.buffers.of<Vsy>().*route.code;
    return match == Match::any_case ? code.is(suite.glo.envio) : code == suite.glo.envio;
}

}  // namespace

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
    for (const Route& route : routes(options)) {
        if (is_chosen(suite, route, route.viewer_match)) name = route.viewer;
    }
    return name;
}

}  // namespace dezor

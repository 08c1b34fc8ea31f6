/*
 * Gathers the settings of an import into one `Options` value, so that the steps writing novelties
 * and absences test plain fields. Letters become flags or a `Consumption` here, and the two trace
 * switches become `Debug` objects. The consumption mode is worked out first because a second field
 * depends on it.
 */
#include "generators/events/imports/options.h"

#include "frame/run/shared_settings.h"

namespace dezor::imports {
namespace {

const Setting inc_ret = include_retired("Ogen_Imp", "Imp:IncRet");
const Setting validex_plano{"Ogen_Imp", "Kvex:ValidexPlanoEXV", "Validar Por Nombre de Archivo Plano",
                            Setting::alphanumeric, "N"};
const Setting gen_debug{"Ogen_Imp", "Kvex:GenDebug", "Visyalizar generacion del EXV", Setting::numeric, "0"};
const Setting exv_rev_esp{"Ogen_Imp", "DEzor:EXVRevEsp", "Maneja revision Especial", Setting::alphanumeric, "N"};
const Setting exv_jerarquia{"Ogen_Imp", "DEzor:EXVJerarquia", "Maneja jerarquia", Setting::alphanumeric, "S"};
const Setting exv_debug_time{"Ogen_Imp", "DEzor:EXVDebugTime", "Debug para ver tiempos DE grabacion de novedades",
                             Setting::numeric, "0"};

// Any answer but P or S, a blank one included, means that paid rows are not marked.
Consumption consumption_of(const Answer& answer) {
    if (answer.is("P")) return Consumption::by_period;
    return answer.is("S") ? Consumption::by_period_type : Consumption::none;
}

}  // namespace

// Consumption by period turns `only_own_period` on even where its own setting says N.
Options read_options(Run& run) {
    const Consumption consumption = consumption_of(run.setting(consumption_mode));
    return {.debug = run.debug(gen_debug),
            .timing = run.debug(exv_debug_time),
            .retired = retired_of(run, inc_ret),
            .consumption = consumption,
            .only_own_period = run.setting(validex_plano).is("S") || consumption == Consumption::by_period,
            .records_absences = run.setting(records_absences) == "S",
            .handles_modules = run.setting(exv_rev_esp) == "DAVE",
            .fills_hierarchy = run.setting(exv_jerarquia).is("S")};
}

}  // namespace dezor::imports

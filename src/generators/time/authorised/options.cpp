#include "generators/time/authorised/options.h"

#include "frame/run/shared_settings.h"

namespace dezor::authorised {
namespace {

const Setting programmed_days{"Ogen_Ptlq", "Kvtx:GenPTUD_D", "Generar horas del PTUD para Salario Tipo Dias",
                              Setting::numeric, "N"};
const Setting hours_and_minutes{"Ogen_Ptlq", "kvtx:HorasMinutos", "Mostrar las Horas Totales en horas y Minutos S/N",
                                Setting::alphanumeric, "N"};
const Setting ptlq_debug{"Ogen_Ptlq", "Dezor:OgenPLTQDebug", "Debug de la generacion tiempors", Setting::numeric, "0"};
const Setting ptlq_debug_employee{"Ogen_Ptlq", "Dezor:OgenPLTQDebugE", "Debug de la generacion tiempos por empleado",
                                  Setting::alphanumeric};
const Setting cost_centre_structure{"Ogen_Ptlq", "Dezor:OgenPLTQEstruc", "Estructura por centro de costo",
                                    Setting::alphanumeric, "N"};
const Setting wildcards{"Ogen_Ptlq", "Kvtx:AgrComodines", "Agrupacion de Conceptos Comodines", Setting::alphanumeric};
const Setting sundays{"Ogen_Ptlq", "Kvtx:CptDom", "Conceptos de DOMINICALES ", Setting::alphanumeric, "0181"};

// Of the basic-salary concept: the subjects that make an hourly salary by subject's rate, and the basic time of those
// who do not clock in, with its concept.
constexpr ConceptVariable agrup_empmd{.key = "Prs:AgrupEMPMD"};
constexpr ConceptVariable bas_cpt_adc{.key = "HCP:BasCptADC"};
constexpr ConceptVariable gen_horas_basico{.key = "HCP:GenHorasbasico"};

}  // namespace

/// The basic time decides how everybody is paid, so a figure of it that is no number stops the whole run.
Options Options::of(Run& run) {
    return {.debug = {run, ptlq_debug, ptlq_debug_employee},
            .pays_programmed_days = run.setting(programmed_days).is("S"),
            .hours_with_minutes = run.setting(hours_and_minutes).is("S"),
            .sums_by_cost_centre = run.setting(cost_centre_structure).is("S"),
            .date_picture = run.setting(date_format),
            .wildcard_grouping = run.setting(wildcards),
            .sunday_concept = run.setting(sundays),
            .rate_grouping = run.variable(run.vsy.cpto_bas, agrup_empmd),
            .basic_concept = run.variable(run.vsy.cpto_bas, bas_cpt_adc),
            .basic_hours = run.number(run.vsy.cpto_bas, gen_horas_basico)};
}

}  // namespace dezor::authorised

/*
 * Turns the settings of the replacements run into one `Options` value and picks the wording for
 * failed statements. The options decide which replacements are selected, how the gap between two
 * rates is paid and which component groupings are read. `announce_options` also writes to the
 * trace log, so it is meant to be called once, at the start of a run.
 */
#include "generators/events/replacements/options.h"

namespace dezor::replacements {
namespace {

constexpr std::string_view viewer = "Ogen_TNr";

const Setting by_state{viewer, "Nrt:estado", "Estado", Setting::alphanumeric, "N"};
const Setting nrt_debug{viewer, "Nrt:Debug", "Visualizar ogen_tnr Reemplazos transitorios", Setting::numeric, "0"};
const Setting complement{viewer, "Nrt:ComplBas", "Complementar el Basico ", Setting::alphanumeric, "N"};
const Setting difference{viewer, "Ntr:Tipodif", "Tipo de diferencia", Setting::alphanumeric, "N"};
// The two salary groupings have no default, unlike the time line grouping below.
const Setting salary_grouping{viewer, "Ntr:AgrupSal", "Agrupación Salarial", Setting::alphanumeric};
const Setting non_salary_grouping{viewer, "Ntr:AgrupNSal", "Agrupación No Salarial", Setting::alphanumeric};
const Setting time_line_grouping{viewer, "Ntr:AGRUPAREE", "Agrupación Leer PTLQ", Setting::alphanumeric, "REES"};
const Setting of_period{viewer, "Ntr:ConPeriodo", "Cargar el PTLQ con Periodo S-Si, N-No => Lumo N",
                        Setting::alphanumeric, "N"};

/// In capitals or small letters, as the run's other letters.
DifferenceRule rule_of(const Text<4>& letter) {
    // Letters other than C and E, the default N among them, pay the whole gap for each day.
    if (letter.is("C")) return DifferenceRule::percentage;
    return letter.is("E") ? DifferenceRule::time_lines : DifferenceRule::plain;
}

}  // namespace

// The flags lean different ways on an unexpected letter: selection by state and the period limit
// need an S, while the basic complement is on for anything but N.
Options announce_options(Run& run) {
    const Text<1> state_setting = run.setting(by_state);
    const Text<4> period_setting = run.setting(of_period);
    run.trace(" ---Iniciando Ogen_tnr ----");
    run.trace("    Debug Nrt:Debug {} Ntr:ConPeriodo {}", to_number(run.setting(nrt_debug)), period_setting);
    return {.debug = run.debug(nrt_debug),
            .state_setting = state_setting,
            .selects_by_state = state_setting.is("S"),
            .complements_basic = !run.setting(complement).is("N"),
            .rule = rule_of(run.setting(difference)),
            .salary_grouping = run.setting(salary_grouping),
            .non_salary_grouping = run.setting(non_salary_grouping),
            .time_line_grouping = run.setting(time_line_grouping),
            .time_lines_of_period_only = period_setting.is("S")};
}

// An unattended run has no one to answer a prompt, so its form holds only trace text; otherwise
// the message is prompted and offered to the clipboard. The label fills {table}, as "REE" does for
// the replacements.
FailureForm failure_on(const Run& run, std::string_view label) {
    constexpr FailureForm prompted{.prompt = "{error} {table} {detail} {statement}", .clipboard = true};
    constexpr FailureForm traced{
        .trace = " ERROR FILTRADO {table} {statement}\n ERROR {error} {table} {detail} {statement}"};
    FailureForm form = run.suite.unattended() ? traced : prompted;
    form.table = label;
    return form;
}

}  // namespace dezor::replacements

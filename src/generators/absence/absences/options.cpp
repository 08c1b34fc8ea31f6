/*
 * Turns stored text into the choices that govern how absences are paid. Options reads the
 * installation's settings once for the run, and AbsenceType reads the variables of one type's
 * concept, so later code tests enums and flags instead of letters. Both constructors lean on the
 * small mapping functions above them, in which an unrecognised answer falls to a default case
 * rather than failing. The divisor of an average is the exception: it stays as text until
 * accumulated_days converts it.
 */
#include "generators/absence/absences/options.h"

namespace dezor::absence {
namespace {

constexpr std::string_view reader = "Ogen_Tnap";
constexpr std::string_view text = Setting::alphanumeric;

const Setting debug_gen{reader, "APE:DebugGen", "Visualizar ogen_tnap", Setting::numeric, "0"};
const Setting factor{reader, "APE:Factor", "Aplica Factor", text};
const Setting acumulado{reader, "APE:Acumulado", "Si ve las ausencias del acumulado", text};
const Setting ausentismo{reader, "Ausentismo", "Si aplica ausentismo", text};
const Setting jornada_parcial{reader, "Ape:JornadaParcial", "Si maneja jornada en ausencia", text};
const Setting jornada_hsl{reader, "Ape:JornadaHsl", "Si maneja jornada Salarial", text};
const Setting calendario{reader, "Ape:Calendario", "tipo de calendario", text};
const Setting agrup_empmd{reader, "Ape:AgrupEMPMD", "Agrupacion de concepto basico EMPM Dias", text};
const Setting agrup_empmm{reader, "Ape:AgrupEMPMM", "Agrupacion de concepto basico EMPM Mensual", text};
const Setting inc_ret = include_retired(reader, "Ape:IncRet");
const Setting manejo_31{reader, "APE:Manejo31", "Manejo por conceptos del dia 31", text, "N"};
const Setting manejo_feb{reader, "APE:ManejoFeb", "Manejo por conceptos del dia FEBRERO", text, "N"};
const Setting validar_ind_pl{reader, "APE:ValidarIndPL", "Validar Ind Primera liquidacion", text, "N"};
const Setting ctrl_nomina{reader, "APE:CtrlNomina", "Validar y controlar la Nomina del APE", text, "N"};
const Setting redondea_vlr{reader, "Ape:RedondeaVlr",
                           "Redondea Valores de Incapacidades ' -U, Unidad , T con centavos ", text, "U"};

// What the absence type's concept says of its pay.
/// "S": its 31sts are not paid.
constexpr ConceptVariable resta31{.key = "Ape:Resta31"};
/// The grouping of the flexible parts that count as salary.
constexpr ConceptVariable agrup_empc{.key = "Ape:AgrupEMPC"};
/// How an average absence is valued: "AMA" on the contribution base, anything else on what was paid.
constexpr ConceptVariable ape_tipo_prom{.key = "ApeTipoProm"};
/// For the latter, the grouping paid, its divisor in days and its window: "SEMESTRE", "ANO" or the month before.
constexpr ConceptVariable ape_agrup_prom{.key = "ApeAgrupProm"};
constexpr ConceptVariable ape_divisor_prom{.key = "ApeDivisorProm"};
constexpr ConceptVariable ape_dias_prom{.key = "ApeDiasProm"};
/// The social-security service whose contribution base is taken.
constexpr ConceptVariable apeservicio{.key = "Apeservicio"};
/// Other than blank or "N": a contribution base above the salary is made up on the readjustment concept.
constexpr ConceptVariable ape_reajuste{.key = "ApeReajuste"};
constexpr ConceptVariable ape_cpt_reajuste{.key = "ApeCPTReajuste"};

// Only the two exact words choose the window; a blank or any other answer gives the nominal days
// of the payroll type.
PeriodDays period_days_of(const Answer& answer) {
    if (answer.is("Aplicar")) return PeriodDays::window_capped;
    return answer.is("Calcular") ? PeriodDays::window : PeriodDays::nominal;
}

void trace_settings(Run& run, const Debug& debug) {
    debug(" **************Iniciando Ogen_Tnap **************************");
    debug(" aplica APE:Factor {}", run.setting(factor));
    for (const Setting* setting : {&acumulado, &ausentismo, &jornada_parcial, &jornada_hsl, &calendario, &inc_ret,
                                   &manejo_31, &manejo_feb, &validar_ind_pl, &redondea_vlr}) {
        debug(" {} {}", setting->key, run.setting(*setting));
    }
}

// "B" is settled first, so such a type is basic whatever its average variable holds. "P" needs
// that variable too: with "AMA" it gives contribution_base, with any other text accumulated, and
// when blank none. Other forms of payment give none even if an average is stated.
Pay pay_of(Run& run, const Apt& apt) {
    if (apt.forma_pago.is("B")) return Pay::basic;
    const Text<4> average = run.variable(apt.concepto, ape_tipo_prom);
    if (!apt.forma_pago.is("P") || average.blank()) return Pay::none;
    return average.is("AMA") ? Pay::contribution_base : Pay::accumulated;
}

// A blank or unknown name counts as the previous month, so a type that takes no average still gets
// a valid window.
AverageWindow average_window_of(const Text<10>& name) {
    if (name.is("SEMESTRE")) return AverageWindow::semester;
    return name.is("ANO") ? AverageWindow::year : AverageWindow::previous_month;
}

// A blank result means no readjustment, and reajuste in rows.cpp stops on it before it looks up
// any contribution base. The concept is read only once the answer asks for it, so one left behind
// under "N" has no effect.
Text<4> readjustment_of(Run& run, const Apt& apt) {
    const Answer wanted = run.variable(apt.concepto, ape_reajuste);
    if (wanted.blank() || wanted.is("N")) return {};
    return run.variable(apt.concepto, ape_cpt_reajuste);
}

}  // namespace

// Skipping 31sts and crediting February each need two things: the setting at "S" and a payroll
// whose calendar is "C". With "S" on a payroll of another calendar, both stay off. The window's
// own calendar comes from a separate setting and does not look at the payroll. Rounding goes to
// cents only for "T"; every other answer, blank included, rounds to whole units.
Options::Options(Run& run)
    : debug(run.debug(debug_gen)),
      factor_scales_hours(run.setting(factor).is("Aplicar")),
      pays_hours_paid_before(run.setting(acumulado).is("S")),
      period_days(period_days_of(run.setting(ausentismo))),
      uses_own_day(run.setting(jornada_parcial).is("S")),
      uses_salary_factor(run.setting(jornada_hsl).is("S")),
      commercial_window(run.setting(calendario).is("C")),
      daily_subjects(run.setting(agrup_empmd)),
      monthly_subjects(run.setting(agrup_empmm)),
      retired(retired_of(run, inc_ret)),
      skips_31sts(run.setting(manejo_31).is("S") && run.nom.calendario.is("C")),
      credits_february(run.setting(manejo_feb).is("S") && run.nom.calendario.is("C")),
      first_pay_from_hiring(run.setting(validar_ind_pl) == "S"),
      payroll_control(run.setting(ctrl_nomina)),
      rounding(run.setting(redondea_vlr).is("T") ? Unit::cents : Unit::whole),
      quoted{run.setting(acumulado), run.setting(ausentismo), run.setting(jornada_parcial),
             run.setting(validar_ind_pl)} {
    // Runs in the body because it writes through the debug member, which has to be initialised
    // first.
    trace_settings(run, debug);
}

// The type is held by reference, so the Apt passed in must outlive this object. Members initialise
// in the order the header declares them, and two of them depend on it: apt comes before everything
// that reads its concept, and dias_prom before the average_window derived from it. Moving either
// declaration would make the initialisers read a member not yet set.
AbsenceType::AbsenceType(Run& run, const Apt& type)
    : apt(type),
      pay(pay_of(run, apt)),
      skips_31sts(run.variable(apt.concepto, resta31).is("S") && run.nom.calendario.is("C")),
      flexible_parts(run.variable(apt.concepto, agrup_empc)),
      dias_prom(run.variable(apt.concepto, ape_dias_prom)),
      average_window(average_window_of(dias_prom)),
      accumulated_grouping(run.variable(apt.concepto, ape_agrup_prom)),
      divisor_prom(run.variable(apt.concepto, ape_divisor_prom)),
      service(run.variable(apt.concepto, apeservicio)),
      readjustment(readjustment_of(run, apt)) {}

// The key goes along with the text so that the conversion knows which variable it is reading.
double AbsenceType::accumulated_days() const {
    return setting_number(ape_divisor_prom.key, divisor_prom);
}

}  // namespace dezor::absence

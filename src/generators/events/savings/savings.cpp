#include "generators/events/savings/savings.h"

#include "frame/run/employee_rules.h"
#include "frame/run/shared_settings.h"
#include "frame/run/source_dates.h"
#include "generators/events/savings/instalments.h"
#include "platform/payroll/salaries.h"
#include "platform/payroll/time_off.h"

namespace dezor::savings {
namespace {

const Setting tnhe_debug{"Ogen_Tnhe", "Dezor:Ogen_TnheDebug", "Visualizar la generacion a Nomina del Ahorro",
                         Setting::numeric, "0"};
const Setting gen_aportes_empr{"Ogen_Tnhe", "Dezor:GenAportesEmpr", "Generacion de Aportes de Ahorro por Empresa",
                               Setting::alphanumeric, "N"};
const Setting gen_teso_dev{"Ogen_Tnhe", "KVHE:GenTesoDev", "Generar Devoluciones a Tesoreria", Setting::alphanumeric,
                           "N"};

/// "S": a plan that starts after the period has nothing to save in it yet.
constexpr ConceptVariable ctl_f_dep{.key = "AheCtlFDep"};
/// The period conditioner that says in which periods the concept is saved.
constexpr ConceptVariable n_con_per{.key = "AHE:N_Con_Per"};
/// Which of instalment, refund and interest a plan generates.
constexpr ConceptVariable tp_gen{.key = "AheTpGen"};
/// Outside its conditioner's periods, the vacation that still lets a plan save: "I" one begun in the period, "E" one
/// begun before; blank or "N" none.
constexpr ConceptVariable rest_vac{.key = "AHE:RestVac"};
/// Read for the interest concept. "S": the savings that stay in a plan of the default kind earn interest each run.
constexpr ConceptVariable paga_interes{.key = "AHE:PAGAINTERES"};

Options read_options(Run& run) {
    return {.debug = run.debug(tnhe_debug),
            .expects_pending_rows = run.setting(gen_aportes_empr).is("S"),
            .gen_teso_dev = run.setting(gen_teso_dev),
            .date_picture = run.setting(date_format)};
}

/// A retired employee's plans are kept, since they may still have to be refunded.
std::optional<Plan> plan_of_run(Run& run, const Options& options, const Ahe& ahe) {
    if (ahe.estado.is("S")) return std::nullopt;
    const Emp* emp = employee_of_row(run, "AHE", ahe.empleado, ahe.n_ahorro, Retired::included);
    if (!emp) return std::nullopt;

    // A plan of a savings type or a concept that does not exist would never be deducted, nor matched, and is named
    // rather than left to vanish every period.
    const auto unknown = [&](const char* column) {
        trace_skipped(run.trace, ahe.empleado, ahe.n_ahorro, BadData(fmt::format("{} no existe", column)));
        return std::nullopt;
    };
    const Che* che = run.tables.find<Che>(ahe.tipo_ahorro);
    if (!che) return unknown("AHE:TIPO_AHORRO");
    const Hsl* hsl = o_cnshsl(run.tables, *emp);
    if (!hsl) {
        // Its instalments and its refund alike would be left out in every period without a word.
        run.trace("Empleado {} ahorro {} sin salario definido - ahorro no generado", ahe.empleado, ahe.n_ahorro);
        return std::nullopt;
    }
    if (!run.tables.find<Tnm>(run.key.tipo_nom)) return std::nullopt;
    if (!run.tables.find<Cpt>(ahe.cpto)) return unknown("AHE:CPTO");
    if (ahe.f_inicio > run.cpr.f_fin && run.variable(ahe.cpto, ctl_f_dep).is("S")) return std::nullopt;
    return Plan{run, options, ahe, *che, *emp, *hsl};
}

/// "I" asks for a vacation that begins in the period, "E" for one that began before; anything else for none at all.
bool meets_restriction(const Answer& restriction, std::span<const PeriodVacation> vacations) {
    if (!restriction.is("I") && !restriction.is("E")) return true;
    const auto wanted = restriction.is("I") ? VacationState::begun_in_period : VacationState::begun_before;
    return std::ranges::find(vacations, wanted, &PeriodVacation::state) != vacations.end();
}

/// Outside the periods of its conditioner, a concept may still be generated for an employee who is on vacation.
bool is_due(const Plan& plan, const Text<4>& kind) {
    const Debug& debug = plan.options.debug;
    const Whole conditioner = truncated(plan.number(n_con_per));
    if (debug) {
        debug(" Antes de Verificar para el concepto {} AHE:N_Con_Per {} AheTpGen {} ahe:estado {} Kvhe:AgrupEMPC {}",
              plan.ahe.cpto, conditioner, kind, plan.ahe.estado, plan.variable(agrup_empc));
    }
    if (o_conper(plan.run.cpr, conditioner)) return true;

    const Answer& restriction = plan.variable(rest_vac);
    std::span<const PeriodVacation> vacations;
    if (!restriction.blank() && !restriction.is("N")) {
        vacations = o_vacaci(plan.run.tables, plan.emp.empleado, plan.run.cpr);
        if (meets_restriction(restriction, vacations)) return true;
    }
    debug("No Liquidado por Condicionador {} AHE:RestVac {} GLO:w_vac {}", conditioner, restriction, w_vac(vacations));
    return false;
}

struct Steps {
    bool instalment = false;
    bool refund = false;
    bool running_interest = false;  ///< on savings that stay in the plan
};

Steps steps_of(const Text<4>& kind, const Ahe& ahe) {
    if (kind == "D") return {.refund = true};
    if (kind == "A") return {.instalment = true, .refund = true};
    if (kind == "N") return {.instalment = true};
    if (kind == "C") return {};
    if (kind == "S") return {.instalment = !ahe.estado.is("D"), .refund = true};
    if (kind == "E") return {.instalment = ahe.estado.is("A"), .refund = ahe.estado.is("D")};
    return {.instalment = true, .refund = true, .running_interest = true};
}

/// False when the savings are not paid back through this run.
bool refund(const Plan& plan) {
    const Options& options = plan.options;
    const Ahe& ahe = plan.ahe;
    const Che& che = plan.che;
    options.debug("devolucion Empleado {} ESTADO {} KVHE:GenTesoDev {} CHE:CPTO_DEV {}", ahe.empleado, ahe.estado,
                  options.gen_teso_dev, che.cpto_dev);
    if (!ahe.estado.is("D") || options.gen_teso_dev.is("S")) return false;

    const bool lacks_concept = plan.run.tables.find<Cpt>(che.cpto_dev) == nullptr;
    options.debug("CHE:CPTO_DEV {} vacpt# {:d} ahe:ACUMULADO {}", che.cpto_dev, lacks_concept, ahe.acumulado);
    // The plan's savings would stay in it, in every period, unseen.
    if (lacks_concept) {
        trace_skipped(plan.run.trace, ahe.empleado, ahe.n_ahorro, BadData("CHE:CPTO_DEV no existe"));
        return false;
    }
    // Savings below nothing can only come of a stored fault: the plan would refund nothing, in every period, unseen.
    if (ahe.acumulado < 0) {
        trace_skipped(plan.run.trace, ahe.empleado, ahe.n_ahorro, BadData("AHE:ACUMULADO es negativo"));
        return false;
    }
    write_novelty(plan, che.cpto_dev, ahe.acumulado);
    return true;
}

/// Simple interest on all that has been saved, from the plan's start to the period's end.
void pay_interest(const Plan& plan) {
    const Ahe& ahe = plan.ahe;
    if (ahe.tasa <= 0) return;
    // The interest would be paid in no period, unseen.
    if (!plan.run.tables.find<Cpt>(plan.che.cpto_int)) {
        return trace_skipped(plan.run.trace, ahe.empleado, ahe.n_ahorro, BadData("CHE:CPTO_INT no existe"));
    }
    // Counted from no date, the interest would be that of two thousand years.
    if (!ahe.f_inicio.is_set()) {
        return plan.run.trace("Empleado {} ahorro {} sin AHE:F_INICIO - intereses no generados", ahe.empleado,
                              ahe.n_ahorro);
    }

    const double years = dias360(ahe.f_inicio, plan.run.cpr.f_fin) / 360.0;
    write_novelty(plan, plan.che.cpto_int, ahe.tasa / 100 * years * ahe.acumulado);
}

void generate(Plan plan, PendingRows& pending) {
    const Text<4> kind = upper(plan.variable(tp_gen));
    if (!is_due(plan, kind)) return;
    plan.options.debug(" EMPLEADO {} loc:Tp_gen {} ahe:estado {}", plan.ahe.empleado, kind, plan.ahe.estado);

    const Steps steps = steps_of(kind, plan.ahe);
    if (steps.instalment) {
        if (instalment_kind(plan.ahe) == InstalmentKind::special) plan.cpto_asoc = plan.ahe.cpto_asoc;
        cuota_n(plan, pending);
    }
    const bool refunded = steps.refund && refund(plan);
    if (refunded || (steps.running_interest && plan.run.variable(plan.che.cpto_int, paga_interes).is("S"))) {
        pay_interest(plan);
    }
}

void generate_all(Run& run, const Options& options, PendingRows& pending) {
    const Sql plans = Sql("SELECT * FROM AHE  ORDER BY AHE.EMPLEADO,AHE.CPTO,AHE.N_AHORRO")
                          .failing_as({.prompt = "{error} AHE {detail}  {statement}", .clipboard = true});
    options.debug("{}", plans.shown());
    for (const Ahe& ahe : run.source<Ahe>(plans)) {
        // A salary that cannot be read leaves out its holder's plans, not everyone's.
        run.unless_bad_data(ahe.empleado, ahe.n_ahorro, [&] {
            const std::optional<Plan> plan = plan_of_run(run, options, ahe);
            if (!plan) return;
            check_dates(ahe, ahe.f_inicio);
            generate(*plan, pending);
        });
    }
}

}  // namespace
}  // namespace dezor::savings

void dezor::ogen_tnhe(Run& run) {
    // Unlike other sources, no plans do not end the run: generated again, it must still take back what it held back.
    if (run.is_empty<Ahe>()) run.say("NO HAY AHORROS  DISPONIBLE", "Revise ");
    run.name_process("Ogen_Tnhe");
    const savings::Options options = savings::read_options(run);

    savings::PendingRows pending(run, options);
    pending.prepare();
    if (!find_period(run.db, run.key)) {
        run.say("Periodo No encontrado no generados", "Revise ");
        throw Cancelled();
    }
    savings::generate_all(run, options, pending);
    if (run.written() == 0 && pending.empty()) run.say("Modulo de Ahorros no generados", "Revise ");
}

#include "generators/events/settlements/settlements.h"

#include "frame/run/source_dates.h"
#include "generators/events/settlements/details.h"
#include "generators/events/settlements/retirement.h"

namespace dezor {
namespace settlements {
namespace {

const Setting vin_debug{viewer, "O_Gen_Vin:Debug", "Debug de O_Gen_Vin", Setting::numeric, "0"};

const Emp* employee_of(Run& run, const Lqe& lqe, const Debug& debug) {
    debug(" Inicia ciclo LQE Empleado {} F_RETIRO {} LQE:INDRELIQ {}", lqe.empleado, lqe.f_retiro, lqe.indreliq);
    const Emp* emp = nullptr;
    if (!run.passes(lqe.empleado, std::to_string(lqe.cns), [&] { emp = run.tables.find<Emp>(lqe.empleado); })) {
        return nullptr;
    }
    if (!emp) {
        // Typed under a code that names nobody, the settlement can be paid to no one: the clerk must hear of it.
        trace_skipped(run.trace, lqe.empleado, std::to_string(lqe.cns), BadData("LQE:EMPLEADO no existe"));
        return nullptr;
    }

    const RunKey& key = run.key;
    if (debug) {
        debug(" NOMINA EMPLEADO {}{} NOMINA VENTANA {}{}", upper(emp->tipo_nom), upper(emp->clase_nom),
              upper(key.tipo_nom), upper(key.clase_nom));
    }
    return emp->tipo_nom.is(key.tipo_nom) && emp->clase_nom.is(key.clase_nom) ? emp : nullptr;
}

/// Nobody leaves twice, except under several agreements or to be settled again on purpose.
bool may_be_settled(Run& run, const Lqe& lqe, const Emp& emp, const Debug& debug) {
    debug(" EMPLEADO {} lqe:F_RETIRO {} ESTADO EMP {} EMP:F_Retiro {} LQE:INDRELIQ {}", emp.empleado, lqe.f_retiro,
          emp.estado, emp.f_retiro, lqe.indreliq);
    const bool left_on_another_day = emp.estado.is("R") && emp.f_retiro != lqe.f_retiro;
    if (!left_on_another_day || run.glo.ind_convenio != 0 || lqe.indreliq == "1") return true;
    run.trace("Empleado {} Con mas de una liquidación", lqe.empleado);
    return false;
}

/// Writes all of a settlement's rows or, when one of them cannot be stored, none. True when it wrote any.
bool pay(Run& run, const Lqe& lqe, const Emp& emp, Payout payout, const Debug& debug) {
    bool is_sound = false;
    run.unless_bad_data(lqe.empleado, std::to_string(lqe.cns), [&] {
        std::ranges::for_each(payout.rows, check_storable);
        is_sound = true;
    });
    if (!is_sound) return false;

    for (Nvn& nvn : payout.rows) {
        run.write(nvn);
        debug(" ADD NVN {} NVN:Concepto {} NVN:Valor {} NVN:Horas {} NVN:CNSKWEB {}", nvn.empleado, nvn.concepto,
              nvn.valor, nvn.horas, nvn.cnskweb);
    }
    debug(" EMPLEADO {} Loc:NvdEmp {}", lqe.empleado, payout.nvdemp);
    if (payout.rows.empty()) {
        run.trace("Empleado {} Sin detalles de liquidación", lqe.empleado);
        return false;
    }
    debug(" EMPLEADO {} Loc:NvdEmp {} EMP:Estado {}", lqe.empleado, payout.nvdemp, emp.estado);
    return true;
}

void settle_all(Run& run, const Pss& pss) {
    const Debug debug = run.debug(vin_debug);
    const Selection selection(run);
    Details details(run, selection, debug);
    Retirements retirements(run, selection, pss, debug);

    std::string last_statement = selection.settlements().shown();
    debug(" FILTRADO {}", last_statement);
    for (const Lqe& lqe : run.source<Lqe>(selection.settlements())) {
        const Emp* emp = employee_of(run, lqe, debug);
        const auto dates = [&] {
            require_dates(lqe, lqe.f_retiro);
            check_dates(lqe, lqe.f_inicio);
            details.check_dates_of(lqe);
        };
        if (!emp || !run.passes(lqe.empleado, std::to_string(lqe.cns), dates)) continue;
        if (!may_be_settled(run, lqe, *emp, debug)) continue;
        // A settlement is paid with its retirement whole: what the retirement cannot read leaves out both.
        if (!run.passes(lqe.empleado, std::to_string(lqe.cns), [&] { retirements.check(lqe, *emp); })) continue;
        if (pay(run, lqe, *emp, details.payout_of(lqe, *emp), debug)) {
            retirements.retire(lqe, *emp);
        } else {
            last_statement = details.statement_for(lqe);
        }
    }
    if (run.written() == 0) run.trace("Novedades de Liquidación Definitiva no generadas REVISE {}", last_statement);
}

}  // namespace
}  // namespace settlements

void ogen_vin(Run& run) {
    // Most runs settle nobody: what is missing is noted in the trace log, never prompted.
    if (run.is_empty<Lqe>()) return run.trace("No hay liquidaciones definitivas");
    run.name_process("Ogen_Vin");
    if (run.is_empty<Lqd>()) return run.trace("No hay detalle de liquidaciones definitivas");

    const std::vector<Pss> parameters = run.db.all<Pss>(Sql("SELECT * FROM PSS "));
    if (parameters.empty()) return run.trace("Diligencie parametros de Seguridad Social");
    if (run.tnm.tipo_nom != run.key.tipo_nom) {
        run.say(fmt::format("ERROR{}-{}", missing_row::text, missing_row::code), "", Icon::none);
    }
    run.db.engine().also_lock(settlements_lock(run.key));
    settlements::settle_all(run, parameters.back());
}

std::string settlements_lock(const RunKey& key) {
    return fmt::format("LQE of {}/{}", key.tipo_nom, key.clase_nom);
}

}  // namespace dezor

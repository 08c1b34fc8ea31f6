/*
 * Turns the open absences of employees into novelties of the current run. ogen_tnap takes its
 * share of the lock before anything is read, then procesa_ausencias walks the absences, passing
 * over those that start after the employee's window, have no hours left or belong to another
 * payroll. For the others, pay works out days, then rates, then stretches of hours, and each
 * stretch is written as it comes. The period, its extended end, the vacations and the absence
 * types are settled once, before the loop.
 */
#include "generators/absence/absences/generator.h"

#include "frame/run/import_marks.h"
#include "frame/run/novelty_rules.h"
#include "frame/run/source_dates.h"
#include "generators/absence/absences/base_salary.h"
#include "generators/absence/absences/hours.h"
#include "generators/absence/absences/rows.h"
#include "generators/absence/advance_vacations.h"
#include "platform/payroll/salaries.h"

namespace dezor::absence {
namespace {

using AbsenceTypes = std::unordered_map<Text<2>, AbsenceType>;

// Keyed by absence code. The map must outlive the loop over the absences, since type_of hands out
// pointers into it.
AbsenceTypes read_types(Run& run) {
    AbsenceTypes types;
    for (const Apt& apt : run.tables.all<Apt>()) types.try_emplace(apt.ausencia, run, apt);
    return types;
}

/// On the commercial calendar a period that ends in February, on whatever day, runs on by the days February lacks.
Date f_final_orig(const Cpr& cpr, const Options& options) {
    const bool is_commercial = options.commercial_window && o_prdact(cpr).last == cpr.f_fin;
    return cpr.f_fin + (is_commercial ? february_credit(cpr.f_fin) : 0);
}

// The end can differ between employees: revisa_vacant starts from the period's end and answers for
// the one employee.
Date window_end(const Ape& ape, Date period_end, const AdvanceVacations& vacations, const Debug& debug) {
    debug(" ");
    debug(" inicia EMPLEADO {} APE:AUSENCIA {} APE:F_INI {} APE:HORAS {} APE:ACUM_PAG {}", ape.empleado, ape.ausencia,
          ape.f_ini, ape.horas, ape.acum_pag);
    debug(" ANTES REVISA_VACANT F_Final$ {0} F_FinalOrig {0} cprF_Fin$ {0}", period_end);
    const Date end = vacations.revisa_vacant(ape.empleado, period_end);
    debug(" DESPUES REVISA_VACANT F_Final$ {0} F_FinalOrig {1} cprF_Fin$ {0}", end, period_end);
    return end;
}

/// Less than a hundredth of an hour is not worth a novelty.
bool is_open(const Ape& ape, const Debug& debug) {
    debug(" ANTES DE REDONDEOS EMPLEADO {} APE:Acum_Pag {} APE:HORAS {}", ape.empleado, ape.acum_pag, ape.horas);
    // Both tests must hold. With 8 hours and 7.996 paid, the gap passes the first, but both round
    // to 8.00 and the absence is closed. With 7.9951 hours and 7.9949 paid, rounding gives 8.00
    // against 7.99, and the first test closes it.
    const bool open =
        ape.horas > ape.acum_pag + 0.001 && rounded(ape.acum_pag, Unit::cents) < rounded(ape.horas, Unit::cents);
    if (open) debug(" PASA REDONDEOS EMPLEADO {} APE:Acum_Pag {} APE:HORAS {}", ape.empleado, ape.acum_pag, ape.horas);
    return open;
}

const Tnm* payroll_type_of(Run& run, const Emp& emp) {
    const Tnm* tnm = run.tables.find<Tnm>(emp.tipo_nom);
    if (!tnm) run.say(fmt::format("Empleado {} ciclo nomina indefinido", emp.empleado), "", Icon::none);
    return tnm;
}

// Null, once the user has been told why, when the type is unknown or its concept does not exist;
// the caller then leaves the absence out.
const AbsenceType* type_of(Run& run, const AbsenceTypes& types, const Ape& ape) {
    const auto found = types.find(ape.ausencia);
    if (found == types.end()) {
        run.say(fmt::format("Empleado {} TIPO AUSENCIA indefinida {}", ape.empleado, ape.ausencia));
        return nullptr;
    }
    const Text<4>& concepto = found->second.apt.concepto;
    if (!run.tables.find<Cpt>(concepto)) {
        run.say(fmt::format("Empleado {} Concepto No Existe {}", ape.empleado, concepto));
        return nullptr;
    }
    return &found->second;
}

void pay(Run& run, const Absence& absence) {
    run.tables.load<Hsl>(prompted_and_traced);
    const Days days = days_of(run.tables, absence);
    const Hsl* hsl = o_cnshsl(run.tables, absence.emp);
    if (!hsl) return run.trace("Empleado {} sin salario definido", absence.emp.empleado);

    const std::optional<Rates> rates = rates_of(run, absence, *hsl);
    // No rates means a salary by subject without its subjects, and nothing is written. A rate of 0
    // is different: it goes on, for payroll to value.
    if (!rates) return;
    // A change of salary inside the absence gives two stretches. Five unpaid days of 8 hours, all
    // payable in this period, with a raise on the third day, give 16 hours at the old rate and 24
    // at the new. All stretches are worked out before the first is written.
    for (const Stretch& stretch : stretches_of(absence, days, *rates))
        write_stretch(run, absence, days, *rates, stretch);
}

void procesa_ausencias(Run& run, const Options& options) {
    // Keeps the period's own end, while period_end may run past it in February; an Absence carries
    // both this range and the window's end.
    const DateRange period{run.cpr.f_ini, run.cpr.f_fin};
    const Date period_end = f_final_orig(run.cpr, options);
    const AdvanceVacations vacations(run, period_end, options.debug);
    const AbsenceTypes types = read_types(run);

    const Sql absences = Sql(" SELECT * FROM APE  ORDER BY APE.EMPLEADO,APE.F_INI").failing_as(prompted_and_traced);
    options.debug("{}", absences.shown());
    for (const Ape& ape : run.source<Ape>(absences)) {
        const Date f_final = window_end(ape, period_end, vacations, options.debug);
        // An absence that began before the period stays in as long as it has hours left, so a long
        // one is paid over several periods.
        if (ape.f_ini > f_final || !is_open(ape, options.debug)) continue;

        // An absence typed under a code that names no one could be paid to no one, in this period or any other.
        const Emp* emp = employee_of_row(run, "APE", ape.empleado, ape.n_ausencia, options.retired);
        const Tnm* tnm = emp ? payroll_type_of(run, *emp) : nullptr;
        // A null emp leaves tnm null too, so testing tnm first also guards the dereference of emp.
        if (!tnm || o_ctrlnomina(options.payroll_control, ape.tipo_nom, ape.clase_nom, *emp, run.key)) continue;

        const AbsenceType* type = type_of(run, types, ape);
        if (!type) continue;
        // The checks stand before pay, so an absence that fails one of them has written nothing.
        run.unless_bad_data(ape.empleado, ape.n_ausencia, [&] {
            run.tables.check(type->apt);
            require_dates(ape, ape.f_ini);
            // Hours paid below nothing would pay more hours than the absence covers.
            if (ape.acum_pag < 0) throw BadData("APE:ACUM_PAG es negativo");
            check_employee_dates(*emp);
            pay(run, {ape, *type, *emp, *tnm, options, period, f_final});
        });
    }
}

void inicia_proceso(Run& run, const Options& options) {
    if (!find_period(run.db, run.key)) return run.trace(" periodo no encontrado ");
    if (run.is_empty<Ape>()) return run.say("No Hay Ausencias Grabadas", "Revise Ausencias");
    procesa_ausencias(run, options);
}

}  // namespace
}  // namespace dezor::absence

namespace dezor {

void ogen_tnap(Run& run) {
    run.name_process("Ogen_Tnap");
    // The earlier import of a flat file is not deleted while its absences are paid.
    run.db.engine().also_share(payers_lock(Ape::table().name));
    absence::inicia_proceso(run, absence::Options(run));
    // Also reached when inicia_proceso returns early, so a missing period, which is only traced
    // there, still gets a message on the screen.
    if (run.written() == 0) run.say("Novedades de AUSENCIAS no generadas", "Revise Ausencias");
    run.glo.treg = 0;
}

}  // namespace dezor

#include "generators/time/authorised/authorised_times.h"

#include "frame/run/dated_rows.h"
#include "frame/run/employee_rules.h"
#include "frame/run/source_dates.h"
#include "generators/time/authorised/subjects.h"
#include "generators/time/authorised/valuation.h"
#include "generators/time/authorised/worked_time.h"
#include "platform/database/employee_rows.h"
#include "platform/dictionary/calendars.h"
#include "platform/payroll/salaries.h"

namespace dezor::authorised {
namespace {

/// An employee whose state was never set (NULL) is active, as every other generator takes him.
Sql employees_of(const RunKey& key) {
    return Sql("SELECT * FROM EMP  WHERE  (EMP.ESTADO    = ' ' OR EMP.ESTADO IS NULL) AND  EMP.TIPO_NOM  = ? AND "
               " EMP.CLASE_NOM = ?"
               " ORDER BY EMP.EMPLEADO",
               key.tipo_nom, key.clase_nom)
        .failing_as(with_statement);
}

Sql time_lines_of(const RunKey& key) {
    return Sql("SELECT * FROM PTLQ  WHERE  PTLQ.ANO = ? AND  PTLQ.MES = ? AND  PTLQ.PERIODO = ?"
               " ORDER BY PTLQ.EMPLEADO,PTLQ.CONCEPTO,PTLQ.F_NOVEDAD",
               key.ano, key.mes, key.prd)
        .failing_as(with_statement);
}

/// A time line typed under a code that names no one could be paid to no one, in this period or any other. The run reads
/// the lines employee by employee, and so never meets it.
void name_strangers(Run& run) {
    const RunKey& key = run.key;
    // A code never set (NULL) names no one either, and no NOT IN would ever choose it.
    const Sql strangers =
        Sql("SELECT * FROM PTLQ  WHERE  PTLQ.ANO = ? AND  PTLQ.MES = ? AND  PTLQ.PERIODO = ? AND  (PTLQ.EMPLEADO IS "
            "NULL OR PTLQ.EMPLEADO NOT IN (SELECT EMPLEADO FROM EMP WHERE EMPLEADO IS NOT NULL)) ORDER BY "
            "PTLQ.EMPLEADO,PTLQ.CNSPTLQ",
            key.ano, key.mes, key.prd)
            .failing_as(with_statement);
    for (const Ptlq& line : run.db.select<Ptlq>(strangers)) {
        trace_skipped(run.trace, line.empleado, fmt::format("PTLQ {}", line.cnsptlq),
                      BadData("PTLQ:EMPLEADO no existe"));
    }
}

/// The same for the programmed days of the window, where they are paid.
void name_strangers_days(Run& run, const Options& options) {
    if (!options.pays_programmed_days) return;
    const DateRange window = time_window(run.cpr);
    const Sql strangers =
        (Sql("SELECT * FROM PTUD  WHERE  PTUD.ESTADO   = '1' AND  PTUD.HORA_ENTRADA IS NOT NULL AND  (PTUD.EMPLEADO IS "
             "NULL OR PTUD.EMPLEADO NOT IN (SELECT EMPLEADO FROM EMP WHERE EMPLEADO IS NOT NULL)) AND  ") +
         on_days(Sql("PTUD.FCH_PRG"), window.first, window.last) + Sql(" ORDER BY PTUD.EMPLEADO,PTUD.CNSPTUD"))
            .failing_as({.prompt = "{error} PTUD {detail} {statement}", .clipboard = true});
    for (const Ptud& day : run.db.select<Ptud>(strangers)) {
        trace_skipped(run.trace, day.empleado, fmt::format("PTUD {}", day.cnsptud), BadData("PTUD:EMPLEADO no existe"));
    }
}

/// A day that another program stored with a time after it is still that day.
Sql programmed_days_in(DateRange window) {
    return (Sql("SELECT * FROM PTUD  WHERE  PTUD.ESTADO   = '1' AND  PTUD.HORA_ENTRADA IS NOT NULL AND  ") +
            on_days(Sql("PTUD.FCH_PRG"), window.first, window.last) + Sql(" ORDER BY PTUD.EMPLEADO,PTUD.FCH_PRG"))
        .failing_as({.prompt = "{error} PTUD {detail} {statement}", .clipboard = true});
}

/// Those that could be of any day: each is named, rather than lost unpaid without a word.
Sql programmed_days_of_no_day(Run& run, DateRange window) {
    return (Sql("SELECT * FROM PTUD  WHERE  PTUD.ESTADO   = '1' AND  PTUD.HORA_ENTRADA IS NOT NULL AND") +
            on_no_day_outside(Sql("PTUD.FCH_PRG"), window.first, window.last, run.db.engine().holds_any_text()) +
            Sql(" ORDER BY PTUD.EMPLEADO,PTUD.FCH_PRG"))
        .failing_as({.prompt = "{error} PTUD {detail} {statement}", .clipboard = true});
}

void load_schedules(Run& run, const Debug& debug) {
    run.tables.load<Hcp>(with_statement);
    for (const Hcp& hcp : run.tables.all<Hcp>()) {
        debug(" HCP.HORARIO,HCP.CLASE_DIA,HCP.CONCEPTO  {} {} {}", hcp.horario, hcp.clase_dia, hcp.concepto);
    }
}

/// The employee's current salary; null, with a trace line, when nothing can be valued with it.
const Hsl* usable_salary(const Timesheet& sheet) {
    Run& run = sheet.run;
    const Emp& emp = sheet.emp;
    if (!run.tables.find<Tnm>(emp.tipo_nom)) {
        run.trace("Empleado {} sin NOMINA DEFINIDA", emp.empleado);
        return nullptr;
    }
    run.tables.load<Hsl>(by_code);
    const Hsl* hsl = o_cnshsl(run.tables, emp);
    if (!hsl) {
        run.trace("Empleado {} sin salario definido", emp.empleado);
        return nullptr;
    }
    sheet.debug(" ----- INICIA Para el empleado {} HSL:TPSALARIO {}", emp.empleado, hsl->tpsalario);
    return !is_by_subject(*hsl) || has_subjects(run, *hsl) ? hsl : nullptr;
}

/// Whether the employee had anything to be paid.
bool pay(const Timesheet& sheet) {
    const Hsl* current = usable_salary(sheet);
    if (!current) return false;
    name_lines_no_run_pays(sheet);

    Entries entries(sheet);
    for (const Stretch& stretch : stretches_of(sheet, *current)) value_stretch(sheet, stretch, entries);
    carry_wildcards(sheet, entries);
    entries.write_rows();
    return !entries.empty();
}

bool pay_everybody(Run& run, const Options& options) {
    load_schedules(run, options.debug.general);
    EmployeeRows<Ptlq> lines(run.db, time_lines_of(run.key));
    const DateRange window = time_window(run.cpr);
    EmployeeRows<Ptud> days(run.db, programmed_days_in(window), programmed_days_of_no_day(run, window),
                            *Ptud::table().column("FCH_PRG"));

    const Sql employees = employees_of(run.key);
    options.debug.general("{}", employees.shown());
    bool any_paid = false;
    std::vector<Ptlq> dated_lines;
    std::vector<Ptud> dated_days;
    for (const Emp& emp : run.source<Emp>(employees)) {
        std::span<const Ptud> programmed;
        if (options.pays_programmed_days) {
            // A day without its exit is traced as it is valued.
            programmed = dated(run.trace, days.of(emp.empleado), dated_days, [&](const Ptud& ptud) {
                days.check(ptud);
                require_dates(ptud, ptud.fch_prg, ptud.hora_entrada);
                check_dates(ptud, ptud.hora_salida);
            });
        }
        const std::span<const Ptlq> own_lines =
            dated(run.trace, lines.of(emp.empleado), dated_lines, [&](const Ptlq& line) {
                lines.check(line);
                require_dates(line, line.f_novedad);
            });
        const Timesheet sheet{run, options, emp, own_lines, programmed, options.debug.of(emp)};
        run.unless_bad_data(emp.empleado, "PTLQ", [&] {
            check_employee_dates(emp);
            // A grouping of the wildcards that does not exist, such as one typed in small letters, would take in none,
            // and each would be paid at its hourly rate rather than carried for payroll to value.
            if (!own_lines.empty() && !options.wildcard_grouping.blank()) {
                require_concepts_in(run.tables, options.wildcard_grouping, "Kvtx:AgrComodines");
            }
            any_paid |= pay(sheet);
        });
    }
    return any_paid;
}

/// Why the period's time window is no span of days, if it is none: with no last day, or one before the first, every
/// time line went unpaid while the run said it had generated; with no first day, a salary counted its hours from the
/// day it began, years of them for the monthly subjects and the basic time.
std::string window_without_days(const Cpr& cpr) {
    if (!cpr.f_desde.is_set()) return "CPR:F_DESDE sin fecha";
    if (!cpr.f_hasta.is_set()) return "CPR:F_HASTA sin fecha";
    if (cpr.f_hasta < cpr.f_desde) return "CPR:F_HASTA anterior a CPR:F_DESDE";
    return {};
}

}  // namespace
}  // namespace dezor::authorised

namespace dezor {

/// Unlike the others it keeps the console's process name, and walks employees rather than its source rows, since a
/// salary change inside the period splits each employee's lines.
void ogen_ptlq(Run& run) {
    if (run.is_empty<Ptlq>()) return run.say("NO HAY LIQUIDACION DE TIEMPOS DISPONIBLES", "ATENCION");
    // The window of the time lines is the period's own: a text in it that is no date stops the run.
    check_dates(run.cpr, run.cpr.f_desde, run.cpr.f_hasta);
    if (const std::string why = authorised::window_without_days(run.cpr); !why.empty()) {
        return run.say(fmt::format("Periodo no definido: {}", why), "ATENCION");
    }
    const authorised::Options options = authorised::Options::of(run);
    authorised::name_strangers(run);
    authorised::name_strangers_days(run, options);
    if (!authorised::pay_everybody(run, options)) {
        run.say("No existe Novedades de Tiempos para generar", "!Atencion");
    }
    if (run.written() == 0) run.say("Novedades de Tiempos no generadas", "!Atencion");
}

}  // namespace dezor

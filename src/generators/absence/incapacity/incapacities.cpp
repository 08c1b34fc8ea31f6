#include "generators/absence/incapacity/incapacities.h"

#include "frame/run/employee_rules.h"
#include "frame/run/import_marks.h"
#include "frame/run/novelty_rules.h"
#include "frame/run/source_dates.h"
#include "generators/absence/advance_vacations.h"
#include "generators/absence/incapacity/contribution_base.h"
#include "generators/absence/incapacity/end_bonus.h"
#include "generators/absence/incapacity/export_file.h"
#include "generators/absence/incapacity/novelty_writer.h"
#include "generators/absence/incapacity/pay_parts.h"
#include "generators/absence/incapacity/staff.h"
#include "platform/framework/rights.h"
#include "platform/payroll/salaries.h"

namespace dezor::incapacity {
namespace {

/// What lasts for the whole run.
struct Generation {
    Run& run;
    const Settings& settings;
    const ReportSink& report;
    const AdvanceVacations vacations;
    const Types qinc;

    NoveltyWriter writer{};
    Whole numnov = 0;  ///< how many parts have been paid
};

/// What an employee's episodes leave for the bonus that follows the last of them.
struct LeftForTheEnd {
    DayVector inev{};
    DateRange window{};                ///< of the last episode that is still open
    std::optional<Episode> episode{};  ///< the last that had a part
    PayPart part{};
};

Text<35> name_of(const Emp& emp) {
    return emp.apellido.str() + ' ' + emp.nombre.str();
}

ReportLine report_line_of(const Episode& episode, const Reported& paid) {
    const Ine& ine = episode.ine;
    return {.empleado = ine.empleado,
            .nombr = episode.employee.name,
            .apellido = episode.emp.apellido,
            .ccosto = episode.emp.org.ccosto,
            .n_incapc = ine.n_incapc,
            .f_ini = ine.f_ini,
            .f_fin = ine.f_fin,
            .incapc = ine.incapc,
            .descripcion = episode.inc.descripcion,
            .prorroga = is_extension(ine) ? "SI" : "",
            .amounts = {.salario = truncated(paid.daily_salary),
                        .dias_p = truncated(paid.days),
                        .v_cpto_i = truncated(paid.pay),
                        .v_cpto_a = truncated(paid.adjustment),
                        .v_cpto_r = truncated(paid.bonus),
                        .v_cpto_p = truncated(paid.first_days)},
            .finir = ine.finir,
            .ffinr = ine.ffinr};
}

/// An episode keeps the figures of the first run that pays it.
void write_back(const Episode& episode, const ReportAmounts& paid) {
    if (!is_never_paid(episode.ine)) return;
    const Ine ine{.cnsine = episode.ine.cnsine,
                  .salario = static_cast<double>(paid.salario),
                  .dias_pag = paid.dias_p,
                  .vlr_inc = static_cast<double>(paid.v_cpto_i),
                  .vlr_aju = static_cast<double>(paid.v_cpto_a),
                  .vlr_rec = static_cast<double>(paid.v_cpto_r),
                  .vlr_prim = static_cast<double>(paid.v_cpto_p)};
    episode.run.db.update(ine, ine.salario, ine.dias_pag, ine.vlr_inc, ine.vlr_aju, ine.vlr_rec, ine.vlr_prim);
}

/// Salary, pay parts, novelties, report line: the road of one episode.
void liquidate(Generation& generation, const Episode& episode, LeftForTheEnd& end) {
    const Ine& ine = episode.ine;
    const DayVector::Day day{
        .of_extension = is_extension(ine), .cns = ine.cnsine, .diast = truncated(days_of(ine) * episode.fct)};
    end.inev.llena_vecinev({ine.f_ini, ine.f_fin}, day, episode.debug);
    if (episode.saldo() <= 0) {
        episode.run.trace(" Saldo Negativo emp:empleado {} HorasInc$ {} Ine:acum_pag {} Saldo$ {}", ine.empleado,
                          episode.horasinc(), ine.acum_pag, episode.saldo());
    }

    const std::optional<Salary> salary = salary_of(episode);
    if (!salary) return;
    const Payment payment = pay_episode(episode, *salary, end.inev);
    generation.writer.write(episode, payment.rows);

    const ReportLine line = report_line_of(episode, payment.reported);
    episode.debug(" RPT:V_CPTO_I {} RPT:V_CPTO_A {} RPT:V_CPTO_R {} RPT:V_CPTO_P {}", line.amounts.v_cpto_i,
                  line.amounts.v_cpto_a, line.amounts.v_cpto_r, line.amounts.v_cpto_p);
    generation.report.add_line(line);
    write_back(episode, line.amounts);

    if (payment.numnov == 0) return;
    generation.numnov += payment.numnov;
    end.episode.emplace(episode);
    end.part = payment.last_part;
}

/// Null for an episode that was recorded under another payroll, or whose type does not exist.
const Type* type_in_run(const Generation& generation, const Emp& emp, const Ine& ine) {
    Run& run = generation.run;
    if (o_ctrlnomina(generation.settings.payroll_check, ine.tipo_nom, ine.clase_nom, emp, run.key)) return nullptr;
    if (const auto found = generation.qinc.find(ine.incapc); found != generation.qinc.end()) return &found->second;

    run.trace("{0}Empleado {1} TIPO INCAPACIDAD indefinido  INE:INCAPC {2} QINC:INCAPC {2}",
              run.suite.unattended() ? "" : "Por windos ", ine.empleado, ine.incapc);
    return nullptr;
}

/// An episode is paid from its first day to its last, and neither can be guessed; a late stretch or the episode that
/// an extension extends may be left empty, but not hold a text that is no date. Nor is an episode paid in part by a
/// type whose percent or days are no number, or whose own terms are not. Checked before the episode joins its chain, so
/// that no later extension counts its days either. A percent or a count of first or unpaid days below nothing reads as
/// none, which pays the first days and not the rest, or the rest and not the first days, or pays the days that go
/// unpaid: it can only be a stored fault. Nor
/// can a state that is no number say whether the episode is closed, nor hours paid so far that are no number what is
/// left to pay, nor an agreement's number that is none which agreement its novelties go with. An episode neither at
/// home, nor in hospital, nor an extension gets no part, yet the bonus paid after the employee's last episode counted
/// its days: it is named instead.
bool is_payable(Run& run, const Employee& employee, const Ine& ine, const Type& type) {
    const Emp& emp = employee.emp;
    return run.passes(emp.empleado, std::to_string(ine.cnsine), [&] {
        if (const auto fault = employee.faults.find(ine.cnsine); fault != employee.faults.end()) {
            throw BadData(fault->second);
        }
        if (!is_first_episode(ine) && !is_extension(ine)) throw BadData("INE:TIPO_I no existe");
        run.tables.check(type.inc);
        if (!type.fault.empty()) throw BadData(type.fault);
        column_number(ine.estado, "INE:ESTADO");
        const Inc& inc = type.inc;
        for (const auto& [value, column] : {std::pair{inc.porcent, "PORCENT"},
                                            {inc.porc_prim, "PORC_PRIM"},
                                            {static_cast<double>(inc.dias_prim), "DIAS_PRIM"},
                                            {static_cast<double>(inc.dias_npag), "DIAS_NPAG"}}) {
            if (value < 0) throw BadData(fmt::format("INC:{} es negativo", column));
        }
        require_dates(ine, ine.f_ini, ine.f_fin);
        check_dates(ine, ine.fecha_ant, ine.finir, ine.ffinr);
        check_employee_dates(emp);
        // What a closed episode holds is paid already, whenever it was typed; an open one over it, or typed again over
        // one typed before it, would pay those days twice.
        if (is_closed(ine)) return;
        if (const Ine* earlier = employee.holding_days_of(ine)) {
            throw BadData(fmt::format("INE:F_INI a INE:F_FIN cruzan el registro {}", earlier->cnsine));
        }
        // An extension of no episode of the employee (deleted, typed under another employee, or on a mistyped day) is
        // paid as an episode of no chain, outside the control of the chain's length: said, so that it is corrected.
        // So is one that names the first day of another extension, the one before it, for the chain's first episode.
        if (!is_extension(ine) || !ine.fecha_ant.is_set()) return;
        if (const Ine* extended = employee.episode_starting(ine.fecha_ant); !extended) {
            run.trace(
                "Empleado {} registro {}: INE:FECHA_ANT {} no inicia ninguna incapacidad del empleado - se paga "
                "sin prorroga",
                emp.empleado, ine.cnsine, ine.fecha_ant);
        } else if (is_extension(*extended)) {
            run.trace(
                "Empleado {} registro {}: INE:FECHA_ANT {} inicia la prorroga del registro {}, no una incapacidad - "
                "se paga sin prorroga",
                emp.empleado, ine.cnsine, ine.fecha_ant, extended->cnsine);
        }
    });
}

/// None for an episode that begins after its window, or that there is nothing to pay with.
std::optional<Episode> episode_due(const Generation& generation, const Employee& employee, const Ine& ine,
                                   const Type& type, const Window& window) {
    Run& run = generation.run;
    if (ine.f_ini > window.last || (type.pays_nothing() && !generation.settings.writes_zero_pay)) return std::nullopt;
    const Hsl* hsl = o_cnshsl(run.tables, employee.emp);
    if (!hsl) {
        trace_no_salary(run, employee.emp);
        return std::nullopt;
    }
    const double fct = o_factor(run.tables, employee.emp.jornada) * o_fcthsl(run.tables, *hsl);
    return Episode{run, generation.settings, employee, ine, type, *hsl, window, fct};
}

void ine_emp(Generation& generation, Employee& employee, LeftForTheEnd& end) {
    Run& run = generation.run;
    const Emp& emp = employee.emp;
    const DateRange period{run.cpr.f_ini, generation.vacations.revisa_vacant(emp.empleado, run.cpr.f_fin)};
    if (employee.debug) employee.debug("{}", episodes_of(emp).shown());

    for (const Ine& ine : employee.episodes) {
        employee.debug(
            "---- En INE_EMP Inicia Empleado {} INE:ESTADO {} del {} al {} Loc:F_Inicial {} Loc:F_Final {}"
            " INE:INCAPC {} INE:TIPO_I {}",
            ine.empleado, ine.estado, ine.f_ini, ine.f_fin, period.first, period.last, ine.incapc, ine.tipo_i);
        const Type* type = type_in_run(generation, emp, ine);
        if (!type) continue;
        if (!is_payable(run, employee, ine, *type)) {
            employee.left_out.push_back(&ine);
            continue;
        }
        const std::size_t extensions = employee.qinep.size();
        employee.colaprorroga(ine);
        if (is_closed(ine)) continue;

        const Window window = window_of(ine, *type, period);
        const DateRange earlier_window = end.window;
        end.window = window;
        // An episode left out pays nothing, so nothing of it is left for later episodes or the end bonus to count. A
        // salary that cannot be read leaves out this episode, not the whole run.
        const DayVector inev = end.inev;
        const bool paid = run.passes(emp.empleado, std::to_string(ine.cnsine), [&] {
            if (const std::optional<Episode> episode = episode_due(generation, employee, ine, *type, window)) {
                liquidate(generation, *episode, end);
            }
        });
        if (!paid) {
            end.inev = inev;
            end.window = earlier_window;
            employee.qinep.resize(extensions);
            employee.left_out.push_back(&ine);
        }
    }
}

void procesa_emp(Generation& generation, const Emp& emp, std::span<const Ine> episodes, const Faults& faults) {
    const Settings& settings = generation.settings;
    Employee employee{emp, episodes, faults, settings.debug_of(emp), name_of(emp)};
    employee.debug("----En Inicio lei el empleado {} loc:debugEmp {} emp:estado {}", emp.empleado,
                   settings.debugged_employee, emp.estado);
    if (!emp.estado.blank() && settings.retired == Retired::left_out) return;
    generation.report.show_employee(employee.name);

    LeftForTheEnd end;
    ine_emp(generation, employee, end);
    if (!end.episode) return;
    generation.run.unless_bad_data(emp.empleado, std::to_string(end.inev.cnsine), [&] {
        const std::optional<PayPart> bonus = bonificacion_al_final(*end.episode, end.part, end.inev, end.window);
        if (bonus) generation.writer.write(*end.episode, {&*bonus, 1});
    });
}

}  // namespace

Summary genera_inc(Run& run, const ReportSink& report) {
    // Without episodes an interactive run still goes on, to its report and its nothing-generated message.
    const bool sinepisodios = run.is_empty<Ine>();
    if (sinepisodios) run.say("NO HAY incapacidades disponibles", "", Icon::none);
    const Settings settings = prepara_inc(run);
    load_social_security(run, settings.debug);
    if (sinepisodios && run.suite.unattended()) return {};

    run.trace("**prueba ANTES REVISA_VAC ");
    Generation generation{run, settings, report, {run, run.cpr.f_fin, settings.debug}, load_types(run, settings)};
    settings.debug(" SELECT DISTINCT(INE.EMPLEADO) FROM INE");
    const Staff staff(run);
    Progress progress(run.suite, staff.count());
    staff.for_each_member([&](const Emp& emp, std::span<const Ine> episodes, const Faults& faults) {
        procesa_emp(generation, emp, episodes, faults);
        progress.step();
    });

    if (generation.numnov == 0 && !run.suite.unattended()) run.say("Incapacidades no generadas", "", Icon::none);
    return generation.writer.summary();
}

}  // namespace dezor::incapacity

namespace dezor {

void ogen_tnic(Run& run) {
    const ProcedureEntry entry(run.suite, incapacity::procedure_name);
    if (!entry.allowed()) return;
    // The earlier import of a flat file is not deleted while its incapacities are paid.
    run.db.engine().also_share(payers_lock(Ine::table().name));

    OutputFile& file = run.action.output_file(fmt::format("ogen_tnic{}.txt", file_name_part(run.glo.usuario)));
    if (!run.is_empty<Ine>()) file.write_line(incapacity::export_header);
    incapacity::genera_inc(run, {[&](const incapacity::ReportLine& line) { file.write_line(exporta_inc(line)); }});
}

}  // namespace dezor

#include "generators/time/overtime_templates.h"

#include <algorithm>
#include <array>

#include "frame/run/employee_rules.h"
#include "frame/run/source_dates.h"
#include "platform/dictionary/overtime.h"
#include "platform/dictionary/times.h"

namespace dezor {
namespace {

const Setting salary_from_template{"Ogen_TNK", "kvk:SalarioOSA", "Extraer Salario Mes de la tabla OSA",
                                   Setting::alphanumeric, "N"};

/// One column of a template, which holds two decimals.
struct Cell {
    std::string_view concepto;
    Decimal<2> horas;
    Decimal<2> valor{};
};

/// Where a template holds the concept of its cell `at`, and the cell's hours.
struct CellColumns {
    std::string_view hours_table;
    std::string_view concept_table;

    std::string hours_of(std::size_t at) const { return fmt::format("{} HORAS_{}", hours_table, at + 1); }
    std::string concept_of(std::size_t at) const { return fmt::format("{}:CPTO_{}", concept_table, at + 1); }
};

std::array<Cell, 9> cells_of(const Pde& pde, const Pld& pld) {
    return {{{pld.cpto_1, pde.horas_1},
             {pld.cpto_2, pde.horas_2},
             {pld.cpto_3, pde.horas_3},
             {pld.cpto_4, pde.horas_4},
             {pld.cpto_5, pde.horas_5},
             {pld.cpto_6, pde.horas_6},
             {pld.cpto_7, pde.horas_7},
             {pld.cpto_8, pde.horas_8},
             {pld.cpto_9, pde.horas_9}}};
}

std::array<Cell, 12> cells_of(const Phe& phe) {
    return {{{phe.cpto_1, phe.horas_1, phe.valor_1},
             {phe.cpto_2, phe.horas_2, phe.valor_2},
             {phe.cpto_3, phe.horas_3, phe.valor_3},
             {phe.cpto_4, phe.horas_4, phe.valor_4},
             {phe.cpto_5, phe.horas_5, phe.valor_5},
             {phe.cpto_6, phe.horas_6, phe.valor_6},
             {phe.cpto_7, phe.horas_7, phe.valor_7},
             {phe.cpto_8, phe.horas_8, phe.valor_8},
             {phe.cpto_9, phe.horas_9, phe.valor_9},
             {phe.cpto_10, phe.horas_10, phe.valor_10},
             {phe.cpto_11, phe.horas_11, phe.valor_11},
             {phe.cpto_12, phe.horas_12, phe.valor_12}}};
}

/// The concept of a cell that has hours to pay; otherwise null. Hours under a concept that does not exist would go
/// unpaid in every period without a word: the cell is named, and the row's other cells are paid.
const Cpt* paid_concept(Run& run, const Emp& emp, const Cell& cell, const CellColumns& columns, std::size_t at) {
    if (cell.horas <= 0) return nullptr;
    const Cpt* cpt = run.tables.find<Cpt>(cell.concepto);
    if (!cpt) {
        trace_skipped(run.trace, emp.empleado, columns.hours_of(at), BadData(columns.concept_of(at) + " no existe"));
    }
    return cpt;
}

/// The same for a row of one concept, which is left out whole.
void require_concept(Run& run, std::string_view concepto, std::string_view column) {
    if (!run.tables.find<Cpt>(concepto)) throw BadData(fmt::format("{} no existe", column));
}

Nvn overtime(const Run& run, const Emp& emp, std::string_view concepto, double horas, double valor) {
    Nvn nvn = run.novelty(emp, concepto);
    nvn.horas = horas;
    nvn.valor = valor;
    nvn.f_novedad = run.cpr.f_fin;
    nvn.turno = emp.turno;
    nvn.horario = emp.horario;
    return nvn;
}

/// Overtime is booked under no compensation fund, whichever codes it takes.
void write(Run& run, Nvn& nvn) {
    nvn.org.cdg_ccf = {};
    run.write(nvn);
}

void pay_summary(Run& run, const Emp& emp, const Pue& pue) {
    if (pue.horas <= 0 && pue.valor <= 0) return;
    require_concept(run, pue.concepto, "PUE:CONCEPTO");
    Nvn nvn = overtime(run, emp, pue.concepto, pue.horas, pue.valor);
    nvn.org.ccosto = pue.ccosto;
    write(run, nvn);
}

/// Without the template's own salary and codes, a day gives only hours, for payroll to value.
void pay_day(Run& run, const Emp& emp, const Pde& pde, bool has_own_salary) {
    check_dates(pde, pde.fecha);
    // A salary below nothing would deduct the overtime worked.
    if (has_own_salary && pde.salario < 0) throw BadData("PDE:SALARIO es negativo");
    const Pld* pld = run.tables.find<Pld>(pde.plantilla);
    if (!pld) {
        // The hours of a day whose layout does not exist would go unpaid in every period, without a word.
        const auto cells = cells_of(pde, Pld{});
        if (std::ranges::any_of(cells, [](const Cell& cell) { return cell.horas > 0; })) {
            throw BadData("PDE:PLANTILLA no existe");
        }
        return;
    }
    const auto cells = cells_of(pde, *pld);
    for (std::size_t at = 0; at < cells.size(); ++at) {
        const Cell& cell = cells[at];
        const Cpt* cpt = paid_concept(run, emp, cell, {"PDE", "PLD"}, at);
        if (!cpt) continue;
        Nvn nvn = overtime(run, emp, cell.concepto, cell.horas, 0);
        nvn.f_p_liq = pde.fecha;
        nvn.org.ccosto = pde.org.ccosto;
        if (has_own_salary) {
            nvn.valor = quotient(pde.salario, run.tnm.hors_por_mes, "TNM:HORS_POR_MES") * cell.horas * cpt->factor;
            nvn.org = pde.org;
            nvn.org.subdivision = emp.org.subdivision;
        }
        write(run, nvn);
    }
}

/// Whether the hours of the group `at` of the row were never entered, which reads as none.
bool hours_never_entered(Run& run, const Phe& phe, std::size_t at) {
    const Sql hours(*Phe::table().column(fmt::format("HORAS_{}", at + 1)));
    const Sql unentered = Sql("SELECT CNSPHE FROM PHE WHERE CNSPHE = ? AND ", phe.cnsphe) +
                          never_entered(hours, run.db.engine().holds_any_text());
    return run.db.first<Phe>(unentered.failing_as({.prompt = "{error} PHE {detail}"})).has_value();
}

void pay_by_concept(Run& run, const Emp& emp, const Phe& phe) {
    const auto cells = cells_of(phe);
    for (std::size_t at = 0; at < cells.size(); ++at) {
        const Cell& cell = cells[at];
        // A group of a value whose hours were never entered would go unpaid without a word; only such a group is read
        // again, to tell hours never entered from none.
        if (cell.horas == 0 && cell.valor != 0 && !clipped(cell.concepto).empty() &&
            hours_never_entered(run, phe, at)) {
            const std::string column = fmt::format("HORAS_{}", at + 1);
            trace_skipped(run.trace, emp.empleado, "PHE " + column, BadData(fmt::format("PHE:{} en blanco", column)));
            continue;
        }
        if (!paid_concept(run, emp, cell, {"PHE", "PHE"}, at)) continue;
        Nvn nvn = overtime(run, emp, cell.concepto, cell.horas, cell.valor);
        write(run, nvn);
    }
}

void pay_time_line(Run& run, const Emp& emp, const Ptlq& ptlq) {
    check_dates(ptlq, ptlq.f_novedad);
    require_concept(run, ptlq.concepto, "PTLQ:CONCEPTO");
    Nvn nvn = overtime(run, emp, ptlq.concepto, ptlq.horas, ptlq.valor);
    nvn.f_novedad = ptlq.f_novedad.date;
    nvn.turno = ptlq.turno;
    nvn.horario = ptlq.horario;
    nvn.org = ptlq.org;
    nvn.org.tp_contr = emp.org.tp_contr;
    nvn.org.producto = emp.org.producto;
    write(run, nvn);
}

template <class Row>
Sql rows_of(const RunKey& key) {
    const Sql table(Row::table());
    return select_all<Row>() + Sql(" WHERE ") + table + Sql(".TIPO_NOM = ? AND ", key.tipo_nom) + table +
           Sql(".CLASE_NOM = ? AND ", key.clase_nom) + table + Sql(".ANO = ? AND ", key.ano) + table +
           Sql(".MES = ? AND ", key.mes) + table + Sql(".PERIODO = ?", key.prd);
}

/// A line whose mark was never set (NULL) is not authorised, as a mark of 0 is not.
Sql unauthorised_lines_of(const RunKey& key) {
    return (rows_of<Ptlq>(key) + Sql(" AND (PTLQ.AUTORIZADO <> ? OR PTLQ.AUTORIZADO IS NULL)", 1))
        .failing_as({.prompt = "{error} PTLQ {detail}"});
}

/// A source that the installation does not use at all is not missed.
template <class Row>
void pay_source(Run& run, const Sql& rows, const auto& pay, const char* nothing_written) {
    if (run.is_empty<Row>()) return;
    const Whole before = run.written();
    for (const Row& row : run.source<Row>(rows)) {
        const Emp* emp = employee_of_row(run, Row::table().name, row.empleado, Row::table().name);
        if (emp) run.unless_bad_data(row.empleado, Row::table().name, [&] { pay(run, *emp, row); });
    }
    if (run.written() == before) run.say(nothing_written, "Atencion", Icon::exclamation);
}

}  // namespace

void ogen_tnk(Run& run) {
    if (run.is_empty<Pue>() && run.is_empty<Pde>() && run.is_empty<Phe>()) {
        return run.say("NO HAY PLANTILLAS GRABADAS", "Atencion");
    }
    run.name_process("Ogen_Tnk");
    const RunKey& key = run.key;
    if (!run.tables.find<Tnm>(key.tipo_nom)) {
        return run.say(fmt::format("Tipo de Nomina No encontrada {}", key.tipo_nom), "Atencion");
    }
    const bool has_own_salary = run.setting(salary_from_template).is("S");
    const auto pay_daily = [&](Run&, const Emp& emp, const Pde& pde) { pay_day(run, emp, pde, has_own_salary); };

    pay_source<Pue>(run, rows_of<Pue>(key), pay_summary, "Novedades de plantillas resumen no generadas");
    pay_source<Pde>(run, rows_of<Pde>(key), pay_daily, "Novedades de plantillas diario no generadas");
    pay_source<Phe>(run, rows_of<Phe>(key), pay_by_concept, "Novedades de plantillas POR CONCEPTO no generadas");
    pay_source<Ptlq>(run, unauthorised_lines_of(key), pay_time_line, "Novedades por Agrupacion de Conceptos");
    run.glo.treg = 0;
}

}  // namespace dezor

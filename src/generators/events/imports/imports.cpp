#include "generators/events/imports/imports.h"

#include <unordered_set>

#include "frame/run/source_dates.h"
#include "generators/events/imports/consumption.h"
#include "generators/events/imports/employee_updates.h"
#include "generators/events/imports/novelties.h"
#include "generators/events/imports/side_rows.h"
#include "generators/events/imports/stopwatch.h"

namespace dezor::imports {
namespace {

// clang-format off
#define QUEUED_ROW_COLUMNS(X) \
    X(nrointerno, Text<16>) \
    X(empleado,   Text<20>)
DEZOR_COLUMNS(QueuedRow, QUEUED_ROW_COLUMNS);
// clang-format on

/// "S": the concept's rows need no employee of the run.
constexpr ConceptVariable valida_emp{.key = "AXV:ValidaEMP"};

/// What an imported row stands for.
enum class Module { novelty, absence, department, level, branch, shift };

Module module_of(const Exv& exv, const Options& options) {
    if (!options.handles_modules) return Module::novelty;
    if (exv.modulo_.is("DAVE-A")) return Module::absence;
    if (exv.modulo_.is("DAVE-O")) return Module::department;
    if (exv.modulo_.is("DAVE-C")) return Module::level;
    if (exv.modulo_.is("DAVE-S")) return Module::branch;
    return exv.modulo_.is("DAVE-T") ? Module::shift : Module::novelty;
}

bool only_changes_employee(Module module) {
    return module == Module::level || module == Module::branch || module == Module::shift;
}

struct Selection {
    Sql rows;
    Sql order;
    Sql of_no_employee;  ///< what keeps `rows` to those imported with no employee code (NULL)

    Sql of(const Sql& columns) const { return (columns + rows).failing_as(with_statement); }

    std::string shown() const {
        return (Sql("SELECT NROINTERNO,CONVERT(VARCHAR,F_NOVEDAD,20),HORAS,EMPLEADO") + rows + order).shown();
    }
};

Selection selection_of(const RunKey& key, const Options& options) {
    if (!options.only_own_period) {
        return {Sql(" FROM EXV "), Sql(" ORDER BY EXV.EMPLEADO,EXV.CONCEPTO"), Sql("WHERE EXV.EMPLEADO IS NULL")};
    }
    return {Sql(" FROM EXV  WHERE  EXV.TIPO_NOM  = ? AND  EXV.CLASE_NOM = ? AND  EXV.ANO      = ? AND "
                " EXV.MES       = ? AND  EXV.PERIODO   = ?",
                key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd),
            Sql(" ORDER BY EXV.TIPO_NOM,EXV.CLASE_NOM,EXV.ANO,EXV.MES,EXV.PERIODO,EXV.EMPLEADO,EXV.CONCEPTO"),
            Sql(" AND EXV.EMPLEADO IS NULL")};
}

/// The numbers of the selected rows. The rows themselves are too wide to keep, and are read again one by one.
using Queue = std::unordered_set<Text<16>>;

Queue load_queue(Run& run, const Selection& selection) {
    Queue qexv;
    Progress progress(run.suite, run.db.count<Exv>(with_statement));
    for (const QueuedRow& row : run.db.select<QueuedRow>(selection.of(select_columns(QueuedRow::table())))) {
        qexv.insert(row.nrointerno);
        run.glo.desproceso = " pROCESANDO 1 PASO EMPLEADO " + row.empleado.str();
        progress.step();
    }
    return qexv;
}

/// Whether the row's concept asks for an employee of the run; without one, the row is paid under the code imported.
bool checks_employee(Run& run, const Exv& exv) {
    return !run.variable(exv.concepto, valida_emp).is("S");
}

/// Why the row is not for this run; empty when it is.
std::string_view objection_to(Run& run, const Options& options, const Exv& exv) {
    if (checks_employee(run, exv) && !employee_of_run(run, exv.empleado, options.retired)) {
        return "EMPLEADO FUERA DE LA NOMINA";
    }
    return "";
}

/// A row whose concept does not exist can be paid in no run until the concept is created.
bool lacks_its_concept(Run& run, const Options& options, const Exv& exv) {
    return !only_changes_employee(module_of(exv, options)) && !run.tables.find<Cpt>(exv.concepto);
}

/// Does what the row's module asks for, and tells whether the row is also to be paid.
bool handle_module(Run& run, const Options& options, const Exv& exv, const Emp& emp) {
    const Module module = module_of(exv, options);
    switch (module) {
        case Module::novelty: break;
        case Module::absence: return !options.records_absences || !absence_type_of(run, exv.concepto).blank();
        case Module::department: update_department(run, exv, emp, options.debug); break;
        case Module::level: update_level(run, exv, emp, options.debug); break;
        case Module::branch: actualiza_apuntador(run, exv, emp, options.debug); break;
        case Module::shift: update_shift(run, exv, emp); break;
    }
    return !only_changes_employee(module);
}

/// Takes the selected rows in turn.
class Import {
public:
    Import(Run& run, const Options& options, Stopwatch& stopwatch)
        : run_(run), options_(options), stopwatch_(stopwatch) {}

    void process(const Exv& exv) {
        stopwatch_.before(" iNICIA NoRegImp# {}", ++processed_);
        // An employee whose row holds bad data leaves out the rows imported for the employee, not the whole run.
        const Emp* stored = nullptr;
        if (!run_.passes(exv.empleado, exv.nrointerno, [&] { stored = run_.tables.find<Emp>(exv.empleado); })) return;
        // A row imported under a code that names no one, where the run takes only its own employees' rows, could be
        // paid to no one, in this period or any other. One that a run already consumed has been paid.
        const bool takes_only_employees =
            options_.consumption == Consumption::none ? checks_employee(run_, exv) : exv.identificador.blank();
        if (!stored && takes_only_employees) {
            return trace_skipped(run_.trace, exv.empleado, exv.nrointerno, BadData("EXV:EMPLEADO no existe"));
        }
        const Emp& emp = stored ? *stored : nobody_;
        run_.glo.desproceso =
            fmt::format(" 2-. ciclo EMPLEADO {} NOMBRE {} {}", exv.empleado, emp.apellido, emp.nombre);
        if (!may_consume(run_, options_, exv, emp)) return skip(exv, "NO DISPONIBLE PARA ESTE PERIODO");

        if (!marks_interface_) marks_interface_ = !exv.modulo_.blank() && !exv.agreement.convenio.blank();
        if (const std::string_view objection = objection_to(run_, options_, exv); !objection.empty()) {
            return skip(exv, objection);
        }
        if (lacks_its_concept(run_, options_, exv)) {
            return trace_skipped(run_.trace, exv.empleado, exv.nrointerno, BadData("EXV:CONCEPTO no existe"));
        }
        // Left empty, the dates are the period's; a text that is no date could only be guessed.
        const auto dates = [&] { check_dates(exv, exv.f_p_liq, exv.f_novedad); };
        if (!run_.passes(exv.empleado, exv.nrointerno, dates)) return;
        if (pay({exv, emp, processed_, *marks_interface_})) mark_consumed(run_, options_, exv);
        stopwatch_.after(" Procesa NoRegImp# {}", processed_);
        stopwatch_.separate();
    }

    Whole processed() const { return processed_; }

private:
    /// Whether any novelty was written for the row.
    bool pay(const AcceptedRow& row) {
        // Hours to share typed as no number could give any part of the row to the other concept: it is left out whole.
        std::optional<Share> distributed;
        const auto share = [&] { distributed = distribuir(run_, row.exv, options_.debug); };
        if (!run_.passes(row.exv.empleado, row.exv.nrointerno, share)) return false;
        const bool share_written = distributed && write_novelty(run_, options_, row, *distributed);
        if (!handle_module(run_, options_, row.exv, row.emp)) return share_written;

        stopwatch_.before(" ANTES DE NOVEDAD NoRegImp# {}", row.number);
        const Share rest{row.exv.concepto, row.exv.horas - (distributed ? distributed->horas : 0)};
        const bool rest_written = write_novelty(run_, options_, row, rest);
        stopwatch_.after(" DESPUES DE NOVEDAD NoRegImp# {}", row.number);
        return share_written || rest_written;
    }

    void skip(const Exv& exv, std::string_view reason) const {
        options_.debug(" OMITIDO NROINTERNO {} EMPLEADO {} CONCEPTO {} {}", exv.nrointerno, exv.empleado, exv.concepto,
                       reason);
    }

    Run& run_;
    const Options& options_;
    Stopwatch& stopwatch_;
    const Emp nobody_{};
    Whole processed_ = 0;
    std::optional<bool> marks_interface_;  ///< the first row that the run may consume decides it for all
};

/// Another workstation may import or delete rows meanwhile: only those that were queued, and are still there, count.
void process_queue(Run& run, const Options& options, const Selection& selection, Queue qexv, Stopwatch& stopwatch) {
    stopwatch.before(" Antes de O_CargarCVR RECORDS(QEXV) {}", std::ssize(qexv));
    run.tables.load<Cvr>({});
    stopwatch.after(" Despues de O_CargarCVR");
    stopwatch.separate();

    stopwatch.before(" Antes de PROCESAR QEXV");
    Import rows(run, options, stopwatch);
    Progress progress(run.suite, std::ssize(qexv));
    // Rows imported with no employee code come first, as SQLite orders them, and so are numbered and decide what the
    // first row decides alike on the server, which orders them last. They are read apart, so that the server still
    // reads the rest in the order of its index.
    for (const Sql& order : {selection.of_no_employee + selection.order, selection.order}) {
        for (const Exv& exv : run.db.select<Exv>(selection.of(Sql("SELECT *")) + order)) {
            if (qexv.erase(exv.nrointerno) == 0) continue;
            rows.process(exv);
            progress.step();
        }
    }
    for (const Text<16>& gone : qexv) run.trace(" ERROR LEYENDO QEXV:NROINTERNO {}", gone);
    stopwatch.finish(rows.processed());
}

void import_all(Run& run, const Options& options, Stopwatch& stopwatch) {
    wait_for_other_consumers(run, options);
    const Selection selection = selection_of(run.key, options);
    stopwatch.before(" Antes de cARGAR EXV ");
    options.debug(" CON CONVERT FILTRADO EXV {}", selection.shown());
    Queue qexv = load_queue(run, selection);
    stopwatch.after(" Despues de CARGAR EXV");
    stopwatch.separate();

    if (qexv.empty()) return run.trace(" NO SE CONSRUYERON REGISTORS FILTRO  {}", selection.shown());
    process_queue(run, options, selection, std::move(qexv), stopwatch);
}

}  // namespace
}  // namespace dezor::imports

void dezor::ogen_imp(Run& run) {
    const imports::Options options = imports::read_options(run);
    imports::Stopwatch stopwatch(run.glo, options.timing);
    if (run.is_empty<Exv>()) return run.say("NO HAY IMPORTACION DE DATOS", "atencion");
    run.name_process("Ogen_imp");

    imports::import_all(run, options, stopwatch);
    if (run.written() == 0) run.say("Novedades de IMPORTACION no generadas", "", Icon::none);
}

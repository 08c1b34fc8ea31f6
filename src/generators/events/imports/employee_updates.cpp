/*
 * Applies the shift, branch, department or level of an imported row to its employee. Each update
 * first looks the code up, then changes a copy of the employee and names to the tables just the
 * columns that changed. A level is the one update that can go further: it may carry a department,
 * and that department may lead on to the employee's agreement rows. Those rows are held in a copy
 * cached for the run, so whatever is written to EMPV must be written to that copy too.
 */
#include "generators/events/imports/employee_updates.h"

#include "platform/dictionary/calendars.h"
#include "platform/payroll/organisation_codes.h"

namespace dezor::imports {
namespace {

/// Stored once for each payroll class, whose code follows the key. "N" keeps imports from changing departments.
const Setting prefijo_dep{"Ogen_Imp", "DEzor:PrefijoDep", "Prefijo Niveles", Setting::alphanumeric};

/// Each employee's agreement rows, with those that this run has added or changed.
struct AgreementRows {
    // One query reads the rows of all employees, so later imported rows need no query of their
    // own.
    explicit AgreementRows(Tables& tables) {
        const FailureForm form{.prompt = "{error} EMPV {detail} {statement}", .clipboard = true};
        for (const Empv& empv : tables.db.select<Empv>(select_all<Empv>().failing_as(form))) {
            by_employee[empv.empleado].push_back(empv);
        }
    }

    std::unordered_map<Text<20>, std::vector<Empv>> by_employee;
};

void report_missing(Run& run, const Exv& exv, const Emp& emp, std::string_view what, std::string_view code) {
    run.trace(" PARA EL EMPLEADO {} CEDULA {} EL {} {} NO EXISTE - REVISE", exv.empleado, emp.docto_ident, what, code);
}

// The answer is settled by the first lookup; all that follows the debug check only prints it.
// Blank rows stand in for those not found, so that the line can still be printed, and SINDICE#
// shows 1 when the code was not found.
std::optional<Dts> buscar_dts(Run& run, std::string_view index, const Text<20>& code, const Debug& debug) {
    std::optional<Dts> found = o_traedst_dtx(run.tables, run.glo.ciausr, index, code);
    if (!debug) return found;

    const Dtr* stored = run.tables.find<Dtr>(index);
    const Dtr dtr = stored ? *stored : Dtr{};
    const Dts row = found.value_or(Dts{});
    debug(" INICIA BUSCAR_DTS INDICE {} LOC:DATO {}", index, code);
    debug(" DTR:INDICE {} DTR:IND_CIA {} GLO:CIAUSR {} LOC:INDICE {} LOC:DATO {}", dtr.indice, dtr.ind_cia,
          run.glo.ciausr, index, code);
    debug("{}{} SINDICE# {:d} INDICE {} CODIGO {} DESCRIPCION {} CODIGO_EQV {}",
          dtr.ind_cia != 0 ? " POR DTX LOC:INDICE " : " POR DTS LOC:INDICE ", index, !found, row.indice, row.codigo,
          row.descripcion, row.codigo_eqv);
    return found;
}

/// A new agreement row starts as a copy of one that is in force, so an employee with none gets none.
void add_agreement_row(Run& run, std::vector<Empv>& rows, const Emp& emp, const Debug& debug) {
    const Text<20>& agreement = emp.org.dpto;
    if (debug) {
        debug(" 2 FILTRADO BUSCAR_CNV {}",
              Sql(" SELECT * FROM EMPV  WHERE  EMPV.EMPLEADO = ? AND  EMPV.ESTADO   = ?", emp.empleado, "").shown());
    }
    // Tested before the agreement itself, so an employee with no row in force leaves here without
    // a trace line.
    const auto model = std::ranges::find_if(rows, [](const Empv& empv) { return empv.estado.blank(); });
    if (model == rows.end()) return;
    // A row under this agreement can only be one not in force, since the caller updates the others
    // itself. With A in force and B not, moving to B is traced and adds nothing, while moving to C
    // inserts a copy of A under C.
    if (std::ranges::find(rows, agreement, &Empv::convenio) != rows.end()) {
        return run.trace(" PARA EL EMPLEADO {} CEDULA {} EL CONVENIO {} NO ESTA VIGENTE - REVISE", emp.empleado,
                         emp.docto_ident, agreement);
    }
    Empv added = *model;
    added.convenio = added.dpto = agreement;
    added.nivel = emp.org.nivel;
    run.db.insert(added);
    // Keeps the cached rows in step: a later imported row for the same agreement then finds this
    // one and updates it instead of inserting a second. The binary search relies on the rows being
    // in order of agreement.
    rows.insert(std::ranges::upper_bound(rows, agreement, {}, &Empv::convenio), added);
}

/// Where the employee's new department is an agreement, brings the row under that agreement up to date.
void buscar_cnv(Run& run, const Emp& emp, const Debug& debug) {
    // Expects the employee as already changed, since both the new department and the new level are
    // taken from it.
    const Text<20>& agreement = emp.org.dpto;
    if (!run.tables.find<Cnv>(agreement)) return;
    if (debug) {
        debug(" 1 FILTRADO BUSCAR_CNV {}",
              Sql(" SELECT * FROM EMPV  WHERE  EMPV.EMPLEADO = ? AND  EMPV.CONVENIO = ? AND  EMPV.ESTADO   = ?",
                  emp.empleado, agreement, "")
                  .shown());
    }
    // Held by reference, so changes stay in the cache. An employee without rows gets an empty list
    // here, in which no model is found.
    std::vector<Empv>& rows = run.tables.cached<AgreementRows>().by_employee[emp.empleado];
    const auto own = std::ranges::find(rows, agreement, &Empv::convenio);
    if (own == rows.end() || !own->estado.blank()) return add_agreement_row(run, rows, emp, debug);

    own->nivel = emp.org.nivel;
    own->dpto = agreement;
    run.db.update(*own, own->nivel, own->dpto);
}

}  // namespace

void update_shift(Run& run, const Exv& exv, const Emp& emp) {
    if (!run.tables.find<Tur>(exv.turno)) return report_missing(run, exv, emp, "TURNO", exv.turno);

    Emp changed = emp;
    changed.turno = exv.turno;
    run.tables.update(changed, changed.turno);
}

void actualiza_apuntador(Run& run, const Exv& exv, const Emp& emp, const Debug& debug) {
    const Text<20>& branch = exv.org.suc_cia;
    debug(" INICIA ACTUALIZA_APUNTADOR EMPLEADO {} EXV:SUC_CIA {}", exv.empleado, branch);
    if (!buscar_dts(run, "Sucursal", branch, debug)) return report_missing(run, exv, emp, "SUC_CIA", branch);

    Emp changed = emp;
    changed.org.suc_cia = branch;
    run.tables.update(changed, changed.org.suc_cia);
    debug(" ACTUALIZA EMP EMPLEADO {} EXV:SUC_CIA {}", exv.empleado, branch);
}

void update_department(Run& run, const Exv& exv, const Emp& emp, const Debug& debug) {
    const Text<20>& department = exv.org.dpto;
    // An unchanged department ends here before its code is looked up, so it gets no trace line
    // even if the code does not exist.
    if (department == emp.org.dpto || leervsv(run.tables, prefijo_dep, emp.clase_nom) == "N") return;
    if (!buscar_dts(run, "Depto", department, debug)) return report_missing(run, exv, emp, "DPTO EXV", department);

    Emp changed = emp;
    changed.org.dpto = department;
    run.tables.update(changed, changed.org.dpto);
}

void update_level(Run& run, const Exv& exv, const Emp& emp, const Debug& debug) {
    const std::optional<Dts> level = buscar_dts(run, "Nivel", exv.org.nivel, debug);
    if (!level) return report_missing(run, exv, emp, "NIVEL EXV", exv.org.nivel);

    Emp changed = emp;
    changed.org.nivel = exv.org.nivel;
    // The level's equivalent code is the department it brings. A level with equivalent D7 sets
    // both the level and department D7; one with a blank equivalent leaves the department and the
    // agreement rows as they were.
    if (level->codigo_eqv.blank()) return run.tables.update(changed, changed.org.nivel);

    changed.org.dpto = level->codigo_eqv;
    run.tables.update(changed, changed.org.nivel, changed.org.dpto);
    buscar_cnv(run, changed, debug);
}

}  // namespace dezor::imports

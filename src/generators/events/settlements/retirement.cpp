#include "generators/events/settlements/retirement.h"

#include "frame/run/source_dates.h"
#include "platform/payroll/organisation_codes.h"

namespace dezor::settlements {
namespace {

/// On the retirement concept: "N" leaves settled employees as they are, with no history, snapshot or report.
constexpr ConceptVariable applies_retirement{.key = "Lqe:AplicaRet"};

Sql files_of(const Selection& selection) {
    return select_columns(EmployeeFile::table()) + Sql(" FROM EMP WHERE ") + selection.of_their_employees() +
           Sql(" ORDER BY EMPLEADO");
}

Emr history_row(Run& run, const Lqe& lqe, const Emp& emp, const PersonnelFile& file) {
    const std::optional<Dts> cost_centre = o_traedst_dtx(run.tables, run.glo.ciausr, "Ccosto", emp.org.ccosto);
    Emr emr{.empleado = emp.empleado,
            .f_retiro = lqe.f_retiro,
            .f_antiguedad = emp.f_antiguedad,
            .org = emp.org,
            .desc_ccosto = cost_centre.value_or(Dts{}).descripcion,
            .tipo_nom = emp.tipo_nom,
            .clase_nom = emp.clase_nom,
            .idempleadoor = file.idempleadoor,
            .turno = emp.turno,
            .horario = emp.horario,
            .cdgcia = emp.cdgcia,
            .cdg_retiro = lqe.cdg_retiro,
            .cns_lqe = lqe.cns,
            .nrocontrato = lqe.nrocontrato,
            .docto_ident = emp.docto_ident,
            .cnshsl = emp.cnshsl};
    emr.org.tp_contr = {};
    return emr;
}

/// The snapshot copies the file's dates too: one stored as a text that is no date would be copied as none.
void check_dates_of_file(const PersonnelFile& file) {
    for (const Column& column : PersonnelFile::table().columns) {
        if (column.kind == Kind::date) check_dates_of("EMP", file, column.in<Date>(&file));
        if (column.kind == Kind::date_time) check_dates_of("EMP", file, column.in<DateTime>(&file).date);
    }
}

/// Hired after the day the settlement ends, the employee works under a later contract: the settlement is an earlier
/// one's, paid late. Retiring them on that day would end the new contract, and their pay with it.
bool is_hired_after(const PersonnelFile& file, const Lqe& lqe) {
    return file.f_ingreso.is_set() && lqe.f_retiro < file.f_ingreso;
}

}  // namespace

/// Under agreements an employee has a settlement for each, and none of them ends the employment.
Retirements::Retirements(Run& run, const Selection& selection, const Pss& pss, const Debug& debug)
    : run_(run),
      enabled_(run.glo.ind_convenio == 0 && !run.variable(run.vsy.cpto_ret, applies_retirement).is("N")),
      files_(run.db, files_of(selection), "EMP"),
      snapshots_(run, debug),
      affiliations_(run, pss) {}

void Retirements::check(const Lqe& lqe, const Emp& settled) {
    if (!enabled_ || settled.estado.is("R")) return;
    // The history and the snapshot copy the employee's file: a figure in it that is no number cannot be stored.
    const std::vector<EmployeeFile>& files = files_.of(settled.empleado);
    for (const EmployeeFile& file : files) {
        files_.check(file);
        check_dates_of_file(file.file);
    }
    // Of an earlier contract, the settlement is paid and nobody retired: what the retirement reads is not read.
    if (!files.empty() && is_hired_after(files.front().file, lqe)) return;
    affiliations_.check(lqe, settled);
}

void Retirements::retire(const Lqe& lqe, const Emp& settled) {
    if (!enabled_ || settled.estado.is("R")) return;

    const std::vector<EmployeeFile>& files = files_.of(settled.empleado);
    if (files.empty()) throw Failure(fmt::format("Empleado {} modificado durante la generacion", settled.empleado));
    const PersonnelFile& file = files.front().file;
    if (is_hired_after(file, lqe)) {
        return run_.trace("Empleado {} registro {}: LQE:F_RETIRO {} anterior a EMP:F_INGRESO {} - se paga sin retirar",
                          lqe.empleado, lqe.cns, lqe.f_retiro, file.f_ingreso);
    }

    Emp emp = settled;
    emp.estado = "R";
    emp.f_retiro = lqe.f_retiro;
    run_.tables.replace(settled, emp, emp.estado, emp.f_retiro);
    run_.db.insert(history_row(run_, lqe, emp, file));
    run_.db.insert(snapshots_.of(lqe, emp, file));
    affiliations_.close(lqe, emp, file.idempleadoor);
}

}  // namespace dezor::settlements

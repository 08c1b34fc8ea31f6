/*
 * Carries a novelty that has already been written into two other tables: an absence for its hours,
 * and the run's period on the matching KVC entries. The absence path goes from the concept's
 * variable to the absence type, then to a new number and the insert. Neither path reports back to
 * its caller, so what happens here does not undo the novelty.
 */
#include "generators/events/imports/side_rows.h"

#include "frame/run/import_marks.h"
#include "platform/dictionary/absences.h"
#include "platform/payroll/consecutives.h"

namespace dezor::imports {
namespace {

/// The absence type that the concept's rows are also recorded as, already paid.
constexpr ConceptVariable grabape{.key = "EXV:GRABAPE"};

/// The engine's reason follows the system's words, which alone do not say why the absence could not be written.
constexpr FailureForm failed_absence{.prompt = "ERROR AL GRABAR AUSENCIA NRO {subject} ERROR {error} {code}: {detail}",
                                     .trace = " ERROR AL GRABAR AUSENCIA NRO {subject} ERROR {error} {code}: {detail}"};

// The year takes four characters and the padded consecutive eight, which fills the twelve exactly:
// consecutive 57 in 2024 gives 202400000057. The year is today's, not that of the run's period.
Text<12> nroausencia(Run& run, const Emp& emp, const Debug& debug) {
    debug(" NROAUSENCIA EMPLEADO {}", emp.empleado);
    const Whole consecutive = ogencns(run.tables, "TNAP");
    Text<12> number = fmt::format("{}{:08}", Date::today().year(), consecutive);
    debug(" NROAUSENCIA {} cns:consecutivo {}", number, consecutive);
    return number;
}

/// It is born paid, by its novelty, so the absence generator never pays it again.
Ape paid_absence(Run& run, const Emp& emp, const Nvn& nvn, const Apt& apt, const Debug& debug) {
    // Eight imported hours give 8 in both `horas` and `acum_pag`, so nothing is left to pay. The
    // organisation codes are the employee's, so a department or cost centre that the import gave
    // the novelty does not reach the absence.
    return {.n_ausencia = nroausencia(run, emp, debug),
            .empleado = emp.empleado,
            .ausencia = apt.ausencia,
            .f_ini = nvn.f_novedad,
            .horas = nvn.horas,
            .acum_pag = nvn.horas,
            .f_novedad = nvn.f_novedad,
            .tipo_nom = emp.tipo_nom,
            .clase_nom = emp.clase_nom,
            .org = emp.org,
            .motivo = imported_absence_tag(run.key),
            .usuario = run.glo.usuario};
}

}  // namespace

Answer absence_type_of(Run& run, std::string_view concepto) {
    return run.variable(concepto, grabape);
}

// The type is looked up by the novelty's concept, not the row's, so when hours are shared out each
// novelty follows its own concept.
void grabaape(Run& run, const Options& options, const Emp& emp, const Nvn& nvn) {
    const Debug& debug = options.debug;
    debug(" GRABAAPE EMPLEADO {}", emp.empleado);
    if (!options.records_absences) return;
    const Text<2> type = absence_type_of(run, nvn.concepto);
    debug(" LOC:GRABAPE {}", type);
    if (type.blank()) return;
    const Apt* apt = run.tables.find<Apt>(type);
    if (!apt) return run.trace("TIPO DE AUSENCIA {} NO EXISTE", type);

    // Built only once the type is known to exist, since building it draws a consecutive.
    const Ape ape = paid_absence(run, emp, nvn, *apt, debug);
    debug(" GRABA APE EMPLEADO {} NRO {} FECHA {} HORAS {}", ape.empleado, ape.n_ausencia, ape.f_ini, ape.horas);
    const auto subject = [&] { return fmt::format("{} EMPLEADO {}", ape.n_ausencia, ape.empleado); };
    run.db.insert(ape, {failed_absence, {}, subject});
    run.skip_number();
}

void actualizar_kvc(Run& run, const Exv& exv, const Debug& debug) {
    const Text<20>& convenio = exv.agreement.convenio;
    const auto statement = [&] {
        return Sql("SELECT * FROM KVC  WHERE  KVC.CONVENIO = ? AND  KVC.NROASIENTO = ?", convenio, exv.nrointerno)
            .shown();
    };
    // The statement is only shown, never run: the entries come from the loaded table. The test
    // keeps its text from being built for nothing.
    if (debug) debug("{}", statement());

    run.tables.load<Kvc>(prompted_and_traced);
    const auto entries = run.tables.having<&Kvc::convenio, &Kvc::nroasiento>(convenio, exv.nrointerno);
    if (entries.empty()) run.trace("PARA ESTE FILTRO {} NO ACTUALIZAR_KVC ", statement());
    for (const Kvc* entry : entries) {
        const RunKey& key = run.key;
        // The entry supplies the key and the run supplies the period; the update names just the
        // five columns that change.
        const Kvc kvc{entry->cnskvc, convenio, exv.nrointerno, key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd};
        run.db.update(kvc, kvc.tipo_nom, kvc.clase_nom, kvc.ano, kvc.mes, kvc.periodo);
    }
}

}  // namespace dezor::imports

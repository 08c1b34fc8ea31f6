#include "frame/shipments/remote_export.h"

#include "frame/run/run.h"
#include "frame/run/source_dates.h"
#include "frame/shipments/exchange_record.h"
#include "platform/files/input_file.h"
#include "platform/suite/kept_files.h"

namespace dezor {
namespace {

const Setting export_path{export_procedure, "Dezor:ExpNVN", "Ruta de La Exportación Remota de Novedades",
                          Setting::alphanumeric, "A:\\NVZ.DAT"};

std::string no_shipment(const RunKey& key) {
    return fmt::format("Envio {} NO EXISTE - Revise", key.envio);
}

/// Empty when the run key may be exported.
std::string objection_to(Suite& suite, const RunKey& key) {
    if (!key.names_a_period() || suite.glo.nvz.blank()) return "Diligencie Campos de la Pantalla";
    if (!suite.db.exists(select_all<Nvn>())) return "NO HAY REGISTROS DISPONIBLES";
    if (!has_novelties(suite.db, key)) return no_shipment(key);
    return "";
}

/// False, having copied nothing that lasts, when the file already holds the run: the other installation would import
/// it twice.
bool copy_earlier_records(OutputFile& file, const RunKey& key, const TurnAtFile& turn) {
    // Read through the turn's own descriptor: a share that locks the file for that descriptor alone refuses the
    // reads of any other while the turn lasts.
    InputFile earlier = turn.descriptor() >= 0 ? InputFile(file.path(), turn.descriptor()) : InputFile(file.path());
    // Whatever followed a broken record would be read out of step.
    if (earlier.size() % nvz_record_size != 0) {
        throw Failure(fmt::format("ERROR CREANDO NVZ {}: no es un archivo de intercambio", file.path().string()));
    }
    const std::string run = nvz_run_of(key);
    while (const auto records = earlier.next_record(1000 * nvz_record_size)) {
        for (std::size_t at = 0; at < records->size(); at += nvz_record_size) {
            if (nvz_run_of(records->substr(at, nvz_record_size)) == run) return false;
        }
        file.write(*records);
    }
    return true;
}

enum class Written { done, already_in_file, undone_meanwhile };

/// The file is all that an export leaves, so unlike in an Action, one that cannot be put in place is a failure.
Written write_shipment(Suite& suite, const RunKey& key, const std::filesystem::path& path, EarlierRecords earlier) {
    // An extraction of the run on another workstation is waited for, and one done since the window's check leaves
    // nothing to export: the file would lack the whole run, and the window close as after a good export.
    Transaction turn(suite.db, key.lock());
    if (!has_novelties(suite.db, key)) return Written::undone_meanwhile;
    // Two exports into one file take turns until the file is in place, or the later would drop the records of the
    // earlier: through the database, and through the file for those of another database.
    suite.db.engine().also_lock(file_lock(path));
    remove_names_left_beside(suite.db, path);
    OutputFile file(path, kept_files_writer(suite.db));
    const TurnAtFile turn_at_file(path);
    if (earlier == EarlierRecords::kept && !copy_earlier_records(file, key, turn_at_file)) {
        return Written::already_in_file;
    }

    const Sql novelties = Sql("SELECT NVN.CNSNVN, ") + nvz_columns() + Sql(" FROM NVN WHERE ") +
                          key.condition_on(Nvn::table()) + Sql(" ORDER BY NVN.NUMERO");
    Progress progress(suite, suite.db.count<Nvn>(novelties.failure_form()));
    Rows<Nvn> rows = suite.db.select<Nvn>(novelties);
    while (const Nvn* nvn = rows.next()) {
        progress.step();
        // The other installation would take the shipment for whole without the row, or with no date where it had one.
        std::string fault = rows.fault();
        try {
            if (fault.empty()) check_dates(*nvn, nvn->f_p_liq, nvn->f_novedad);
        } catch (const BadData& bad) {
            fault = bad.what();
        }
        // Cut to what the file carries, a code would be paid there to whoever its first characters name, or in
        // another payroll's run.
        if (fault.empty()) fault = nvz_cut_of(*nvn);
        if (!fault.empty()) {
            throw Failure(fmt::format("ERROR CREANDO NVZ {}: Empleado {} registro {}: {}", file.path().string(),
                                      nvn->empleado, nvn->cnsnvn, fault));
        }
        file.write(copiar_nvz(*nvn));
    }
    file.publish();
    // It wrote no row, so its turn ends as well rolled back.
    return Written::done;
}

}  // namespace

void propose_export_path(Suite& suite) {
    Tables tables(suite.db);
    suite.glo.nvz = leervsv(tables, export_path);
}

Outcome exportar_nvz(Suite& suite, EarlierRecords earlier) {
    const RunKey key = RunKey::of(suite.glo);
    if (const std::string objection = objection_to(suite, key); !objection.empty()) {
        suite.say({objection});
        return Outcome::refused;
    }

    Written written = Written::done;
    const Outcome outcome = suite.reporting_failure([&] {
        try {
            written = write_shipment(suite, key, local_path(suite.glo.nvz), earlier);
            return written == Written::done ? Outcome::done : Outcome::refused;
        } catch (const FileError& error) {
            throw Failure(fmt::format("ERROR CREANDO NVZ {} {}", error.what(), error.code));
        }
    });
    suite.glo.treg = 0;
    // Told once the file's turn is over, so that the answer keeps nobody waiting.
    if (written == Written::undone_meanwhile) {
        suite.say({no_shipment(key)});
    } else if (outcome == Outcome::refused) {
        suite.say(
            {fmt::format("Envio {} de {}/{} {}/{}/{} ya esta en el archivo {}: marque \"Borrar Anteriror ?\" o "
                         "exporte a otro archivo",
                         key.envio, key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd, suite.glo.nvz)});
    }
    return outcome;
}

}  // namespace dezor

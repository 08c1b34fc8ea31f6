#include "frame/shipments/remote_export.h"

#include "frame/run/run.h"
#include "frame/shipments/exchange_record.h"
#include "platform/files/input_file.h"
#include "platform/suite/kept_files.h"

namespace dezor {
namespace {

const Setting export_path{export_procedure, "Dezor:ExpNVN", "Ruta de La Exportación Remota de Novedades",
                          Setting::alphanumeric, "A:\\NVZ.DAT"};

/// Empty when the run key may be exported.
std::string objection_to(Suite& suite, const RunKey& key) {
    if (!key.names_a_period() || suite.glo.nvz.blank()) return "Diligencie Campos de la Pantalla";
    if (!suite.db.exists(select_all<Nvn>())) return "NO HAY REGISTROS DISPONIBLES";
    if (!has_novelties(suite.db, key)) return fmt::format("Envio {} NO EXISTE - Revise", key.envio);
    return "";
}

void copy_earlier_records(OutputFile& file) {
    InputFile earlier(file.path());
    // Whatever followed a broken record would be read out of step.
    if (earlier.size() % nvz_record_size != 0) {
        throw Failure(fmt::format("ERROR CREANDO NVZ {}: no es un archivo de intercambio", file.path().string()));
    }
    while (const auto records = earlier.next_record(1000 * nvz_record_size)) file.write(*records);
}

/// The file is all that an export leaves, so unlike in an Action, one that cannot be put in place is a failure.
void write_shipment(Suite& suite, const RunKey& key, const std::filesystem::path& path, EarlierRecords earlier) {
    // Two exports into one file take turns until the file is in place, or the later would drop the records of the
    // earlier.
    Transaction turn(suite.db, file_lock(path));
    remove_names_left_beside(suite.db, path);
    OutputFile file(path, kept_files_writer(suite.db));
    if (earlier == EarlierRecords::kept) copy_earlier_records(file);

    const Sql novelties = Sql("SELECT ") + nvz_columns() + Sql(" FROM NVN WHERE ") + key.condition_on(Nvn::table()) +
                          Sql(" ORDER BY NVN.NUMERO");
    for (const Nvn& nvn : Source<Nvn>(suite, novelties)) file.write(copiar_nvz(nvn));
    file.publish();
    // It wrote no row, so its turn ends as well rolled back.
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

    const Outcome outcome = suite.reporting_failure([&] {
        try {
            write_shipment(suite, key, local_path(suite.glo.nvz), earlier);
        } catch (const FileError& error) {
            throw Failure(fmt::format("ERROR CREANDO NVZ {} {}", error.what(), error.code));
        }
    });
    suite.glo.treg = 0;
    return outcome;
}

}  // namespace dezor

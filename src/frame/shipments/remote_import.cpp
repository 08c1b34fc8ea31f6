#include "frame/shipments/remote_import.h"

#include "frame/run/totals.h"
#include "frame/shipments/exchange_record.h"
#include "platform/files/input_file.h"
#include "platform/payroll/settings.h"
#include "platform/suite/action.h"

namespace dezor {
namespace {

const Setting import_path{import_procedure, "Dezor:ImpNVN", "Ruta de La Importación Remota de Novedades",
                          Setting::alphanumeric, "A:\\NVZ.DAT"};

[[noreturn]] void refuse(Action& action, std::string reason) {
    action.say({std::move(reason)});
    throw Cancelled();
}

[[noreturn]] void refuse_file(Action& action, Whole record, std::string_view defect) {
    refuse(action, fmt::format("Archivo {} no valido, registro {}: {}", action.suite.glo.nvz, record, defect));
}

bool holds_nothing(const std::filesystem::path& path) {
    std::error_code absent;
    return std::filesystem::file_size(path, absent) == 0 || absent;
}

bool is_of_period(const Nvn& nvn, const RunKey& key) {
    return key.has_payroll_of(nvn) && nvn.ano == key.ano && nvn.mes == key.mes && nvn.periodo == key.prd;
}

void copy_records(Action& action, InputFile& file, const RunKey& target, const ImportChoice& choice) {
    Glo& glo = action.suite.glo;
    Progress progress(action.suite, static_cast<Whole>(file.size() / nvz_record_size));
    Nvn nvn;
    for (Whole place = 1; const auto record = file.next_record(nvz_record_size); ++place) {
        if (record->size() < nvz_record_size) refuse_file(action, place, "incompleto");
        try {
            restore_from_nvz(*record, nvn);
        } catch (const BadData& bad) {
            refuse_file(action, place, bad.what());
        }
        progress.step();
        if (!is_of_period(nvn, target) || (choice.one_source && nvn.envio != glo.envio)) continue;

        nvn.envio = target.envio;
        nvn.numero = static_cast<double>(glo.numero + 1);
        action.suite.db.insert(nvn);
        add_to_totals(glo, nvn);
    }
}

}  // namespace

void propose_import_path(Suite& suite) {
    Tables tables(suite.db);
    suite.glo.nvz = leervsv(tables, import_path);
}

ImportResult import_shipment(Suite& suite, const ImportChoice& choice) {
    Glo& glo = suite.glo;
    RunKey target = RunKey::of(glo);
    target.envio = choice.target;
    if (!target.names_a_period() || target.envio.blank() || glo.nvz.blank() ||
        (choice.one_source && glo.envio.blank())) {
        suite.say({"Diligencie Campos de la Pantalla"});
        return {Outcome::refused};
    }

    reset_totals(glo);
    const std::filesystem::path path = local_path(glo.nvz);
    const Outcome outcome = Action::perform(suite, target.lock(), [&](Action& action) {
        if (holds_nothing(path)) refuse(action, "NO HAY REGISTROS DISPONIBLES");
        if (has_novelties(suite.db, target)) refuse(action, fmt::format("Envio {} YA EXISTE - Revise", target.envio));

        InputFile file(path);
        copy_records(action, file, target, choice);
        if (glo.numero == 0) return action.say({fmt::format("Envio no Generado {}", target.envio)});
        book_totals(suite, target);
    });
    glo.treg = 0;
    if (outcome == Outcome::done) return {glo.numero == 0 ? Outcome::refused : Outcome::done, true};

    reset_totals(glo);
    return {outcome};
}

}  // namespace dezor

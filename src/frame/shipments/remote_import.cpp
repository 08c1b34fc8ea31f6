#include "frame/shipments/remote_import.h"

#include <array>
#include <unordered_set>

#include "frame/run/totals.h"
#include "frame/run/trace_session.h"
#include "frame/shipments/exchange_record.h"
#include "platform/database/keyed_values.h"
#include "platform/dictionary/employees.h"
#include "platform/dictionary/payrolls.h"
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

/// Whether a year, month or period is a number, as a run key's is.
bool is_number(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// A payroll type, class or shipment that holds a control character is no run's code: the record has been damaged
/// where it says whose run it is.
bool names_no_run(std::string_view code) {
    return std::ranges::any_of(code, [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

/// The codes that rows may name, looked up in memory as the records come. The employees are many, and each record
/// asks after one: kept in one open array, a question reads one place of it rather than three of a set of nodes.
struct Known {
    explicit Known(Database& db) {
        for (const Emp& emp : db.select<Emp>(Sql("SELECT EMPLEADO FROM EMP"))) employees[emp.empleado.str()] = true;
        for (const Cpt& cpt : db.select<Cpt>(Sql("SELECT CONCEPTO FROM CPT"))) concepts.insert(cpt.concepto);
    }

    KeyedValues<bool> employees;
    std::unordered_set<decltype(Cpt::concepto)> concepts;
};

/// Records of other payrolls, periods and shipments are passed over, as the file holds every run that was exported to
/// it. One that may be of the run, and cannot be imported, is left out with the reason why.
class Selection {
public:
    Selection(Database& db, const RunKey& target, const ImportChoice& choice, const Text<2>& source)
        : known_(db), target_(target), choice_(choice), source_(source) {}

    /// A year, month or period that differs from the run's and is a number is another run's; one that is no number
    /// tells nothing.
    bool is_of_another_run(const Nvn& nvn) const {
        if (!fault_in_run_codes(nvn).empty()) return false;
        if (!target_.has_payroll_of(nvn) || (choice_.one_source && nvn.envio != source_)) return true;
        return std::ranges::any_of(
            period_of(nvn), [](const PeriodPart& part) { return part.written != part.run && is_number(part.written); });
    }

    /// Of a record that is not another run's: blank when it can be imported.
    std::string fault_of(const Nvn& nvn) const {
        if (std::string fault = fault_in_run_codes(nvn); !fault.empty()) return fault;
        for (const auto& [name, written, run] : period_of(nvn)) {
            if (written != run) return fmt::format("{} '{}' no es un numero", name, written);
        }
        if (nvn.empleado.blank()) return "empleado en blanco";
        if (!known_.employees.find(nvn.empleado)) return fmt::format("el empleado {} no existe", nvn.empleado);
        if (nvn.concepto.blank()) return "concepto en blanco";
        if (!known_.concepts.contains(nvn.concepto)) return fmt::format("el concepto {} no existe", nvn.concepto);
        return "";
    }

private:
    /// Of the codes that tell whose run a record is: blank when each can be read.
    std::string fault_in_run_codes(const Nvn& nvn) const {
        std::vector<std::pair<const char*, std::string_view>> codes{{"TIPO_NOM", nvn.tipo_nom},
                                                                    {"CLASE_NOM", nvn.clase_nom}};
        // The shipment says whose run a record is only where one source shipment is chosen.
        if (choice_.one_source) codes.emplace_back("ENVIO", nvn.envio);
        for (const auto& [name, code] : codes) {
            if (code.empty()) return fmt::format("{} en blanco", name);
            if (names_no_run(code)) return fmt::format("{} '{}' no es un codigo", name, code);
        }
        return "";
    }

    struct PeriodPart {
        const char* name;
        std::string_view written;
        std::string_view run;
    };

    std::array<PeriodPart, 3> period_of(const Nvn& nvn) const {
        return {{{"ANO", clipped(nvn.ano), clipped(target_.ano)},
                 {"MES", clipped(nvn.mes), clipped(target_.mes)},
                 {"PERIODO", clipped(nvn.periodo), clipped(target_.prd)}}};
    }

    Known known_;
    const RunKey& target_;
    const ImportChoice& choice_;
    Text<2> source_;
};

/// A row as the file names it: the 14 bytes that tell whose run it is, then the 8 of the row's number. Held in place,
/// since a file holds as many of them as it has records.
using FileRow = std::array<char, 14 + 8>;

struct FileRowHash {
    std::size_t operator()(const FileRow& row) const noexcept {
        return std::hash<std::string_view>{}(std::string_view(row.data(), row.size()));
    }
};

FileRow file_row_of(std::string_view record) {
    const std::string run = nvz_run_of(record);
    FileRow row{};
    const auto number_place = std::ranges::copy(run, row.begin()).out;
    std::ranges::copy(record.substr(4, 8), number_place);
    return row;
}

void copy_records(Action& action, InputFile& file, const RunKey& target, const ImportChoice& choice) {
    Glo& glo = action.suite.glo;
    const Selection selection(action.suite.db, target, choice, glo.envio);
    const auto records = static_cast<Whole>(file.size() / nvz_record_size);
    Progress progress(action.suite, records);
    // A run exported twice into one file holds each of its rows twice, under the same number.
    std::unordered_set<FileRow, FileRowHash> rows_of_the_run;
    rows_of_the_run.reserve(static_cast<std::size_t>(records));
    Nvn nvn;
    for (Whole place = 1; const auto record = file.next_record(nvz_record_size); ++place) {
        if (record->size() < nvz_record_size) refuse_file(action, place, "incompleto");
        const std::string damage = restore_from_nvz(*record, nvn);
        progress.step();
        if (selection.is_of_another_run(nvn)) continue;
        if (!rows_of_the_run.insert(file_row_of(*record)).second) {
            refuse(action,
                   fmt::format("El archivo {} tiene dos veces el envio {} de {}/{} {}/{}/{} (registro {}): no se "
                               "importa ninguno de sus registros",
                               glo.nvz, nvn.envio, nvn.tipo_nom, nvn.clase_nom, nvn.ano, nvn.mes, nvn.periodo, place));
        }
        if (const std::string fault = damage.empty() ? selection.fault_of(nvn) : damage; !fault.empty()) {
            action.suite.trace("Registro {} del archivo de intercambio omitido: {}", place, fault);
            continue;
        }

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
    // A code that names no shipment kind, such as one typed in small letters, would hold rows that no console or
    // extraction takes.
    if (!suite.db.find<Env>(target.envio)) {
        suite.say({fmt::format("Envio {} no definido - Revise", target.envio)});
        return {Outcome::refused};
    }

    reset_totals(glo);
    TraceSession trace(suite);
    trace.write_short_header(fmt::format("Para la Importacion Remota de Novedades {}", Date::today()));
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
    trace.show();
    if (outcome == Outcome::done) return {glo.numero == 0 ? Outcome::refused : Outcome::done, true};

    reset_totals(glo);
    return {outcome};
}

}  // namespace dezor

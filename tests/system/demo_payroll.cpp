/*
 * Loads the demo payroll, seats a user on it, lists the actions that the system tests replay, and
 * turns what an action leaves into text that can be compared. An action pairs two callables on a
 * Suite: prepare brings the database and the working folder to the state that perform needs, so it
 * runs first and on the same seat. Shipment, module and file names travel through the suite's
 * globals, which the actions set just before they call the program.
 */
#include "system/demo_payroll.h"

#include "frame/console/generation.h"
#include "frame/shipments/extraction.h"
#include "frame/shipments/remote_export.h"
#include "frame/shipments/remote_import.h"
#include "host/demo_script.h"
#include "platform/database/connect.h"
#include "platform/dictionary/schema.h"
#include "platform/files/input_file.h"
#include "support/scratch.h"
#include "windows/imports/import_target.h"
#include "windows/treasury/generation.h"
#include "windows/treasury/removal.h"
#include "windows/vacations/vacation_run.h"

namespace dezor {
namespace {

std::filesystem::path demo_file(std::string_view name) {
    return build_folder() / "demo" / name;
}

Outcome generate_shipment(Suite& suite, std::string_view shipment, std::string_view clock_file = "clock-totals.txt") {
    suite.glo.envio = shipment;
    suite.glo.string = demo_file(clock_file);
    suite.qrt.proceso_web = unattended_launcher;
    return generate_unattended(suite, "AAE", "C");
}

auto generating(const std::string& shipment) {
    // The code is captured by value, because the callable outlives the argument it was built from.
    return [shipment](Suite& suite) { return generate_shipment(suite, shipment); };
}

std::vector<DemoAction> generations() {
    std::vector<DemoAction> actions;
    InputFile list(demo_file("shipments.txt"));
    while (const auto line = list.next_line()) {
        if (line->starts_with('#')) continue;
        const std::string code(line->substr(0, 2));
        actions.push_back({code, generating(code)});
        // DE re-values novelties that are already stored, so HE is generated first.
        if (code == "DE") actions.back().prepare = generating("HE");
    }
    // The name becomes part of a test's name, which googletest wants unique, hence the suffix
    // instead of a second CA.
    actions.push_back({"CA_validated", [](Suite& suite) { return generate_shipment(suite, "CA", "clock-punches.txt"); },
                       [](Suite& suite) { suite.db.insert(Vsv{.idvariable = "dezor:cntrFechas", .dato = "S"}); }});
    return actions;
}

DemoAction extraction_of(const std::string& shipment) {
    const auto extract = [shipment](Suite& suite) {
        suite.glo.envio = shipment;
        return extraer_envio(suite);
    };
    return {"extract_" + shipment, extract, generating(shipment)};
}

Outcome export_seizures(Suite& suite) {
    suite.glo.envio = "EM";
    suite.glo.nvz = "NVZ.DAT";
    return exportar_nvz(suite, EarlierRecords::deleted);
}

Outcome import_seizures(Suite& suite) {
    suite.glo.nvz = "NVZ.DAT";
    return import_shipment(suite, {.target = "MA"}).outcome;
}

void write_exchange_file(Suite& suite) {
    generate_shipment(suite, "EM");
    export_seizures(suite);
}

// The batch is worked out anew at each run, because there is no Suite yet when the list of actions
// is built.
auto on_treasury_batch(const std::string& module, Outcome (*work)(Suite&, const treasury::Batch&)) {
    return [module, work](Suite& suite) {
        suite.glo.modulo = module;
        const auto batch = treasury::batch_of(suite, {.fdesde = Date(2026, 1, 1), .fhasta = Date(2026, 12, 31)});
        return work(suite, batch.value());
    };
}

Outcome mark_vacations(Suite& suite) {
    return VacationRun(suite, "1").mark();
}

Outcome delete_imported_rows(Suite& suite) {
    const auto earlier = find_earlier_import(suite, *find_import_target("EXV"), "Novedades_01_QN0120260302.txt");
    return earlier ? delete_import(suite, *earlier) : Outcome::refused;
}

std::string field_text(const Cursor& cursor, int at, const Column& column, Clock clock) {
    // These keys may differ between two runs that do the same work, so without the clock only
    // their length counts: two different keys of 12 characters both become "12".
    const bool is_commitment_key = column.name == "CNSFCT" || column.name == "MCPCNS";
    if (clock == Clock::left_out && column.kind == Kind::time) return {};
    if (clock == Clock::left_out && is_commitment_key) return std::to_string(cursor.text(at).size());
    const bool is_number = column.kind == Kind::real || column.kind == Kind::decimal;
    // Numbers are read as reals, so that 80000 and 80000.00 give the same text whichever way an
    // engine writes them.
    return is_number ? fmt::format("{}", cursor.real(at)) : std::string(cursor.text(at));
}

}  // namespace

void load_demo_into(const std::string& address) {
    Database db(connect(address));
    Transaction transaction(db);
    load_script(db, demo_script());
    transaction.commit();
}

// The cast holds because db was just given a WatchedEngine. It also needs db to be declared before
// engine in the class, since members are initialised in that order.
DemoSeat::DemoSeat(const std::string& address)
    : db(std::make_unique<WatchedEngine>(connect(address))), engine(static_cast<WatchedEngine&>(db.engine())) {
    Glo& glo = suite.glo;
    RunKey{"QN", "01", "2026", "03", "2"}.put_into(glo);
    glo.usuario = suite.qrt.usuario = "ana";
    glo.ciausr = "01";
    glo.periodo = "2";
    glo.f_id = Date::today();
}

std::vector<DemoAction> demo_actions() {
    std::vector<DemoAction> actions = generations();
    actions.push_back(extraction_of("AU"));
    actions.push_back(extraction_of("IM"));
    actions.push_back({"export", export_seizures, generating("EM")});
    actions.push_back({"import", import_seizures, write_exchange_file});
    actions.push_back({"vacations", mark_vacations});
    actions.push_back(
        {"vacations_back", [](Suite& suite) { return VacationRun(suite, "2").take_back(); }, mark_vacations});
    actions.push_back({"delete_import", delete_imported_rows});
    for (const std::string module : {"Tnp", "TNAX", "TNPS"}) {
        const auto send = on_treasury_batch(module, treasury::generate);
        actions.push_back({"treasury_" + module, send});
        // Sending is the preparation here, so that there is a batch to take back.
        actions.push_back({"treasury_back_" + module, on_treasury_batch(module, treasury::remove_unpaid), send});
    }
    return actions;
}

// Performs the action inside a rehearsal while the watcher looks for table names in each
// statement, so the action must already be prepared.
std::set<const Table*> tables_read_by(DemoSeat& seat, const DemoAction& action) {
    std::set<const Table*> read;
    seat.engine.watcher = [&](const std::string& statement) {
        // The space added at the end lets a name that closes the statement match too, while the
        // one after the name keeps "FROM EMP " from matching "FROM EMPM ".
        const std::string words = upper(statement) + ' ';
        for (const Table* table : all_tables()) {
            if (words.find("FROM " + table->name + ' ') != std::string::npos) read.insert(table);
        }
    };
    seat.engine.rehearse([&] { action.perform(seat.suite); });
    // The watcher refers to the local set, so it must be gone before this function returns.
    seat.engine.watcher = nullptr;
    return read;
}

std::string compared_text(Nvn nvn) {
    nvn.cnsnvn = 0;
    nvn.numero = 0;
    std::string text;
    for (const Column& column : Nvn::table().columns) {
        column.append_text(text, &nvn);
        // The separator keeps neighbouring columns apart: 1 and 23 would otherwise read like 12
        // and 3.
        text += '|';
    }
    return text;
}

Contents table_contents(Database& db, Clock clock) {
    Contents contents;
    for (const Table* table : all_tables()) {
        // SQL promises no order of rows unless asked, and the texts are compared as a whole.
        const Sql everything = (select_columns(*table) + Sql(" FROM ") + Sql(*table)).in_order_of(*table);
        // An empty table gets its entry here too, so callers can look up any table by name.
        std::string& text = contents[table->name];
        for (const auto cursor = db.engine().query(everything, Engine::Size::few_rows); cursor->next(); text += '\n') {
            for (int at = 0; const Column& column : table->columns)
                text += field_text(*cursor, at++, column, clock) + '|';
        }
    }
    return contents;
}

Contents file_contents() {
    Contents contents;
    for (const auto& file : std::filesystem::directory_iterator(".")) {
        const std::string name = file.path().filename();
        // Matching ".db" anywhere in the name also passes over SQLite's companion files, such as
        // one ending in ".db-wal".
        if (name != "RRU.txt" && name.find(".db") == std::string::npos) contents[name] = contents_of(file.path());
    }
    return contents;
}

}  // namespace dezor

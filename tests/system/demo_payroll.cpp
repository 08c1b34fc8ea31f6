#include "system/demo_payroll.h"

#include "frame/console/generation.h"
#include "host/demo_script.h"
#include "platform/database/connect.h"
#include "platform/dictionary/schema.h"
#include "platform/files/input_file.h"
#include "support/scratch.h"

namespace dezor {
namespace {

std::filesystem::path demo_file(std::string_view name) {
    return build_folder() / "demo" / name;
}

Outcome generate_shipment(Suite& suite, std::string_view shipment) {
    suite.glo.envio = shipment;
    suite.qrt.proceso_web = unattended_launcher;
    return generate_unattended(suite, "AAE", "C");
}

std::vector<DemoAction> generations() {
    std::vector<DemoAction> actions;
    InputFile list(demo_file("shipments.txt"));
    while (const auto line = list.next_line()) {
        if (line->starts_with('#')) continue;
        const std::string code(line->substr(0, 2));
        actions.push_back({code, [code](Suite& suite) { return generate_shipment(suite, code); }});
    }
    return actions;
}

std::string field_text(const Cursor& cursor, int at, const Column& column, Clock clock) {
    if (clock == Clock::left_out && column.kind == Kind::time) return {};
    const bool is_number = column.kind == Kind::real || column.kind == Kind::decimal;
    return is_number ? fmt::format("{}", cursor.real(at)) : std::string(cursor.text(at));
}

}  // namespace

void load_demo_into(const std::string& address) {
    Database db(connect(address));
    Transaction transaction(db);
    load_script(db, demo_script());
    transaction.commit();
}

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
    return generations();
}

Contents table_contents(Database& db, Clock clock) {
    Contents contents;
    for (const Table* table : all_tables()) {
        const Sql everything = (select_columns(*table) + Sql(" FROM ") + Sql(*table)).in_order_of(*table);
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
        if (name != "RRU.txt" && name.find(".db") == std::string::npos) contents[name] = contents_of(file.path());
    }
    return contents;
}

}  // namespace dezor

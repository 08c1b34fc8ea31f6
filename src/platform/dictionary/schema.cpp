/*
 * Holds a database against the tables that the dictionary headers declare. One list of those
 * tables is built on first use, and the functions that create, extend, compare or probe a database
 * walk it. Each asks the engine what the database really has and acts on the difference, by name
 * alone: column types are not compared. Missing tables and missing columns are handled apart, so
 * bringing a database fully up to date takes both create_missing_tables and add_missing_columns.
 */
#include "platform/dictionary/schema.h"

#include "platform/database/definition.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/adjustments.h"
#include "platform/dictionary/calendars.h"
#include "platform/dictionary/contracts.h"
#include "platform/dictionary/employees.h"
#include "platform/dictionary/files.h"
#include "platform/dictionary/history.h"
#include "platform/dictionary/imports.h"
#include "platform/dictionary/incapacities.h"
#include "platform/dictionary/loans.h"
#include "platform/dictionary/novelties.h"
#include "platform/dictionary/organisation.h"
#include "platform/dictionary/overtime.h"
#include "platform/dictionary/payrolls.h"
#include "platform/dictionary/ranges.h"
#include "platform/dictionary/replacements.h"
#include "platform/dictionary/savings.h"
#include "platform/dictionary/security.h"
#include "platform/dictionary/seizures.h"
#include "platform/dictionary/settings.h"
#include "platform/dictionary/settlements.h"
#include "platform/dictionary/severance.h"
#include "platform/dictionary/social_security.h"
#include "platform/dictionary/subsidies.h"
#include "platform/dictionary/times.h"
#include "platform/dictionary/treasury.h"

namespace dezor {
namespace {

// Appends the tables in the order in which the types are given. Only addresses are kept, so each
// table() must return an object that outlives the list.
template <class... Row>
void add(std::vector<const Table*>& tables) {
    (tables.push_back(&Row::table()), ...);
}

// A table left out here is neither created nor checked, even if its header is included above.
std::vector<const Table*> listed_tables() {
    std::vector<const Table*> tables;
    add<Vsy, Env, Tnm, Cnm, Nom, Cpr, Cpt, Cad>(tables);
    add<Qrtder, Qrtusu, Qrtctl, Qrtarc, Qrtcmp, Qrtfil, Qrtlog, Qrtayu>(tables);
    add<Vsv, Cvr, Esso, Plt, Cns>(tables);
    add<Emp, Empv, Hsl, Emph, Empm, Empc, Jor>(tables);
    add<Ine, Inc, Faces, Ser, Css>(tables);
    add<Dnh, Dnt, Pct, Tur, Hor, Hcp, Ptu>(tables);
    add<Ptlq, Ptud, Ntu, Cas, Pue, Pde, Pld, Phe, Aje, Nvp, Tim>(tables);
    add<Msp, Cmp, Mam, Fpf, Lib, Cep, Dcpt, Pmp, Mndc>(tables);
    add<Emx, Emv>(tables);
    add<Ese, Ess, Pss, Cat, Nvs>(tables);
    add<Lqe, Lqd, Emr, Meft>(tables);
    add<Ree, Nre, Nrt, Osa, Ofse, Ofsed, Empcp>(tables);
    add<Ces, Pce, Fem>(tables);
    add<Ape, Apt, Apec, Vac, Acu, Ama>(tables);
    add<Nvn, Tev>(tables);
    add<Dtr, Dts, Dtx, Trc, Dtup, Cnv>(tables);
    add<Exv, Kvc>(tables);
    add<Ecnc>(tables);
    add<Axe, Axt>(tables);
    add<Ahe, Che, Ase>(tables);
    add<Fct, Fcti, Ipf, Ipfr, Trf, Pro, Fun, Mcp, Mch>(tables);
    add<Ebe>(tables);
    add<Arp>(tables);
    return tables;
}

}  // namespace

// The list is built on the first call and then shared, so the reference stays good until the
// program ends.
const std::vector<const Table*>& all_tables() {
    static const std::vector<const Table*> tables = listed_tables();
    return tables;
}

void create_missing_tables(Database& db) {
    Engine& engine = db.engine();
    for (const Table* table : all_tables()) {
        // A table that exists is skipped even if it lacks columns.
        if (!engine.has_table(table->name)) engine.run_script(definition_of(*table, table->name, engine));
    }
}

namespace {

/// Calls `each`(table, column) for every column that a table of the database lacks. A table that is missing has no
/// columns at all, and is left out.
template <class Each>
void for_each_missing_column(Engine& engine, const Each& each) {
    for (const Table* table : all_tables()) {
        const std::vector<std::string> present = engine.columns_of(table->name);
        if (present.empty()) continue;
        for (const Column& column : stored_columns(*table)) {
            // The names must match exactly, letter case included; one that differs counts as
            // missing, and add_missing_columns would then try to add it.
            if (std::ranges::find(present, column.name) == present.end()) each(*table, column);
        }
    }
}

}  // namespace

std::vector<std::string> add_missing_columns(Database& db) {
    Engine& engine = db.engine();
    std::vector<std::string> added;
    for_each_missing_column(engine, [&](const Table& table, const Column& column) {
        engine.run_script(addition_of(column, table.name, engine));
        added.push_back(table.name + '.' + column.name);
    });
    return added;
}

std::vector<std::string> fill_pages_as_declared(Database& db) {
    std::vector<std::string> changed;
    for (const Table* table : all_tables()) {
        if (db.engine().fill_pages_as_declared(*table)) changed.push_back(table->name);
    }
    return changed;
}

std::vector<std::string> missing_from(Database& db) {
    Engine& engine = db.engine();
    std::vector<std::string> missing;
    for (const Table* table : all_tables()) {
        if (!engine.has_table(table->name)) missing.push_back(table->name);
    }
    // Whole tables come first, then columns. A missing table gives one entry and none for its
    // columns, because the walk leaves it out.
    for_each_missing_column(
        engine, [&](const Table& table, const Column& column) { missing.push_back(table.name + '.' + column.name); });
    return missing;
}

// Two tables stand for the whole schema, so true does not mean complete; missing_from tells that.
bool has_schema(Database& db) {
    return db.engine().has_table(Vsy::table().name) && db.engine().has_table(Nvn::table().name);
}

void load_script(Database& db, const std::string& script) {
    db.engine().run_script(script);
    for (const Table* table : all_tables()) {
        // Must follow the script, whose rows may bring their own numbers: after keys 1 to 40 are
        // loaded, a counter still at 1 would hand out keys already taken. All numbered tables are
        // done, since nothing here knows which ones the script filled.
        if (table->keys.numbered) db.engine().resume_numbering(*table);
    }
}

// Stops at the first table with a row. The tables are queried without asking whether they exist,
// so create_missing_tables should have run before.
bool holds_any_row(Database& db) {
    const auto has_rows = [&](const Table* table) { return db.exists(Sql("SELECT 1 FROM ") + Sql(*table)); };
    return std::ranges::any_of(all_tables(), has_rows);
}

}  // namespace dezor

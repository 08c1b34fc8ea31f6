#include <gmock/gmock.h>

#include "platform/dictionary/schema.h"
#include "support/scratch.h"
#include "system/demo_payroll.h"

namespace dezor {
namespace {

std::vector<SqlValue> hostile_values(const Column& column) {
    switch (column.kind) {
        case Kind::text: return {std::string(), std::string(characters("'\"ñ\\;", 0, column.size))};
        case Kind::whole:
        case Kind::time: return {Whole{0}, Whole{-7}, std::numeric_limits<Whole>::max()};
        case Kind::real: return {0.0, -7.0, 1e300};
        case Kind::decimal: return {0.0, -7.0, 1e18};
        case Kind::date:
        case Kind::date_time: return {Date{}, Date(1900, 1, 1), Date::last()};
    }
    return {};
}

/// Ways to spoil a table: no rows at all, or one column at a time. Texts that the demo leaves blank are passed over.
std::vector<Sql> spoilers_of(Database& db, const Table& table) {
    if (!db.exists(Sql("SELECT 1 FROM ") + Sql(table))) return {};
    std::vector<Sql> spoilers{Sql("DELETE FROM ") + Sql(table)};
    for (const Column& column : table.columns) {
        const Sql filled_in = Sql("SELECT 1 FROM ") + Sql(table) + Sql(" WHERE ") + Sql(column) + Sql(" <> ''");
        const bool is_key = std::ranges::find(table.key, &column) != table.key.end();
        if (is_key || (column.kind == Kind::text && !db.exists(filled_in))) continue;
        for (const SqlValue& hostile : hostile_values(column)) {
            const Sql value = std::visit([](const auto& given) { return Sql(" = ?", given); }, hostile);
            spoilers.push_back(Sql("UPDATE ") + Sql(table) + Sql(" SET ") + Sql(column) + value);
        }
    }
    return spoilers;
}

class HostileRows : public testing::TestWithParam<DemoAction> {
protected:
    ScratchFolder folder;
    ScratchDatabase database;
};

/// What must stop a whole action rather than skip a row: a number that its file or key has no room for, an output
/// file in a folder that does not exist, a term of payment for all commitments that no calendar reaches.
bool is_meant_to_fail(const std::string& failure) {
    return failure.find("no cabe") != std::string::npos || failure.ends_with("No existe el archivo o la carpeta") ||
           failure == "F_P_C fuera de rango";
}

/// Nor can a process setting that the run reads once for all its rows be skipped for one row: typed as no number, it
/// stops the run, which would otherwise pay everything as though it were not set.
bool is_setting_typed_as_no_number(const Table& table, const std::string& failure) {
    return table.name == "VSV" && failure.ends_with("' no es un numero");
}

TEST_P(HostileRows, AreSkippedOrValuedButNeverStopTheRun) {
    load_demo_into(database.address());
    DemoSeat seat(database.address());
    GetParam().prepare(seat.suite);
    ErrorHandler errors;
    seat.suite.services.errors = &errors;

    for (const Table* table : tables_read_by(seat, GetParam())) {
        for (const Sql& spoiler : spoilers_of(seat.db, *table)) {
            errors.last_failure.clear();
            seat.suite.buffers = {};
            seat.trace.clear();
            Whole statements = 0;
            seat.engine.watcher = [&](const std::string&) {
                if (++statements > 50'000) throw Failure("a handful of source rows gave no end of statements");
            };
            seat.engine.rehearse([&] {
                seat.db.execute(spoiler);
                GetParam().perform(seat.suite);
            });
            seat.engine.watcher = nullptr;
            EXPECT_TRUE(errors.last_failure.empty() || is_meant_to_fail(errors.last_failure) ||
                        is_setting_typed_as_no_number(*table, errors.last_failure))
                << spoiler.shown() << ": " << errors.last_failure;
            EXPECT_TRUE(std::isfinite(seat.suite.glo.valores + seat.suite.glo.horas)) << spoiler.shown();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, HostileRows, testing::ValuesIn(demo_actions()), testing::PrintToStringParamName());

}  // namespace
}  // namespace dezor

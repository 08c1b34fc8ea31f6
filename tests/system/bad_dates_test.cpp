#include <gmock/gmock.h>

#include "platform/dictionary/absences.h"
#include "platform/dictionary/loans.h"
#include "platform/dictionary/novelties.h"
#include "platform/dictionary/payrolls.h"
#include "platform/dictionary/schema.h"
#include "platform/dictionary/severance.h"
#include "platform/dictionary/subsidies.h"
#include "support/scratch.h"
#include "system/demo_payroll.h"

namespace dezor {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// Texts that the engine's date columns can hold and that are no date: SQLite holds any text, PostgreSQL only days,
/// some of them outside the years 1900 to 9999.
std::vector<std::string> texts_that_are_no_date() {
    if (!server_address().empty()) return {"infinity", "1899-12-31"};
    return {"2026-02-30", "24/03/2026", "2026-2-15", "20260215", "hola", "1899-12-31"};
}

/// The dates that a row cannot be valued without, and which no statement uses to choose it.
const std::set<std::string> needed_dates{"INE.F_INI",    "INE.F_FIN",      "APE.F_INI",         "AXE.F_INI",
                                         "AXE.F_FIN",    "CES.FECHA",      "ECNC.F_VCMT_CONTR", "LQE.F_RETIRO",
                                         "LQD.F_RETIRO", "PTLQ.F_NOVEDAD", "REE.F_FIN"};

/// Whether the action cannot value a row without the date. The overtime templates copy a time line's day into the
/// novelty as they find it; the authorised times count the line on it.
bool is_needed(const std::string& action, const std::string& column) {
    return needed_dates.contains(column) && (column != "PTLQ.F_NOVEDAD" || action == "TI");
}

/// A direct item of a replacement is chosen by a statement on its date, so one that holds no day of the period is not
/// of the run.
bool is_not_checked(const std::string& column) {
    return column == "NRE.FECHA_N";
}

/// The novelties numbered after `after` as text, without the consecutive and the sequence number that a row left out
/// moves on, and what the windows mark in place of novelties: the vacations passed to payroll and the loans, subsidies
/// and severance advances sent to treasury.
std::multiset<std::string> novelties_in(Database& db, Whole after) {
    std::multiset<std::string> rows;
    for (const Nvn& nvn : db.all<Nvn>()) {
        if (nvn.cnsnvn > after) rows.insert(compared_text(nvn));
    }
    for (const Vac& vac : db.all<Vac>()) {
        if (vac.estado == "1" || vac.ind_dinero == "1")
            rows.insert(fmt::format("VAC {} {} {}", vac.cnsvac, vac.estado, vac.ind_dinero));
    }
    for (const Msp& msp : db.all<Msp>()) {
        if (!msp.cnsfct.blank()) rows.insert("MSP " + msp.n_prestamo.str());
    }
    for (const Axe& axe : db.all<Axe>()) {
        if (!axe.cnsfct.blank()) rows.insert("AXE " + axe.n_auxilio.str());
    }
    for (const Ces& ces : db.all<Ces>()) {
        if (!ces.cnsfct.blank()) rows.insert("CES " + ces.empleado.str());
    }
    return rows;
}

class BadDates : public testing::TestWithParam<DemoAction> {
protected:
    BadDates() {
        load_demo_into(database.address());
        GetParam().prepare(seat.suite);
        for (const Nvn& nvn : seat.db.all<Nvn>()) prepared = std::max(prepared, nvn.cnsnvn);
        seat.engine.rehearse([&] {
            GetParam().perform(seat.suite);
            clean = novelties_in(seat.db, prepared);
        });
    }

    /// Every date column of the tables that the action reads, as "TABLE.COLUMN".
    std::vector<std::pair<const Table*, const Column*>> date_columns() {
        std::vector<std::pair<const Table*, const Column*>> columns;
        for (const Table* table : tables_read_by(seat, GetParam())) {
            for (const Column& column : table->columns) {
                if (column.kind == Kind::date || column.kind == Kind::date_time) columns.emplace_back(table, &column);
            }
        }
        return columns;
    }

    /// Stores the value in the column of every row, runs the action and undoes it all. No novelty may be new or
    /// changed, and when one is missing the trace log holds `line`.
    void expect_rows_left_out(const Table& table, const Column& column, const Sql& value, const std::string& line) {
        const std::string spoiled = fmt::format("{}.{}{}", table.name, column.name, value.shown());
        seat.suite.buffers = {};
        seat.trace.clear();
        std::optional<std::multiset<std::string>> written;
        seat.engine.rehearse([&] {
            try {
                seat.db.execute(Sql("UPDATE ") + Sql(table) + Sql(" SET ") + Sql(column) + value);
            } catch (const DatabaseError&) {
                return;  // a date of a unique key cannot be the same in every row
            }
            GetParam().perform(seat.suite);
            written = novelties_in(seat.db, prepared);
        });
        if (!written) return;
        seat.trace.flush();
        std::vector<std::string> changed;
        std::ranges::set_difference(*written, clean, std::back_inserter(changed));
        EXPECT_THAT(changed, IsEmpty()) << spoiled;
        if (*written != clean) {
            EXPECT_THAT(contents_of(seat.trace.path()), HasSubstr(line)) << spoiled;
        }
    }

    ScratchFolder folder;
    ScratchDatabase database;
    DemoSeat seat{database.address()};
    Whole prepared = 0;
    std::multiset<std::string> clean;
};

/// A date that is no date never changes a novelty: the column is not read, or its row is left out with a trace line
/// that names the table and the column.
TEST_P(BadDates, NeverChangeANoveltyAndNameTheColumnOfARowLeftOut) {
    for (const auto& [table, column] : date_columns()) {
        if (is_not_checked(table->name + '.' + column->name)) continue;
        // The period is no source row: without its days it is no period, and the run is refused.
        const bool is_period_day = table == &Cpr::table() && (column->name == "F_INI" || column->name == "F_FIN");
        const std::string line =
            is_period_day ? "periodo no definido" : fmt::format("{}:{} no es una fecha", table->name, column->name);
        for (const std::string& text : texts_that_are_no_date()) {
            expect_rows_left_out(*table, *column, Sql(" = ?", text), line);
        }
    }
}

/// Counted from no date, the days of a row would run from 1900; a row without a date it needs is left out.
TEST_P(BadDates, ThatAreMissingWhereNeededLeaveTheirRowOutWithALine) {
    for (const auto& [table, column] : date_columns()) {
        if (!is_needed(GetParam().name, table->name + '.' + column->name)) continue;
        expect_rows_left_out(*table, *column, Sql(" = NULL"),
                             fmt::format("{}:{} sin fecha", table->name, column->name));
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, BadDates, testing::ValuesIn(demo_actions()), testing::PrintToStringParamName());

}  // namespace
}  // namespace dezor

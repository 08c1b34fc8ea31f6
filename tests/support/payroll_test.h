#pragma once

#include <gmock/gmock.h>

#include "frame/run/run.h"
#include "platform/database/connect.h"
#include "support/recorded_prompts.h"
#include "support/scratch.h"

namespace dezor {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

template <std::size_t N>
void PrintTo(const Text<N>& text, std::ostream* out) {
    *out << '"' << text.str() << '"';
}

inline void PrintTo(Date date, std::ostream* out) {
    *out << (date.is_set() ? iso(date) : "no date");
}

/// What another program may have left in a date column, and the end of the trace line that leaves its row out.
struct BadDate {
    std::optional<std::string> stored;  ///< none for NULL
    std::string_view reason;

    bool left_empty() const { return reason == "sin fecha"; }
};

/// An empty database, on PostgreSQL when DEZOR_SERVER names one, in a working folder of its own.
class DatabaseTest : public testing::Test {
protected:
    /// NULL and the texts that the engine's date columns can hold that are no date this system reads: on SQLite
    /// any text at all, on PostgreSQL a day outside the years 1900 to 9999.
    std::vector<BadDate> bad_dates() const;

    /// Stores it in the column of the rows that `where` selects, as another program could.
    void spoil(const Table& table, std::string_view column, const BadDate& bad, const Sql& where);

    template <class... Row>
    void add(const Row&... rows) {
        (db.insert(rows), ...);
    }

    template <class... Row>
    void empty() {
        (db.execute(Sql("DELETE FROM ") + Sql(Row::table())), ...);
    }

    /// From now on the database refuses inserts, updates and deletions in the table.
    void refuse_writes_to(const Table& table);

    bool on_postgresql() const { return !server_address().empty(); }

    /// What another program may store for a number that was never entered: NULL, and on SQLite, which keeps any text
    /// in a number column, a blank text.
    std::vector<Sql> never_entered() const {
        if (on_postgresql()) return {Sql("NULL")};
        return {Sql("NULL"), Sql("''"), Sql("'  '")};
    }

    ScratchFolder folder;
    ScratchDatabase database;
    Database db{connect(database.address())};
};

/// A Suite over that database, with a user present and no rows yet.
class SuiteTest : public DatabaseTest {
protected:
    SuiteTest();

    void go_unattended() { suite.qrt.proceso_web = unattended_launcher; }
    std::string traced();

    /// The trace names the source row that a number typed as none left out ("E1 registro A1" and "Vlr_2 'x'"), or,
    /// where `named` is empty, names no source row left out at all; `reason` tells the case.
    void expect_left_out_for_no_number(std::string_view source_row, std::string_view named, std::string_view reason);

    void set(std::string_view key, std::string_view value);
    void set_for(std::string_view concepto, std::string_view variable, std::string_view value);

    /// The demo payroll, with its fortnight as the run key.
    void load_demo();

    /// The novelties in the order they were written.
    std::vector<Nvn> novelties() { return db.all<Nvn>(); }

    Shared globals;
    TraceLog trace{"RRU.txt"};
    RecordedPrompts prompts;
    Suite suite{globals, db, trace, prompts};
    Glo& glo = suite.glo;
    CurrentSuite current{suite};
};

/// The monthly payroll MS/01 (30 days of 8 hours, on calendar days) with its period 2026/03/1, the 1st to the 30th of
/// March, as the run key. The shipment kind is "XX" and the legal minimum 1,200,000.
class PayrollTest : public SuiteTest {
protected:
    PayrollTest();

    /// Stores an employee of this payroll, unless `emp` names another, with a plain salary since 2020 unless it is 0.
    Emp hire(Emp emp, double salary = 2'400'000);

    void add_concept(std::string_view concepto, double factor = 1);

    /// Stores `vsy`, `tnm`, `nom` and `cpr` as the test has changed them, and points the run key at that period.
    void store_run_rows();

    /// Runs a generator afresh on those rows, and gives what it wrote.
    std::vector<Nvn> generate(const Generator& generator);

    Vsy vsy{.sal_min_lega = 1'200'000, .clase_dia = "OR", .rel_salin = "INTEGRAL", .cpto_bas = "1000"};
    Tnm tnm{.tipo_nom = "MS", .hors_por_mes = 240, .hrs_dia = 8, .dias_p = 30};
    Nom nom{.tipo_nom = "MS", .clase_nom = "01", .descripcion = "Mensual"};
    Cpr cpr{.tipo_nom = "MS",
            .clase_nom = "01",
            .ano = "2026",
            .mes = "03",
            .periodo = "1",
            .descripcion = "Marzo",
            .f_ini = Date(2026, 3, 1),
            .f_fin = Date(2026, 3, 30),
            .mes_contable = "03",
            .f_desde = Date(2026, 3, 1),
            .f_hasta = Date(2026, 3, 30)};
    Outcome outcome = Outcome::done;  ///< of the last generate()
};

/// One field of each row: `each(rows, &Nvn::valor)`.
template <class Row, class Field>
std::vector<Field> each(const std::vector<Row>& rows, Field Row::*field) {
    std::vector<Field> fields;
    for (const Row& row : rows) fields.push_back(row.*field);
    return fields;
}

/// Each row as "concept hours value", both to the cent: "1000 8 80000.5".
std::vector<std::string> amounts(const std::vector<Nvn>& rows);

}  // namespace dezor

/*
 * Prepares the database, the globals and the row buffers for tests of payroll runs, and reads back
 * what a run left. The fixtures build on each other: one spoils tables, the next sets who is
 * working and reads the trace, and the last stores a complete run. A test changes the run's rows
 * in memory, and generate() writes them out again before it launches, so that tables, buffers and
 * globals agree.
 */
#include "support/payroll_test.h"

#include "frame/run/totals.h"
#include "host/demo_script.h"
#include "platform/dictionary/schema.h"

namespace dezor {

// Each write to the table fails from now on. PostgreSQL takes one trigger for the three verbs; the
// other engine needs one for each, with verb and table in its name to keep the names apart.
void DatabaseTest::refuse_writes_to(const Table& table) {
    if (on_postgresql()) {
        // The function's body is itself a quoted string, hence the doubled quotes around its
        // message.
        return db.engine().run_script(fmt::format(
            "CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RAISE ''refused''; END';"
            "CREATE TRIGGER refuse BEFORE INSERT OR UPDATE OR DELETE ON {} FOR EACH ROW EXECUTE FUNCTION refuse()",
            table.name));
    }
    for (const char* verb : {"INSERT", "UPDATE", "DELETE"}) {
        db.engine().run_script(
            fmt::format("CREATE TRIGGER refuse_{0}_{1} BEFORE {0} ON {1} BEGIN SELECT RAISE(ABORT, 'refused'); END",
                        verb, table.name));
    }
}

// Pairs each bad value with the reason a run must give for it: nothing stored is "sin fecha",
// anything unreadable is "no es una fecha".
std::vector<BadDate> DatabaseTest::bad_dates() const {
    std::vector<BadDate> bad{{std::nullopt, "sin fecha"}, {"1899-12-31", "no es una fecha"}};
    if (on_postgresql()) {
        // PostgreSQL's date type takes "infinity" but refuses malformed text such as "hola", which
        // therefore cannot be stored there to be tried.
        bad.push_back({"infinity", "no es una fecha"});
        return bad;
    }
    for (const char* text : {"2026-02-30", "24/03/2026", "hola", "46105", "2026-3-24", "20260324", "2026/03/24"})
        bad.push_back({text, "no es una fecha"});
    bad.push_back({"  ", "sin fecha"});
    return bad;
}

// Writes the value by plain SQL, past the typed rows, whose dates could not hold it. `where` picks
// the rows to spoil.
void DatabaseTest::spoil(const Table& table, std::string_view column, const BadDate& bad, const Sql& where) {
    const Sql value = bad.stored ? Sql(" = ?", *bad.stored) : Sql(" = NULL");
    db.execute(Sql("UPDATE ") + Sql(table) + Sql(" SET ") + Sql(*table.column(column)) + value + where);
}

SuiteTest::SuiteTest() {
    glo.usuario = suite.qrt.usuario = "ana";
    glo.empresa = "La Ceiba";
    suite.qrt.aplicacion = "DEZOR";
    suite.qrt.cnfopcion = "1.0";
}

std::string SuiteTest::traced() {
    // Lines still buffered would be missing from the file.
    trace.flush();
    return contents_of(trace.path());
}

void SuiteTest::expect_left_out_for_no_number(std::string_view source_row, std::string_view named,
                                              std::string_view reason) {
    // An empty `named` means that no row at all may be reported as left out; otherwise the exact
    // line, with its row and field, must be there.
    if (named.empty()) {
        EXPECT_THAT(traced(), testing::Not(testing::HasSubstr("NO PROCESADO"))) << reason;
    } else {
        const std::string line = fmt::format("NO PROCESADO - Empleado {}: {} no es un numero\n", source_row, named);
        EXPECT_THAT(traced(), testing::HasSubstr(line)) << reason;
    }
}

void SuiteTest::set(std::string_view key, std::string_view value) {
    const Vsv vsv{.idvariable = key, .dato = value};
    // Removing first makes this work as a replacement when the test sets the same key twice.
    db.remove(vsv);
    db.insert(vsv);
}

void SuiteTest::set_for(std::string_view concepto, std::string_view variable, std::string_view value) {
    const Cvr cvr{.concepto = concepto, .variable = variable, .valor = value};
    db.remove(cvr);
    db.insert(cvr);
}

void SuiteTest::load_demo() {
    Transaction transaction(db);
    load_script(db, demo_script());
    transaction.commit();
    RunKey{"QN", "01", "2026", "03", "2"}.put_into(glo);
    glo.periodo = "2";
    glo.ciausr = "01";
}

PayrollTest::PayrollTest() {
    add(Cnm{.clase_nom = "01"}, Env{.envio = "XX", .descripcion = "Prueba", .automatico = "S"},
        Esso{.ano = "2026", .tabla = "SALARIOS", .valor = vsy.sal_min_lega});
    // Must come before store_run_rows(), which puts it into the run's key.
    glo.envio = "XX";
    store_run_rows();
}

// Fills in only what the test left blank and returns the completed row. A salary of 0 stores no
// salary row and leaves `cnshsl` as it was given.
Emp PayrollTest::hire(Emp emp, double salary) {
    if (emp.tipo_nom.blank()) emp.tipo_nom = nom.tipo_nom;
    if (emp.clase_nom.blank()) emp.clase_nom = nom.clase_nom;
    if (!emp.f_ult_salar.is_set()) emp.f_ult_salar = Date(2020, 1, 1);
    if (salary != 0) {
        // One past the highest number in use, so 7 gives 8. It is set before the employee is
        // stored, so that both rows carry the same number.
        emp.cnshsl = truncated(db.number(Sql("SELECT MAX(CNSHSL) FROM HSL"))) + 1;
        add(Hsl{.cnshsl = emp.cnshsl,
                .empleado = emp.empleado,
                .f_aumento = emp.f_ult_salar,
                .salario = salary,
                .tpsalario = "N"});
    }
    add(emp);
    return emp;
}

void PayrollTest::add_concept(std::string_view concepto, double factor) {
    add(Cpt{.concepto = concepto, .tipo = "1", .factor = factor});
}

void PayrollTest::store_run_rows() {
    // Writes a row to its table and to the suite's buffer alike, since a run may read either.
    const auto store = [&]<class Row>(const Row& row) {
        db.remove(row);
        db.insert(row);
        suite.buffers.of<Row>() = row;
    };
    Transaction transaction(db);
    // Emptied whole, while the other tables lose only the row being replaced.
    empty<Vsy>();
    store(vsy);
    store(tnm);
    store(nom);
    store(cpr);
    transaction.commit();
    RunKey{cpr.tipo_nom, cpr.clase_nom, cpr.ano, cpr.mes, cpr.periodo, glo.envio}.put_into(glo);
}

std::vector<Nvn> PayrollTest::generate(const Generator& generator) {
    // Picks up what the test changed in these rows since the last run. The clearing that follows
    // keeps an earlier run's novelties, totals and messages out of this one's result.
    store_run_rows();
    empty<Nvn>();
    reset_totals(glo);
    trace.clear();
    prompts.messages.clear();
    prompts.stops.clear();
    outcome = launch_directly(suite, generator);
    return novelties();
}

std::vector<std::string> amounts(const std::vector<Nvn>& rows) {
    std::vector<std::string> lines;
    for (const Nvn& nvn : rows) {
        // Rounded to cents so that binary noise does not show: 0.1 + 0.2 hours appear as 0.3.
        lines.push_back(
            fmt::format("{} {} {}", nvn.concepto, rounded(nvn.horas, Unit::cents), rounded(nvn.valor, Unit::cents)));
    }
    return lines;
}

}  // namespace dezor

/*
 * Checks the sums and codes drawn from a person's stored history: pay, contribution bases,
 * absences and leave, each over a range of dates. Tests add their rows first and then ask through
 * a Tables object. The last test spoils one stored value at a time, asks through a new Tables, and
 * lets a transaction put the row back.
 */
#include "platform/dictionary/history.h"

#include "platform/dictionary/absences.h"
#include "platform/payroll/averages.h"
#include "platform/payroll/time_off.h"
#include "platform/values/failure.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

class History : public PayrollTest {
protected:
    // Every payment carries 8 hours, so the hours summed tell how many payments were counted.
    void pay(Date date, double value, const char* concepto = "1000", const char* clase_nom = "01") {
        add(Acu{0, "E1", "MS", clase_nom, concepto, date, 8, value});
    }

    const Emp emp = hire({.empleado = "E1"});
    Tables tables{db};
};

TEST_F(History, SumsWhatWasPaidInAnyRangeWhateverWasAskedBefore) {
    add(Cad{"G", "1000"}, Cad{"H", "1100"});
    pay({2025, 11, 30}, 1);
    pay({2026, 1, 1}, 10);
    pay({2026, 1, 31}, 100);
    pay({2026, 3, 1}, 1000);
    pay({2026, 1, 15}, 7, "1100");
    pay({2026, 1, 15}, 9, "1000", "02");
    // Both ends of a range count. January gives 10 + 100 = 110, without the 7 of the other group's
    // concept or the 9 paid under class 02, and 2 to 30 January gives 0. A reversed range is
    // empty.
    const struct {
        DateRange range;
        double value;
    } cases[] = {
        {{{2026, 1, 2}, {2026, 1, 30}}, 0},   {{{2026, 1, 1}, {2026, 1, 31}}, 110},
        {{{2026, 3, 1}, {2026, 3, 1}}, 1000}, {{{2025, 11, 30}, {2026, 1, 1}}, 11},
        {{{2026, 3, 1}, {2026, 1, 1}}, 0},    {{Date(), Date::last() + 9}, 1111},
    };
    // All ranges are asked of the same Tables, so an answer kept from a narrow range must not
    // stand in for a wider one.
    for (const auto& [range, value] : cases) EXPECT_EQ(o_salpro(tables, "G", emp, range).value, value);

    EXPECT_EQ(o_salpro(tables, "H", emp, cases[1].range).hours, 8);
    // Thirty days back from 1 March reach 31 January, so 100 + 1000 is divided by 30 days of 8
    // hours, 240. With 29 days the 100 drops out and the divisor is 232.
    EXPECT_DOUBLE_EQ(o_promsal(tables, {.agrup_cpt_ba = "G", .f_fin = {2026, 3, 1}, .diaslrprm = 30}, emp, tnm),
                     1100.0 / 240);
    EXPECT_DOUBLE_EQ(o_promsal(tables, {.agrup_cpt_ba = "G", .f_fin = {2026, 3, 1}, .diaslrprm = 29}, emp, tnm),
                     1000.0 / 232);
}

TEST_F(History, GivesTheContributionBaseOfAnHour) {
    // The bases are added before dividing: 5,400,000 / 360 hours = 15,000, where averaging the two
    // hourly rates would give 17,500. The PE row stays out.
    add(Ama{0, "43", "SA", {2026, 1, 30}, 2'400'000, 240}, Ama{0, "43", "SA", {2026, 2, 28}, 3'000'000, 120},
        Ama{0, "43", "PE", {2026, 2, 28}, 9, 1});
    EXPECT_EQ(o_ibcama(tables, "43", "SA", {{2026, 1, 1}, {2026, 2, 28}}), 15'000);
    // With no rows there are no hours to divide by, and the answer is 0.
    EXPECT_EQ(o_ibcama(tables, "44", "SA", {{2026, 1, 1}, {2026, 2, 28}}), 0);
}

TEST_F(History, KnowsWhoWasAway) {
    // Only the 20 hours count: LR is not marked in resta_basico, and the 40 hours of February lie
    // outside the period.
    add(Apt{.ausencia = "NR", .resta_basico = "S"}, Apt{.ausencia = "LR"},
        Ape{.empleado = "E1", .ausencia = "NR", .f_ini = {2026, 3, 30}, .horas = 20},
        Ape{.empleado = "E1", .ausencia = "NR", .f_ini = {2026, 2, 28}, .horas = 40},
        Ape{.empleado = "E1", .ausencia = "LR", .f_ini = {2026, 3, 2}, .horas = 8});
    EXPECT_EQ(o_rstaus(tables, "E1", {cpr.f_ini, cpr.f_fin}), 20);

    const auto leave = [&](const char* empleado, Date departure, Date back) {
        add(Vac{.empleado = empleado, .f_sal_r = departure, .f_reg_r = back});
    };
    // Code 1 is a leave begun earlier that ends in the period, 2 one that begins in it, and 9 more
    // than one leave. GOING leaves on the 30th and counts; LATER leaves on the 31st and gives 0.
    leave("GONE", {2026, 2, 10}, {2026, 3, 1});
    leave("GOING", {2026, 3, 30}, {2026, 4, 20});
    leave("TWICE", {2026, 3, 2}, {2026, 3, 4});
    leave("TWICE", {2026, 3, 9}, {2026, 3, 11});
    leave("LATER", {2026, 3, 31}, {2026, 4, 20});
    for (const auto& [empleado, code] : {std::pair{"GONE", 1}, {"GOING", 2}, {"TWICE", 9}, {"LATER", 0}}) {
        EXPECT_EQ(w_vac(o_vacaci(tables, empleado, cpr)), code) << empleado;
    }
}

/// A row of the person that is dated on no day, or holds bad data, could be of any day: each sum of that person is
/// refused, naming the column, whatever range it asks for, as a sum that left the row out would pay in silence.
TEST_F(History, RefuseThePersonOfARowDatedOnNoDayOrHoldingBadData) {
    add(Cad{"G", "1000"}, Apt{.ausencia = "NR", .resta_basico = "S"});
    // This row and the two below are dated 15 February, outside march but inside since_february.
    // That lets the test tell a fault refused for any range from one refused only when the range
    // reaches the row.
    pay({2026, 2, 15}, 10);
    add(Ama{0, "43", "SA", {2026, 2, 15}, 2'400'000, 240});
    add(Ape{.empleado = "E1", .ausencia = "NR", .f_ini = {2026, 2, 15}, .horas = 20});
    const DateRange march{{2026, 3, 1}, {2026, 3, 31}};
    const DateRange since_february{{2026, 2, 1}, {2026, 3, 31}};
    const struct {
        const Table& table;
        const char* date_column;
        std::function<double(Tables&, DateRange)> sum;
    } sums[] = {
        {Acu::table(), "FECHA", [&](Tables& fresh, DateRange range) { return o_salpro(fresh, "G", emp, range).value; }},
        {Ama::table(), "FECHA", [&](Tables& fresh, DateRange range) { return o_ibcama(fresh, "43", "SA", range); }},
        {Ape::table(), "F_INI", [&](Tables& fresh, DateRange range) { return o_rstaus(fresh, "E1", range); }},
    };
    // A bad date is refused whatever range is asked for, a bad number where the range reaches it.
    const auto expect_refused = [&](const auto& sum, const std::string& fault, const std::string& spoiled,
                                    DateRange range) {
        // A new object for each try, so that nothing read before the row was spoiled can answer.
        Tables fresh(db);
        try {
            sum.sum(fresh, range);
            ADD_FAILURE() << spoiled << " was summed";
        } catch (const BadData& bad) {
            EXPECT_EQ(bad.what(), fault) << spoiled;
        }
    };
    for (const auto& sum : sums) {
        for (const BadDate& bad : bad_dates()) {
            // Never committed, so the spoiled value is rolled back at the end of the pass and the
            // next one starts from good rows.
            Transaction undone(db);
            spoil(sum.table, sum.date_column, bad, Sql());
            expect_refused(sum, fmt::format("{}:{} {}", sum.table.name, sum.date_column, bad.reason),
                           sum.table.name + " " + bad.stored.value_or("NULL"), march);
        }
        // Another program may store a number column's NaN; SQLite keeps any text at all.
        std::vector<std::pair<const char*, std::string>> spoils{{"HORAS", "NaN"}, {"HORAS", "-Infinity"}};
        if (!on_postgresql()) spoils.insert(spoils.end(), {{"HORAS", "abc"}, {"HORAS", "1,5"}});
        for (const auto& [column, text] : spoils) {
            Transaction undone(db);
            db.execute(Sql("UPDATE ") + Sql(sum.table) + Sql(" SET ") + Sql(*sum.table.column(column)) +
                       Sql(" = ?", text));
            expect_refused(sum, fmt::format("{}:{} no es un numero", sum.table.name, column),
                           sum.table.name + " " + text, since_february);
        }
    }

    if (on_postgresql()) return;
    {
        Transaction undone(db);
        db.execute(Sql("UPDATE AMA SET IBC = 'x'"));
        // The index follows the order of sums above, where 1 is the AMA entry; reordering that
        // list breaks this check.
        expect_refused(sums[1], "AMA:IBC no es un numero", "AMA.IBC", since_february);
    }
    {
        Transaction undone(db);
        // The stored text is E1, a null byte and an x. Read only up to the null it would pass for
        // E1, so it has to be refused.
        db.execute(Sql("UPDATE ACU SET EMPLEADO = 'E1' || char(0) || 'x'"));
        expect_refused(sums[0], "ACU:EMPLEADO contiene bytes nulos", "ACU.EMPLEADO", since_february);
    }
    // A day with its time, or a blank number, is still what it says.
    Transaction undone(db);
    // The time of day is dropped, which puts the payment on 2 March, inside march, and the blank
    // hours count as 0.
    db.execute(Sql("UPDATE ACU SET FECHA = '2026-03-02 08:00:00', HORAS = ''"));
    Tables fresh(db);
    EXPECT_EQ(o_salpro(fresh, "G", emp, march).value, 10);
    EXPECT_EQ(o_salpro(fresh, "G", emp, march).hours, 0);
}

}  // namespace
}  // namespace dezor

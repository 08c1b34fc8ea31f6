#include "frame/run/totals.h"
#include "platform/dictionary/settings.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Runs = PayrollTest;

TEST_F(Runs, TotalALargePayrollToTheCent) {
    const Nvn nvn{.valor = 1'234'567.89};
    for (int row = 0; row < 200'000; ++row) add_to_totals(glo, nvn);
    EXPECT_EQ(grouped(glo.valores), "246,913,578,000.00");
}

/// A novelty's amounts stop short of 1e14: a row of exactly that, of either sign, is left out with a line.
TEST_F(Runs, LeaveOutARowOf1e14OrMore) {
    const Emp emp = hire({.empleado = "E1"});
    const std::vector<Nvn> rows = generate([&](dezor::Run& run) {
        for (const double valor : {99'999'999'999'999.0, 1e14, -1e14}) {
            Nvn nvn = run.novelty(emp, "PAY");
            nvn.valor = valor;
            run.write(nvn);
        }
    });
    EXPECT_THAT(each(rows, &Nvn::valor), ElementsAre(99'999'999'999'999.0));
    EXPECT_EQ(traced(),
              "NO PROCESADO - Empleado E1 registro  concepto PAY: VALOR fuera de rango\n"
              "NO PROCESADO - Empleado E1 registro  concepto PAY: VALOR fuera de rango\n");
}

TEST_F(Runs, CalledDirectlyTakeTheLegalMinimumOfTheirOwnYear) {
    store_run_rows();
    add(Esso{.ano = "2027", .tabla = "SALARIOS", .valor = 1'300'000});
    suite.buffers.of<Vsy>() = {};

    std::vector<double> minimums;
    for (const char* year : {"2026", "2027"}) {
        glo.ano = year;
        launch_directly(suite, [&](dezor::Run& run) { minimums.push_back(run.vsy.sal_min_lega); });
    }
    EXPECT_THAT(minimums, ElementsAre(1'200'000, 1'300'000));
}

/// A console run leaves its year's legal minimum in the parameters it loaded: a run of another year called directly
/// afterwards, at the turn of the year, took it for its own, and subsidies capped by legal minimums paid last year's.
TEST_F(Runs, CalledDirectlyAfterARunOfAnotherYearTakeTheLegalMinimumOfTheirOwnYear) {
    store_run_rows();
    add(Esso{.ano = "2027", .tabla = "SALARIOS", .valor = 1'300'000});
    ASSERT_EQ(suite.buffers.of<Vsy>().sal_min_lega, 1'200'000);

    glo.ano = "2027";
    double minimum = -1;
    launch_directly(suite, [&](dezor::Run& run) { minimum = run.vsy.sal_min_lega; });
    EXPECT_EQ(minimum, 1'300'000);
    EXPECT_EQ(suite.buffers.of<Vsy>().sal_min_lega, 1'200'000) << "the caller's own stays";
}

/// An options window opened alone loads its run's period itself, before the run begins: after a console run of the
/// year before, the legal minimum that run left loaded was taken for the new year's, as though of the period loaded.
TEST_F(Runs, OpenedAloneAfterARunOfAnotherYearTakeTheLegalMinimumOfTheirOwnYear) {
    vsy.envio_prest = glo.envio;
    store_run_rows();
    Cpr next_year = cpr;
    next_year.ano = "2027";
    add(next_year, Esso{.ano = "2027", .tabla = "SALARIOS", .valor = 1'300'000});
    ASSERT_EQ(suite.buffers.of<Vsy>().sal_min_lega, 1'200'000);

    glo.ano = "2027";
    double minimum = -1;
    const auto run = [&](dezor::Run& run) { minimum = run.vsy.sal_min_lega; };
    EXPECT_EQ(launch_unless_generated(suite, run, &Vsy::envio_prest), Outcome::done);
    EXPECT_EQ(minimum, 1'300'000);
}

/// The parameters row stores no legal minimum of any year (the demo's holds 0): read from it, as the extraction of a
/// shipment or the console's opening reads it, it gave a run called directly a minimum of 0, and subsidies capped by
/// legal minimums paid nothing, without a word.
TEST_F(Runs, CalledDirectlyAfterTheParametersWereReadTakeTheLegalMinimumOfTheirYear) {
    for (const bool was_loaded : {true, false}) {
        store_run_rows();
        db.execute(Sql("UPDATE VSY SET SAL_MIN_LEGA = 0"));
        if (!was_loaded) suite.buffers.of<Vsy>() = {};
        load_parameters(suite);

        double minimum = -1;
        launch_directly(suite, [&](dezor::Run& run) { minimum = run.vsy.sal_min_lega; });
        EXPECT_EQ(minimum, 1'200'000) << (was_loaded ? "read again" : "read first");
    }
}

TEST_F(Runs, PutTheirFilesInPlaceBeforeAnyMessageBox) {
    struct ReadsTheFile : RecordedPrompts {
        void message(const Message& /*message*/) override { messages.push_back(contents_of("out.txt")); }
    } reader;
    Suite watched(globals, db, trace, reader);
    Action::perform(watched, "", [](Action& action) {
        action.output_file("out.txt").write("whole");
        action.say({"Done"});
    });
    EXPECT_THAT(reader.messages, ElementsAre("whole"));
}

}  // namespace
}  // namespace dezor

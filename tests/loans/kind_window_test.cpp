/*
 * Drives the window that asks which kind of loan novelties to generate, and checks the rows,
 * messages and outcome that follow. A test sets the run key in the shared globals, queues a script
 * for the window, then opens it. It does so either through open(), which returns the outcome, or
 * through TNP_TP_NV, which returns nothing and leaves its result in suite.outcome.
 */
#include "loans/kind_window.h"

#include "platform/desktop/window_driver.h"
#include "platform/dictionary/security.h"
#include "support/payroll_test.h"

extern "C" void TNP_TP_NV();

namespace dezor {
namespace {

class LoanKindPrompt : public SuiteTest {
protected:
    LoanKindPrompt() {
        load_demo();
        glo.envio = "PR";
    }

    // Hands the window a launcher that runs the chosen generator directly within the same suite,
    // so its rows can be checked as soon as the call returns.
    Outcome open() {
        return tnp_tp_nv(suite, [&](const Generator& generator) { return launch_directly(suite, generator); });
    }

    WindowDriver user;
};

TEST_F(LoanKindPrompt, GeneratesTheChosenKindAndCloses) {
    glo.tp_nv = "S";
    user.expect([](Screen& window) {
        window.screenshot("loan-kind");
        EXPECT_EQ(window.text("?GLO:TP_NV"), "Completas");
        window.choose("?GLO:TP_NV", "Desembolsos");
        window.click("Continuar");
        // Checked inside the script, so the click itself must have closed the window.
        EXPECT_FALSE(window.is_open());
    });
    EXPECT_EQ(open(), Outcome::done);
    EXPECT_THAT(amounts(novelties()), ElementsAre("1900 0 700000"));
    EXPECT_EQ(glo.treg, 0);
}

TEST_F(LoanKindPrompt, GeneratesNothingWhenCancelledOrForbidden) {
    user.expect([](Screen& window) { window.click("Cancelar"); });
    EXPECT_EQ(open(), Outcome::refused);
    EXPECT_EQ(suite.global_response, Response::cancelled);

    // With this row in place the next open() is refused. No script is queued for it, as no window
    // is expected to appear.
    add(Qrtder{.procedimiento = "tnp:tp_nv", .usuario = "luis", .a_mod = 1});
    EXPECT_EQ(open(), Outcome::refused);
    EXPECT_THAT(novelties(), IsEmpty());
}

TEST_F(LoanKindPrompt, OpenedAloneRefusesAShipmentThatIsGeneratedAlready) {
    const auto disbursements = [](Screen& window) {
        window.choose("?GLO:TP_NV", "Desembolsos");
        window.click("Continuar");
    };
    user.expect(disbursements);
    TNP_TP_NV();
    EXPECT_EQ(suite.outcome, Outcome::done);
    EXPECT_THAT(amounts(novelties()), ElementsAre("1900 0 700000"));

    // The second run needs its own script; the row count of one at the end shows that it added
    // nothing to the first.
    user.expect(disbursements);
    TNP_TP_NV();
    EXPECT_EQ(suite.outcome, Outcome::refused);
    EXPECT_THAT(prompts.messages, Contains("Envio PR ya generado - Revise|ATENCION"));
    EXPECT_EQ(db.count<Nvn>(), 1);
}

TEST_F(LoanKindPrompt, OpenedAloneBooksTheShipmentsTotalsAsTheConsoleDoes) {
    // Without its totals row the console offers neither to look at the shipment nor to export or undo it.
    glo.numero = 7;
    // Leftover figures: the totals row must hold number 1 and 700000, the amount just generated,
    // and not the 7 and 123 set here.
    glo.valores = 123;
    user.expect([](Screen& window) {
        window.choose("?GLO:TP_NV", "Desembolsos");
        window.click("Continuar");
    });
    TNP_TP_NV();
    EXPECT_EQ(suite.outcome, Outcome::done);
    const std::optional<Tev> totals = db.first<Tev>();
    // An assertion that stops the test, since the lines below dereference the optional.
    ASSERT_TRUE(totals.has_value());
    EXPECT_EQ(totals->envio, "PR");
    EXPECT_EQ(totals->periodo, "2");
    EXPECT_EQ(totals->numero, 1);
    EXPECT_EQ(totals->t_valores, 700000);
    EXPECT_EQ(totals->estado, "1");
}

TEST_F(LoanKindPrompt, OpenedAloneRefusesAnyRunKeyButOneOfItsOwnShipmentAndDefinedAsTheConsoleDoes) {
    // Rows under another shipment would be charged again when the loans' own is generated; rows of a period not
    // defined yet would keep its loans from being generated once it is.
    const struct {
        const char* shipment;
        const char* month;
        const char* refusal;
    } cases[] = {
        {"CE", "03", "Envio no corresponde al Modulo PR CE|Revise "},
        {"pr", "03", "Envio no definido|Atencion"},
        {"PR", "05", "Periodo no definido|Atencion"},
    };
    for (const auto& [shipment, month, refusal] : cases) {
        glo.envio = shipment;
        glo.mes = month;
        // Without this, a message left by an earlier case could satisfy the check for this one.
        prompts.messages.clear();
        user.expect([](Screen& window) { window.click("Continuar"); });
        TNP_TP_NV();
        EXPECT_EQ(suite.outcome, Outcome::refused) << shipment << month;
        EXPECT_THAT(prompts.messages, Contains(refusal)) << shipment << month;
        EXPECT_EQ(db.count<Nvn>(), 0) << shipment << month;
    }
}

}  // namespace
}  // namespace dezor

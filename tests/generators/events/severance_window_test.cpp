/*
 * Drives the severance window as a user would and checks what it leaves behind. A test first hands
 * its clicks and choices to the window driver, then opens the window, because the script is played
 * while the window is open; afterwards it reads the outcome, the stored novelties, the log and the
 * prompts. The window is opened either with a launcher passed in or alone through its C entry
 * point, which leaves its result in the suite.
 */
#include "generators/events/severance_window.h"

#include "platform/desktop/window_driver.h"
#include "support/payroll_test.h"

extern "C" void DEZOR_WINGENCES();

namespace dezor {
namespace {

class SeverancePrompt : public SuiteTest {
protected:
    SeverancePrompt() {
        load_demo();
        glo.envio = "CE";
    }

    // The launcher runs the generator that the window hands it directly on this suite, and the
    // outcome is returned rather than read from suite.outcome.
    Outcome open() {
        return dezor_wingences(suite, [&](const Generator& generator) { return launch_directly(suite, generator); });
    }

    WindowDriver user;
};

TEST_F(SeverancePrompt, StartsWithEverythingPaidThroughTheFund) {
    glo.tipopagoces = "P";
    glo.pagarces = "I";
    user.expect([](Screen& window) {
        window.screenshot("severance");
        EXPECT_EQ(window.text("?GLO:PAGARCES"), "Ambos");
        EXPECT_FALSE(window.enabled("?GLO:PAGARCES"));
        window.click("Continuar");
        EXPECT_FALSE(window.is_open());
    });
    EXPECT_EQ(open(), Outcome::done);
    // A payment through the fund is only listed in the log, so no novelty may be stored.
    EXPECT_THAT(novelties(), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("1004,1806,223200,2026,03,2\n1007,1807,900000,2026,03,2\n"));
}

TEST_F(SeverancePrompt, LetsPartialPaymentsBeOfInterestAlone) {
    user.expect([](Screen& window) {
        // The kind is chosen first because what to pay starts out disabled.
        window.choose("?GLO:TIPOPAGOCES", "P-Parciales");
        window.choose("?GLO:PAGARCES", "Intereses");
        window.choose("?LOC:FPAGO", "Empresa");
        window.click("Continuar");
    });
    EXPECT_EQ(open(), Outcome::done);
    EXPECT_THAT(amounts(novelties()), ElementsAre("1808 0 24000", "1804 0 130000"));
}

TEST_F(SeverancePrompt, OpenedAloneRefusesAShipmentThatIsGeneratedAlready) {
    const auto paid_by_the_company = [](Screen& window) {
        window.choose("?LOC:FPAGO", "Empresa");
        window.click("Continuar");
    };
    user.expect(paid_by_the_company);
    DEZOR_WINGENCES();
    EXPECT_EQ(suite.outcome, Outcome::done);
    const std::vector<Nvn> first = novelties();
    EXPECT_THAT(first, Not(IsEmpty()));

    // The first run's novelties are still stored under CE, so the same choices must now be
    // refused, and the unchanged count shows that the refusal added no rows.
    user.expect(paid_by_the_company);
    DEZOR_WINGENCES();
    EXPECT_EQ(suite.outcome, Outcome::refused);
    EXPECT_THAT(prompts.messages, Contains("Envio CE ya generado - Revise|ATENCION"));
    EXPECT_EQ(novelties().size(), first.size());
}

TEST_F(SeverancePrompt, OpenedAloneShowsWhatTheRunLeftInTheLogAsTheConsoleDoes) {
    // Paid through the fund, the lines are all that the run gives; paid by the company, the log names an advance that
    // treasury pays already. Neither may wait unseen in the log of a window that only closes.
    suite.trace.write("linea de una corrida anterior");
    // The final StartsWith fails if the line written above is still at the head of the log after a
    // run.
    suite.trace.release();
    db.execute(Sql("UPDATE CES SET CNSFCT = 'TNPS-77' WHERE EMPLEADO = '1009'"));
    const struct {
        const char* form;
        const char* shown;
    } cases[] = {
        {"Fondo", "1004,1806,223200,2026,03,2\n"},
        {"Empresa", "ConceCUTIVO DE Cuentas por Pagar - Ya generado CES:CNSFCT TNPS-77\n"},
    };
    for (const auto& [form, shown] : cases) {
        SCOPED_TRACE(form);
        // Novelties left under CE could have the next run refused as generated already, and a
        // document left in the list would break the exact match below.
        empty<Nvn, Tev>();
        prompts.documents.clear();
        user.expect([form](Screen& window) {
            window.choose("?LOC:FPAGO", form);
            window.click("Continuar");
        });
        DEZOR_WINGENCES();
        EXPECT_EQ(suite.outcome, Outcome::done);
        EXPECT_THAT(prompts.documents, ElementsAre(suite.trace.path()));
        EXPECT_THAT(traced(), testing::StartsWith(shown));
    }
}

TEST_F(SeverancePrompt, OpenedAloneRefusesARunKeyWithoutItsOwnShipment) {
    struct Case {
        const char* envio;
        const char* message;
    };
    // Each case replaces the fixture's CE: a blank shipment asks for the screen's fields, while PR
    // is quoted back as not belonging to the module.
    const Case cases[] = {
        {"", "Diligencie Campos de la Pantalla|Revise "},
        {"PR", "Envio no corresponde al Modulo CE PR|Revise "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.envio);
        glo.envio = c.envio;
        prompts.messages.clear();
        user.expect([](Screen& window) {
            window.choose("?LOC:FPAGO", "Empresa");
            window.click("Continuar");
        });
        DEZOR_WINGENCES();
        EXPECT_EQ(suite.outcome, Outcome::refused);
        EXPECT_THAT(prompts.messages, Contains(c.message));
        EXPECT_EQ(db.count<Nvn>(), 0);
    }
}

}  // namespace
}  // namespace dezor

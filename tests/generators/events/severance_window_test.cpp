#include "generators/events/severance_window.h"

#include "platform/desktop/window_driver.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

class SeverancePrompt : public SuiteTest {
protected:
    SeverancePrompt() {
        load_demo();
        glo.envio = "CE";
    }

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
    EXPECT_THAT(novelties(), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("1004,1806,223200,2026,03,2\n1007,1807,900000,2026,03,2\n"));
}

TEST_F(SeverancePrompt, LetsPartialPaymentsBeOfInterestAlone) {
    user.expect([](Screen& window) {
        window.choose("?GLO:TIPOPAGOCES", "P-Parciales");
        window.choose("?GLO:PAGARCES", "Intereses");
        window.choose("?LOC:FPAGO", "Empresa");
        window.click("Continuar");
    });
    EXPECT_EQ(open(), Outcome::done);
    EXPECT_THAT(amounts(novelties()), ElementsAre("1808 0 24000", "1804 0 130000"));
}

}  // namespace
}  // namespace dezor

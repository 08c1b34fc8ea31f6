#include "generators/events/settlements/distribution.h"

#include "support/payroll_test.h"

namespace dezor::settlements {
namespace {

Nvn worked(double hours, double value = 0, std::string_view concepto = "A", std::string_view agreement = "") {
    return {.concepto = concepto, .horas = hours, .valor = value, .agreement = {agreement}};
}

std::vector<double> shares(const std::vector<Nvn>& rows, const Lqd& detail, const Text<1>& rounding = "",
                           bool by_agreement = false) {
    Basis basis{.by_agreement = by_agreement};
    for (const Nvn& row : rows) basis.rows.push_back(&row);
    return each(distribute(basis, detail, detail.valor, Rounding::named(rounding)).shares, &Share::value);
}

TEST(SettlementDistribution, RoundsEveryShareButTheLast) {
    const struct {
        const char* rounding;
        double value;
        std::vector<double> shares;
    } cases[] = {
        {"", 1010, {253, 505, 252}},         {"d", 1010, {250, 510, 250}},
        {"C", 1010, {300, 500, 210}},        {"C", 1000, {300, 500, 200}},
        {"A", 1000, {200, 500, 300}},        {"M", 2100, {1000, 1000, 100}},
        {"T", 100.1, {25.03, 50.05, 25.02}}, {"X", 1010.5, {252.625, 505.25, 252.625}},
    };
    for (const auto& [rounding, value, expected] : cases) {
        EXPECT_EQ(shares({worked(10), worked(20), worked(10)}, {.concepto = "A", .valor = value}, rounding), expected)
            << rounding;
    }
}

TEST(SettlementDistribution, AlwaysAddsUpToTheDetail) {
    const struct {
        const char* reason;
        std::vector<Nvn> basis;
        double detail_hours;
        bool by_agreement;
        std::vector<double> shares;
    } cases[] = {
        {"the basis ends in another concept", {worked(10), worked(10), worked(20, 0, "B")}, 0, false, {250, 750}},
        {"the detail's own hours are the base", {worked(10), worked(10, 0, "a")}, 100, false, {100, 900}},
        {"rows keep their own values", {worked(1, 700), worked(1, 600), worked(1, 5)}, 0, false, {700, 600, -300}},
        {"a row without hours to go by is left out", {worked(0, 300), worked(0)}, 0, false, {1000}},
        {"no hours and no values give no share", {worked(0), worked(0)}, 0, false, {}},
        {"each agreement is weighed against its own hours, in the order of their codes",
         {worked(10, 5, "A", "Y"), worked(10, 5, "A", "x"), worked(30, 5, "B", "X"), worked(10, 5, "A", "Y")},
         100,
         true,
         {250, 500, 250}},
    };
    for (const auto& [reason, basis, hours, by_agreement, expected] : cases) {
        EXPECT_EQ(shares(basis, {.concepto = "A", .valor = 1000, .horas = hours}, "", by_agreement), expected)
            << reason;
    }
}

}  // namespace
}  // namespace dezor::settlements

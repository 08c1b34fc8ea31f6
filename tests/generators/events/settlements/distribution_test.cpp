/*
 * Checks how a settlement detail's value is split among the payroll rows it is based on. The
 * helpers build rows, pass them to distribute through a Basis of pointers, and keep only the share
 * values, so each case reads as rows in and amounts out. In the plain case a row gets value x
 * hours / base hours, rounded, and the last row of the detail's concept takes what is left.
 * Results are compared as exact doubles, so even a tiny binary remainder in a share fails.
 */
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
    // The basis points into the caller's vector and owns nothing, so the rows must outlive the
    // call to distribute. Only plain numbers are returned, so no pointer escapes.
    for (const Nvn& row : rows) basis.rows.push_back(&row);
    return each(distribute(basis, detail, detail.valor, Rounding::named(rounding)).shares, &Share::value);
}

// The rows weigh 1:2:1, so 1,010 splits into 252.5, 505 and 252.5 before rounding. Under C the
// first two become 300 and 500, and the last takes 1,010 - 800 = 210 unrounded. C and A differ on
// 250: one gives 300, the other 200. X leaves the shares as they are.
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

// Shorthand for a detail of 1,000 on the concept A, for cases where only the rows, the hours and
// the grouping vary.
std::vector<double> shares(const std::vector<Nvn>& rows, double hours, bool by_agreement,
                           const Text<1>& rounding = "") {
    return shares(rows, {.concepto = "A", .valor = 1000, .horas = hours}, rounding, by_agreement);
}

// In the first case 1,000 x 10 / 100 gives 100 and the last row takes 900; its concept "a" matches
// A whatever the case. With neither hours nor values the result is empty, the one case without a
// sum. By agreement, the detail's 100 hours are not the base, x and X count as one code, and the B
// row adds weight but gets no share.
TEST(SettlementDistribution, AlwaysAddsUpToTheDetail) {
    const struct {
        const char* reason;
        std::vector<Nvn> basis;
        double detail_hours;
        bool by_agreement;
        std::vector<double> shares;
    } cases[] = {
        {"the detail's own hours are the base", {worked(10), worked(10, 0, "a")}, 100, false, {100, 900}},
        {"a row without hours to go by is left out", {worked(0, 300), worked(0)}, 0, false, {1000}},
        {"no hours and no values give no share", {worked(0), worked(0)}, 0, false, {}},
        // 60 hours in all: 1,000 x 10 / 60 is 166.67 for the row under X, then 167 for the first under Y.
        {"every agreement is weighed against the whole basis, in the order of their codes",
         {worked(10, 5, "A", "Y"), worked(10, 5, "A", "x"), worked(30, 5, "B", "X"), worked(10, 5, "A", "Y")},
         100,
         true,
         {167, 167, 666}},
    };
    for (const auto& [reason, basis, hours, by_agreement, expected] : cases) {
        EXPECT_EQ(shares(basis, hours, by_agreement), expected) << reason;
    }
}

TEST(SettlementDistribution, LastShareOfTheDetailsConceptTakesTheRemainder) {
    // The basis ends in a row of another concept, yet the detail's last row still evens out its rounding.
    EXPECT_EQ(shares({worked(10), worked(10), worked(20, 0, "B")}, 0, false), (std::vector<double>{250, 750}));
    // The six hours give each A row 1,000 x 1 / 6 = 166.67, rounded to 167. The last A row takes
    // 1,000 - 334 = 666, which includes the half that B's three hours stand for.
    EXPECT_EQ(shares({worked(1), worked(1), worked(1), worked(3, 0, "B")}, 0, false),
              (std::vector<double>{167, 167, 666}));
}

// Each share is held between zero and what is still left, so once the value is used up the later
// rows get 0. Own values of 700 and 600 against 1,000 give 700 and then 300. With 20 base hours,
// the row of 20 would earn 1,000 but only 500 remains. The row of -10 hours would come to -500 and
// gets 0.
TEST(SettlementDistribution, NoShareIsNegative) {
    const struct {
        const char* reason;
        std::vector<Nvn> basis;
        double detail_hours;
        bool by_agreement;
        const char* rounding;
        double value;
        std::vector<double> shares;
    } cases[] = {
        // Each agreement weighed against its own hours would give 1,000, then 667 and -667.
        {"two agreements",
         {worked(10, 0, "A", "X"), worked(20, 0, "A", "Y"), worked(10, 0, "A", "Y")},
         0,
         true,
         "",
         1000,
         {250, 500, 250}},
        {"rows whose own values exceed the detail",
         {worked(1, 700), worked(1, 600), worked(1, 5)},
         0,
         false,
         "",
         1000,
         {700, 300, 0}},
        {"a detail of fewer hours than its rows",
         {worked(10), worked(20), worked(10)},
         20,
         false,
         "",
         1000,
         {500, 500, 0}},
        // 1,600 x 10 / 30 is 533.33, rounded up to a thousand twice.
        {"shares rounded up", {worked(10), worked(10), worked(10)}, 0, false, "M", 1600, {1000, 600, 0}},
        {"a row of negative hours", {worked(20), worked(-10), worked(10)}, 0, false, "", 1000, {1000, 0, 0}},
    };
    for (const auto& [reason, basis, hours, by_agreement, rounding, value, expected] : cases) {
        EXPECT_EQ(shares(basis, {.concepto = "A", .valor = value, .horas = hours}, rounding, by_agreement), expected)
            << reason;
    }
}

}  // namespace
}  // namespace dezor::settlements

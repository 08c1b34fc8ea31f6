/*
 * Checks date arithmetic on months of thirty days: counting spans, adding days, and finding a
 * payroll's last closing and the periods a conditioner covers. The calendar tests need no data,
 * while the period test reads the demo rows.
 */
#include "platform/payroll/calendar.h"

#include "support/payroll_test.h"

namespace dezor {
namespace {

TEST(Calendar, CountsSpansOnThirtyDayMonths) {
    // Both ends count: all of January gives 31 days with one 31st to take off, and all of February
    // 2026 gives 28 with a credit of 2, so either comes to 30. In 2024 a span ending on 28
    // February earns no credit, as the month goes on.
    const struct {
        DateRange span;
        int days;
        int thirty_firsts;
        int credit;
    } cases[] = {
        {{{2026, 1, 15}, {2026, 2, 14}}, 30, 1, 0}, {{{2026, 1, 1}, {2026, 1, 31}}, 31, 1, 0},
        {{{2026, 2, 1}, {2026, 2, 28}}, 28, 0, 2},  {{{2024, 2, 1}, {2024, 2, 28}}, 28, 0, 0},
        {{{2024, 2, 1}, {2024, 2, 29}}, 29, 0, 1},  {{{2025, 7, 31}, {2026, 8, 30}}, 390, 8, 0},
        {{{2026, 4, 2}, {2026, 3, 30}}, -1, 0, 0},
    };
    for (const auto& [span, days, thirty_firsts, credit] : cases) {
        SCOPED_TRACE(iso(span.first) + " " + iso(span.last));
        EXPECT_EQ(dias360(span.first, span.last), days);
        EXPECT_EQ(count_31sts(span), thirty_firsts);
        EXPECT_EQ(february_credit(span.last, span), credit);
    }
    EXPECT_EQ(february_excess({2024, 2, 28}), 2);
    EXPECT_EQ(february_excess({2026, 2, 27}), 0);
    EXPECT_EQ(previous_commercial_month({2026, 1, 5}), (DateRange{{2025, 12, 1}, {2025, 12, 30}}));
}

TEST(Calendar, AddsDaysOnThirtyDayMonths) {
    // A 31st counts as a 30th, so 15 days after 31 March is 15 April. A day that February lacks
    // falls back to its last: 30 January plus 30 gives the 28th.
    const struct {
        Date date;
        Whole days;
        Date later;
    } cases[] = {
        {{2026, 3, 15}, 15, {2026, 3, 30}}, {{2026, 3, 31}, 15, {2026, 4, 15}}, {{2026, 1, 30}, 30, {2026, 2, 28}},
        {{2024, 2, 15}, 15, {2024, 2, 29}}, {{2026, 2, 28}, 15, {2026, 3, 13}}, {{2025, 12, 30}, 1, {2026, 1, 1}},
        {{2026, 1, 1}, -1, {2025, 12, 30}},
    };
    for (const auto& [date, days, later] : cases) EXPECT_EQ(o_fchcomercial(date, days), later) << iso(date);
}

using Periods = SuiteTest;

TEST_F(Periods, KnowTheirLastClosingAndConditioners) {
    load_demo();
    Tables tables(db);
    const Nom nom{.tipo_nom = "QN", .clase_nom = "01"};
    EXPECT_EQ(o_prdult(tables, nom, {2026, 4, 30}), Date(2026, 3, 15));
    EXPECT_EQ(o_prdult(tables, nom, {2026, 2, 28}), Date(2026, 2, 28));
    EXPECT_EQ(o_prdult(tables, {.tipo_nom = "MS", .clase_nom = "02"}, {2026, 4, 30}), Date());

    // Goes one past each end: conditioner 0 holds without any flag, and -1 and 11 never do.
    for (Whole conditioner = -1; conditioner <= 11; ++conditioner) {
        EXPECT_EQ(o_conper({.con_per_10 = "S"}, conditioner), conditioner == 0 || conditioner == 10) << conditioner;
    }
}

}  // namespace
}  // namespace dezor

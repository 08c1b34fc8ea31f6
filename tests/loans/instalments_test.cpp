/*
 * Checks how many instalments a loan has left, and how many have elapsed, under three counting
 * rules. One table pairs a loan record, a rule and an optional date with the expected figures, and
 * a single loop runs every row. Two further loops cover records that must throw BadData instead of
 * giving a count.
 */
#include "loans/computations/instalments.h"

#include <gmock/gmock.h>

namespace dezor::loans {
namespace {

TEST(InstalmentsLeft, AreCountedByEachPolicysRule) {
    const Date start(2026, 1, 1);
    const struct {
        const char* reason;
        Left rule;
        Msp msp;
        std::optional<Date> as_of;
        // A double, because a term need not divide evenly: 100 days at 30 a piece leaves 10/3
        // instalments.
        double count;
        Whole elapsed;
    } cases[] = {
        {"twelve, four paid", Left::unpaid, {.cuotas_pag = "4", .plazo = 360, .amortizacion = 30}, {}, 8, 0},
        {"the grace is not repaid in instalments",
         Left::unpaid,
         {.cuotas_pag = "2", .plazo = 360, .per_gr_k = 60, .amortizacion = 30},
         {},
         8,
         0},
        {"a part of an instalment counts", Left::unpaid, {.plazo = 100, .amortizacion = 30}, {}, 10.0 / 3, 0},
        {"all paid: none left", Left::unpaid, {.cuotas_pag = "12", .plazo = 360, .amortizacion = 30}, {}, 0, 0},
        {"a grace longer than the term: a term of one",
         Left::unpaid,
         {.plazo = 30, .per_gr_k = 60, .amortizacion = 30},
         {},
         1,
         0},

        {"the stated term, four paid",
         Left::unpaid_of_stated_term,
         {.cuotas_pag = "4", .plazo = 360, .amortizacion = 30},
         {},
         8,
         0},
        {"a stated term of none counts one", Left::unpaid_of_stated_term, {.amortizacion = 30}, {}, 1, 0},
        {"a grace longer than the term is left as it is",
         Left::unpaid_of_stated_term,
         {.plazo = 30, .per_gr_k = 60, .amortizacion = 30},
         {},
         -1,
         0},

        {"without a date, the whole term, whatever was paid",
         Left::not_yet_due,
         {.cuotas_pag = "cuatro", .plazo = 360, .amortizacion = 30},
         {},
         12,
         0},
        {"95 days after the start, three fell due",
         Left::not_yet_due,
         {.f_inicio = start, .plazo = 360, .amortizacion = 30},
         Date(2026, 4, 6),
         9,
         3},
        {"past the term, one is left",
         Left::not_yet_due,
         {.f_inicio = start, .plazo = 360, .amortizacion = 30},
         start + 400,
         1,
         13},
    };
    // The bindings follow the order of the struct's fields, so a field added or moved there must
    // be changed here too. For the row dated 95 days on, 95 / 30 gives 3 whole instalments elapsed
    // and 12 - 3 = 9 left; at 400 days 13 have elapsed, and the count stops at 1.
    for (const auto& [reason, rule, msp, as_of, count, elapsed] : cases) {
        const InstalmentsLeft left = instalments_left(msp, rule, as_of);
        EXPECT_DOUBLE_EQ(left.count, count) << reason;
        EXPECT_EQ(left.elapsed, elapsed) << reason;
    }
    // No days between instalments would make the whole balance one instalment, and a count paid that is no number
    // could be any count: neither loan can be valued.
    for (const Left rule : {Left::unpaid, Left::unpaid_of_stated_term, Left::not_yet_due}) {
        EXPECT_THROW(instalments_left({.f_inicio = start, .plazo = 360}, rule, Date(2026, 4, 6)), BadData);
    }
    for (const Left rule : {Left::unpaid, Left::unpaid_of_stated_term}) {
        // not_yet_due stays out of this loop: the table expects it to accept "cuatro" and still
        // count 12.
        EXPECT_THROW(instalments_left({.cuotas_pag = "cinco", .plazo = 360, .amortizacion = 30}, rule), BadData);
    }
}

}  // namespace
}  // namespace dezor::loans

/*
 * Checks which commitments of a batch a listing shows, in which order, and which of their
 * instalment lines. Rows are stored as open commitments of company 01, class P and batch LOTE, and
 * single columns are then changed by SQL to put one outside a rule. Each listing is built from the
 * suite, a class, a batch and a mode, and is then asked for commitments or lines; the tests
 * compare the invoice or line numbers it returns. The working date set by the fixture decides what
 * is due.
 */
#include "windows/treasury/commitment_listing.h"

#include "treasury_test.h"

namespace dezor::treasury {
namespace {

class ListedCommitments : public TreasuryTest {
protected:
    // The day against which the mode "programadas" measures due dates; the days 14, 15, 16 and 1
    // used below lie around it.
    ListedCommitments() { glo.f_id = Date(2026, 3, 15); }

    // One number serves as key and invoice, so an expected invoice names its row. The total is
    // added from 100.1 and 200.2 because such a sum need not equal 300.3 to the last bit: a
    // commitment paid 300.3 must still count as paid in full, not overpaid.
    static Fct commitment(std::string_view number, std::string_view third_party, int due_day, double paid = 0) {
        return {.cnsfct = number,
                .compania = "01",
                .clase = "P",
                .idtercero = third_party,
                .n_factura = number,
                .f_vence = Date(2026, 3, due_day),
                .vr_total = 100.1 + 200.2,
                .acum_pag = paid,
                .idafiliado = "LOTE"};
    }
};

TEST_F(ListedCommitments, AreThoseOfTheBatchThatTheModeAndTheSearchLeave) {
    add(commitment("F1", "B", 15), commitment("F2", "A", 16), commitment("F3", "A", 1, 300.3),
        commitment("F4", "A", 1, 301), commitment("X1", "A", 1), commitment("Y1", "A", 1), commitment("Z1", "A", 1),
        commitment("W1", "A", 1));
    // Each of these four rows breaks a single condition: company, state, batch or class. Otherwise
    // they equal the rows that are listed, so one that shows up points to the condition that was
    // lost.
    db.execute(Sql("UPDATE FCT SET COMPANIA = '02' WHERE CNSFCT = 'X1'"));
    db.execute(Sql("UPDATE FCT SET ESTADO = 'A' WHERE CNSFCT = 'Y1'"));
    db.execute(Sql("UPDATE FCT SET IDAFILIADO = 'OTRO' WHERE CNSFCT = 'Z1'"));
    db.execute(Sql("UPDATE FCT SET CLASE = 'C' WHERE CNSFCT = 'W1'"));

    // By third party, A comes before B, and within A the invoice decides: F2, due on the 16th,
    // precedes F3, due on the 1st. In "programadas" F2 is not due yet, F3 is paid in full and F4
    // is overpaid, which leaves F1. The search "1" also fits X1, Y1, Z1 and W1, which must stay
    // out.
    const struct {
        const char* reason;
        const char* mode;
        Order order;
        const char* invoice;
        std::vector<Text<16>> listed;
    } cases[] = {
        {"the fully paid shows, the overpaid does not", "", Order::by_third_party, "", {"F2", "F3", "F1"}},
        {"by invoice", "", Order::by_invoice, "", {"F1", "F2", "F3"}},
        {"due today and unpaid", "programadas", Order::by_invoice, "", {"F1"}},
        {"the search stays within the batch", "", Order::by_invoice, "1", {"F1"}},
    };
    for (const auto& c : cases) {
        const CommitmentListing listing(suite, "P", "LOTE", c.mode);
        EXPECT_EQ(each(listing.commitments(c.order, c.invoice), &Fct::n_factura), c.listed) << c.reason;
    }
}

/// Treasury may leave a commitment's state NULL: it is as open as a blank one, and shows.
TEST_F(ListedCommitments, IncludeThoseOfNoState) {
    add(commitment("F1", "A", 1), commitment("F2", "A", 1));
    db.execute(Sql("UPDATE FCT SET ESTADO = NULL WHERE CNSFCT = 'F2'"));

    const CommitmentListing listing(suite, "P", "LOTE", "");
    EXPECT_EQ(each(listing.commitments(Order::by_invoice, ""), &Fct::n_factura), (std::vector<Text<16>>{"F1", "F2"}));
}

TEST_F(ListedCommitments, AreOfTheClassExactlyAsGivenWhateverTheTitleSays) {
    add(commitment("F1", "A", 1), commitment("F2", "A", 1));
    db.execute(Sql("UPDATE FCT SET CLASE = 'p' WHERE CNSFCT = 'F2'"));

    // The title ignores the case of the class, the rows do not: "p" has the title of "P" but lists
    // F2 alone. A trailing blank makes no difference, so "P " lists F1. "PX" is not cut down to
    // "P", and gets the general title and no rows.
    const struct {
        const char* clase;
        const char* title;
        std::vector<Text<16>> listed;
    } cases[] = {
        {"P", "Cuentas Por Pagar", {"F1"}},    {"p", "Cuentas Por Pagar", {"F2"}}, {"P ", "Cuentas Por Pagar", {"F1"}},
        {"PX", "Compromisos Financieros", {}}, {"c", "Cuentas Por Cobrar", {}},
    };
    for (const auto& c : cases) {
        const CommitmentListing listing(suite, c.clase, "LOTE", "");
        EXPECT_EQ(listing.title(), c.title) << c.clase;
        EXPECT_EQ(each(listing.commitments(Order::by_invoice, ""), &Fct::n_factura), c.listed) << c.clase;
    }
}

// The shared commitment record holds whatever its last reader left, or nothing; limited to its class as well, the
// browse would list nothing for a class other than that one.
TEST_F(ListedCommitments, IgnoreTheClassLeftInTheCommitmentRecord) {
    add(commitment("F1", "A", 1), commitment("F2", "A", 1));
    db.execute(Sql("UPDATE FCT SET CLASE = 'C' WHERE CNSFCT = 'F2'"));
    for (const char* left : {"", "C", "P", "X"}) {
        // Puts in the shared record each kind of leftover: none, the class of either listing, and
        // one that no row has. Both orders are tried, as each could be limited by the record on
        // its own.
        suite.buffers.of<Fct>() = {.compania = "01", .clase = left};
        for (const Order order : {Order::by_third_party, Order::by_invoice}) {
            EXPECT_THAT(each(CommitmentListing(suite, "P", "LOTE", "").commitments(order, ""), &Fct::n_factura),
                        ElementsAre("F1"))
                << left;
            EXPECT_THAT(each(CommitmentListing(suite, "C", "LOTE", "").commitments(order, ""), &Fct::n_factura),
                        ElementsAre("F2"))
                << left;
        }
    }
}

TEST_F(ListedCommitments, HaveLinesInNumberOrderThatFollowTheSameRule) {
    const auto line = [](Whole number, int due_day, double paid) {
        return Fcti{"F1", number, "1365", Date(2026, 3, due_day), 0, 100, paid};
    };
    // Stored out of their order, as a server that keeps its rows where they fit would hand them back.
    add(line(3, 14, 100), line(1, 14, 40), line(4, 14, 101), line(2, 16, 0));
    const auto listed = [&](const char* mode) {
        // The commitment handed over has its key alone, so the lines are found by that key and
        // need no other column of it.
        return each(CommitmentListing(suite, "P", "LOTE", mode).lines_of({.cnsfct = "F1"}), &Fcti::n_cuota);
    };
    EXPECT_THAT(listed(""), ElementsAre(1, 2, 3));
    EXPECT_THAT(listed("Programadas"), ElementsAre(1));
}

}  // namespace
}  // namespace dezor::treasury

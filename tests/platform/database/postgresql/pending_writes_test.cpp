#include "platform/dictionary/loans.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using PendingWrites = DatabaseTest;

/// A run sends its changes to a table in batches; reading the whole table for each batch would make a run on four
/// times the loans take many more times as long, whether it changes a few of them or nearly all.
TEST_F(PendingWrites, FindTheRowsTheyChangeThroughTheKeyIndex) {
    if (!on_postgresql()) GTEST_SKIP() << "a file is changed a row at a time";
    Transaction loading(db);
    for (int number = 0; number < 30'000; ++number) add(Msp{.n_prestamo = fmt::format("L{:06}", number), .cuota = 1});
    loading.commit();
    db.execute(Sql("ANALYZE MSP"));

    // Counted from the start of each transaction, since the server may still show the last one's reads.
    const auto whole_reads = [&] {
        return db.number(Sql("SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relname = 'msp'"));
    };
    for (const int apart : {60, 2}) {
        SCOPED_TRACE(apart);
        Transaction transaction(db);
        const double before = whole_reads();
        int changed = 0;
        for (int number = 0; number < 30'000; number += apart, ++changed) {
            Msp msp{.n_prestamo = fmt::format("L{:06}", number), .cuota = 1.0 + apart};
            db.update(msp, msp.cuota);
        }
        EXPECT_EQ(whole_reads(), before);
        EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM MSP WHERE CUOTA = ?", 1.0 + apart)), changed);
        // The batch's own way of finding rows leaves the transaction's other statements as they were planned.
        EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM pg_settings WHERE name = 'enable_seqscan' AND setting = 'on'")),
                  1);
    }

    Transaction transaction(db);
    const double before = whole_reads();
    for (int number = 0; number < 30'000; number += 60) {
        Msp msp{.n_prestamo = fmt::format("L{:06}", number), .cuota = 2};
        number % 3'000 == 0 ? db.remove(msp) : db.update(msp, msp.cuota);
    }
    EXPECT_EQ(whole_reads(), before);
    transaction.commit();
    EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM MSP")), 29'990);
    EXPECT_EQ(db.number(Sql("SELECT SUM(CUOTA) FROM MSP")), 29'500 + 490 * 2);
}

/// The server changes a batch's rows in an order of its own, in which a row may take a value before the row sent ahead
/// of it gives that value up: such a batch stands if its rows pass one by one. A rule that refuses any statement that
/// changes more than one row stands in for that order here.
TEST_F(PendingWrites, StandWhenTheirRowsPassOneByOne) {
    if (!on_postgresql()) GTEST_SKIP() << "a file is changed a row at a time";
    add(Cpt{.concepto = "A", .valor = 1}, Cpt{.concepto = "B", .valor = 2}, Cpt{.concepto = "C", .valor = 3});
    db.engine().run_script(
        "CREATE FUNCTION one_at_a_time() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF (SELECT COUNT(*) FROM changed) > 1 THEN RAISE EXCEPTION 'one at a time'; END IF; RETURN NULL; END $$; "
        "CREATE TRIGGER one_at_a_time AFTER UPDATE ON CPT REFERENCING NEW TABLE AS changed "
        "FOR EACH STATEMENT EXECUTE FUNCTION one_at_a_time()");
    Transaction transaction(db);
    for (const char* name : {"C", "A"}) {
        const Cpt cpt{.concepto = name, .valor = 5};
        db.update(cpt, cpt.valor);
    }
    EXPECT_EQ(db.number(Sql("SELECT SUM(VALOR) FROM CPT")), 5 + 2 + 5);
    const Cpt again{.concepto = "B", .valor = 6};
    db.update(again, again.valor);
    transaction.commit();
    EXPECT_EQ(db.number(Sql("SELECT SUM(VALOR) FROM CPT")), 5 + 6 + 5);
}

}  // namespace
}  // namespace dezor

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

}  // namespace
}  // namespace dezor

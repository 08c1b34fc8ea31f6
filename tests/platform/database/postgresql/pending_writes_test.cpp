#include "platform/dictionary/loans.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using PendingWrites = DatabaseTest;

/// A run sends its changes to a table in batches; reading the whole table for each batch would make a run on four
/// times the loans take many more times as long.
TEST_F(PendingWrites, FindTheRowsTheyChangeThroughTheKeyIndex) {
    if (!on_postgresql()) GTEST_SKIP() << "a file is changed a row at a time";
    Transaction loading(db);
    for (int number = 0; number < 30'000; ++number) add(Msp{.n_prestamo = fmt::format("L{:06}", number), .cuota = 1});
    loading.commit();
    db.execute(Sql("ANALYZE MSP"));

    Transaction transaction(db);
    for (int number = 0; number < 30'000; number += 60) {
        Msp msp{.n_prestamo = fmt::format("L{:06}", number), .cuota = 2};
        number % 3'000 == 0 ? db.remove(msp) : db.update(msp, msp.cuota);
    }
    EXPECT_EQ(db.number(Sql("SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relname = 'msp'")), 0);
    transaction.commit();
    EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM MSP")), 29'990);
    EXPECT_EQ(db.number(Sql("SELECT SUM(CUOTA) FROM MSP")), 29'500 + 490 * 2);
}

}  // namespace
}  // namespace dezor

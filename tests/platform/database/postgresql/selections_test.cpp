#include "platform/dictionary/loans.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Selections = DatabaseTest;

/// A run reads a long history a few thousand employees at a time: read whole for each list, four times the employees
/// would read sixteen times the rows.
TEST_F(Selections, ByALongListOfKeysReadNoTableWholeAndLeaveTheNextPlannedAsBefore) {
    if (!on_postgresql()) GTEST_SKIP() << "a file plans no statement";
    Transaction loading(db);
    for (int number = 0; number < 30'000; ++number) add(Msp{.n_prestamo = fmt::format("L{:06}", number), .cuota = 1});
    loading.commit();
    db.execute(Sql("ANALYZE MSP"));

    Sql listed;
    for (int number = 0; number < 30'000; number += 3) {
        const std::string code = fmt::format("L{:06}", number);
        listed += listed.text().empty() ? Sql("?", code) : Sql(", ?", code);
    }
    const Sql selection = Sql("SELECT * FROM MSP WHERE N_PRESTAMO IN (") + listed + Sql(")");

    Transaction transaction(db);
    // Counted from the start of the transaction, since the server may still show the last one's reads.
    const auto whole_reads = [&] {
        return db.number(Sql("SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relname = 'msp'"));
    };
    const double before = whole_reads();
    EXPECT_EQ(std::ssize(db.all<Msp>(selection.through_indexes())), 10'000);
    EXPECT_EQ(whole_reads(), before);
    EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM pg_settings WHERE name = 'enable_seqscan' AND setting = 'on'")), 1);
}

}  // namespace
}  // namespace dezor

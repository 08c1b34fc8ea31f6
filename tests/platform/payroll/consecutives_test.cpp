#include "platform/payroll/consecutives.h"

#include <future>
#include <set>

#include "support/payroll_test.h"

namespace dezor {
namespace {

using Consecutives = DatabaseTest;

TEST_F(Consecutives, AreNeverSharedByActionsThatDrawAtOnce) {
    const auto draw = [&] {
        Database own(connect(database.address()));
        Transaction transaction(own);
        Tables tables(own);
        std::vector<std::string> numbers(500);
        for (std::string& number : numbers) number = ogengcss(tables, "FCTP");
        transaction.commit();
        return numbers;
    };
    std::vector<std::future<std::vector<std::string>>> actions(4);
    for (auto& action : actions) action = std::async(std::launch::async, draw);

    std::set<std::string> drawn;
    for (auto& action : actions) std::ranges::copy(action.get(), std::inserter(drawn, drawn.end()));
    EXPECT_EQ(drawn.size(), 2000U);
    EXPECT_EQ(*drawn.begin(), "FCTP00000001");
    EXPECT_THAT(db.all<Cns>(), ElementsAre(Cns{"FCTP", 2000}));
}

/// A counter that another program left holding no number read as none, or went on from below nothing: the next
/// commitment then got a document number that an earlier one already had, without a word.
TEST_F(Consecutives, OfACounterThatHoldsNoNumberOrOneBelowNothingAreRefusedAndNamed) {
    const struct {
        const char* stored;
        const char* fault;
        bool on_sqlite_only;
    } cases[] = {
        {"abc", "CNS:CONSECUTIVO no es un numero", true},
        {"-7", "CNS:CONSECUTIVO es negativo", false},
    };
    for (const auto& [stored, fault, on_sqlite_only] : cases) {
        SCOPED_TRACE(stored);
        if (on_sqlite_only && on_postgresql()) continue;  // PostgreSQL keeps a number there.
        db.execute(Sql("DELETE FROM CNS"));
        db.insert(Cns{"FCTP", 12});
        db.execute(Sql("UPDATE CNS SET CONSECUTIVO = ?", stored));
        Transaction transaction(db);
        Tables tables(db);
        EXPECT_EQ(failure_of<Failure>([&] { ogengcss(tables, "FCTP"); }), std::string("Consecutivo FCTP: ") + fault);
    }

    // A counter of another module, and one just made, still count on.
    db.execute(Sql("DELETE FROM CNS"));
    db.insert(Cns{"FCTP", 12});
    Transaction transaction(db);
    Tables tables(db);
    EXPECT_EQ(ogengcss(tables, "FCTP"), "FCTP00000013");
    EXPECT_EQ(ogengcss(tables, "TNAP"), "TNAP00000001");
}

}  // namespace
}  // namespace dezor

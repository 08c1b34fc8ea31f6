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

}  // namespace
}  // namespace dezor

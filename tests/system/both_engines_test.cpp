/*
 * Runs one demo action twice, each time in a fresh scratch database, once on the server and once
 * without one, and expects the same table rows and working-folder files from both.
 */
#include <gmock/gmock.h>

#include "support/scratch.h"
#include "system/demo_payroll.h"

namespace dezor {
namespace {

Contents after(const DemoAction& action, const std::string& server) {
    const ScratchFolder folder;
    const ScratchDatabase database(server);
    load_demo_into(database.address());
    DemoSeat seat(database.address());
    action.prepare(seat.suite);
    EXPECT_EQ(action.perform(seat.suite), Outcome::done) << contents_of("RRU.txt");

    Contents contents = table_contents(seat.db, Clock::left_out);
    contents.merge(file_contents());
    return contents;
}

using BothEngines = testing::TestWithParam<DemoAction>;

TEST_P(BothEngines, LeaveTheSameRowsAndFiles) {
    if (server_address().empty()) GTEST_SKIP() << "needs a server to compare with";
    Contents on_server = after(GetParam(), server_address());
    // A name that the server's run lacks reads as empty text through operator[], so rows or a file
    // missing there show as a difference.
    for (const auto& [name, rows] : after(GetParam(), "")) EXPECT_EQ(on_server[name], rows) << name;
}

INSTANTIATE_TEST_SUITE_P(Demo, BothEngines, testing::ValuesIn(demo_actions()), testing::PrintToStringParamName());

}  // namespace
}  // namespace dezor

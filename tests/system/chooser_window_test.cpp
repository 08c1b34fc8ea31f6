#include <QFileSystemModel>
#include <QTest>

#include <gmock/gmock.h>

#include "platform/desktop/file_chooser.h"
#include "platform/desktop/window_driver.h"
#include "platform/dictionary/novelties.h"
#include "support/host_process.h"
#include "support/scratch.h"
#include "system/demo_payroll.h"

namespace dezor {
namespace {

using testing::HasSubstr;

std::vector<std::string> generating(const std::string& address, const std::string& shipment) {
    return {"generate", "--db", address, "--payroll", "QN/01", "--period", "2026/03/2", "--shipment", shipment};
}

DemoAction generation_of(const std::string& shipment) {
    for (DemoAction& action : demo_actions()) {
        if (action.name == shipment) return action;
    }
    throw std::logic_error("the demo has no shipment " + shipment);
}

// A console that shows the database's folder in a file chooser, while another console generates and leaves, goes on
// writing where every other process sees it: on SQLite the chooser left the locks of its connection in place, so the
// one that left did not take itself for the last and did not delete the journal that the first still wrote into.
TEST(AConsoleShowingTheDatabasesFolder, KeepsWhatItGeneratesWhenAnotherConsoleGeneratesAndLeaves) {
    const ScratchFolder folder;
    const ScratchDatabase database;
    load_demo_into(database.address());
    DemoSeat console(database.address());
    ASSERT_EQ(console.db.count<Tev>(), 0);

    WindowDriver user;
    user.expect([&](Screen& chooser) {
        const auto& files = *chooser.dialog.findChild<QFileSystemModel*>();
        const QString shown = QString::fromStdString(std::filesystem::current_path().string());
        EXPECT_TRUE(QTest::qWaitFor([&] { return files.rowCount(files.index(shown)) > 0; }, 5'000));
        QTest::qWait(500);
        const HostProcess::Ending other = run_host(generating(database.address(), "EM"));
        EXPECT_EQ(other.status, 0) << other.err;
    });
    choose_file({"Buscar Archivos", {{"Todos", "*.*"}}, std::filesystem::current_path().string()});

    const DemoAction authorised_times = generation_of("TI");
    authorised_times.prepare(console.suite);
    ASSERT_EQ(authorised_times.perform(console.suite), Outcome::done);

    const HostProcess::Ending third = run_host(generating(database.address(), "TI"));
    EXPECT_EQ(third.status, 1) << third.out << third.err;
    EXPECT_THAT(third.out, HasSubstr("Envio TI ya generado - Revise"));
    EXPECT_EQ(console.db.count<Tev>(), 2) << "EM and TI, each once";
}

}  // namespace
}  // namespace dezor

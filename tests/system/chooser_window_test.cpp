#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QTest>

#include <gmock/gmock.h>

#include "platform/desktop/file_chooser.h"
#include "platform/desktop/report/devices.h"
#include "platform/desktop/window_driver.h"
#include "platform/dictionary/novelties.h"
#include "support/host_process.h"
#include "support/scratch.h"
#include "system/demo_payroll.h"

namespace dezor {
namespace {

using testing::ElementsAre;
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

/// What a console shows, on the database at an address, while another console generates and leaves.
using Showing = std::function<void(DemoSeat& console, const std::string& address, const std::function<void()>& other)>;

/// While `showing` holds a window open, another console generates EM and leaves; this one then generates TI, which a
/// third console must find and refuse. On SQLite the one that left deletes the journal that this one still writes
/// into unless this one kept the locks of its connection in place: it takes itself for the last.
void keeps_what_it_generates(const Showing& showing) {
    const ScratchFolder folder;
    const ScratchDatabase database;
    load_demo_into(database.address());
    DemoSeat console(database.address());
    ASSERT_EQ(console.db.count<Tev>(), 0);

    showing(console, database.address(), [&] {
        const HostProcess::Ending other = run_host(generating(database.address(), "EM"));
        EXPECT_EQ(other.status, 0) << other.err;
    });
    const DemoAction authorised_times = generation_of("TI");
    authorised_times.prepare(console.suite);
    ASSERT_EQ(authorised_times.perform(console.suite), Outcome::done);

    const HostProcess::Ending third = run_host(generating(database.address(), "TI"));
    EXPECT_EQ(third.status, 1) << third.out << third.err;
    EXPECT_THAT(third.out, HasSubstr("Envio TI ya generado - Revise"));
    EXPECT_EQ(console.db.count<Tev>(), 2) << "EM and TI, each once";
}

TEST(AConsoleShowingTheDatabasesFolder, KeepsWhatItGeneratesWhenAnotherConsoleGeneratesAndLeaves) {
    keeps_what_it_generates([](DemoSeat& /*console*/, const std::string& /*address*/, const auto& other) {
        WindowDriver user;
        user.expect([&](Screen& chooser) {
            const auto& files = *chooser.dialog.findChild<QFileSystemModel*>();
            const QString shown = QString::fromStdString(std::filesystem::current_path().string());
            EXPECT_TRUE(QTest::qWaitFor([&] { return files.rowCount(files.index(shown)) > 0; }, 5'000));
            QTest::qWait(500);
            other();
        });
        choose_file({"Buscar Archivos", {{"Todos", "*.*"}}, std::filesystem::current_path().string()});
    });
}

// The print dialog's OK button, pressed on the database's name, refuses it before Qt's own check opens the file.
TEST(AConsolePrintingOnItsDatabase, KeepsWhatItGeneratesWhenAnotherConsoleGeneratesAndLeaves) {
    if (!server_address().empty()) GTEST_SKIP() << "a server holds no locks on files of this process";
    keeps_what_it_generates([](DemoSeat& console, const std::string& address, const auto& other) {
        const auto page = [](std::size_t /*number*/) { return Page{}; };
        WindowDriver user;
        user.expect([&](Screen& preview) {
            user.expect([&](Screen& printing) {
                auto* printers = printing.dialog.findChild<QComboBox*>("printers");
                printers->setCurrentIndex(printers->count() - 1);
                printing.type("filename", address);
                auto* buttons = printing.dialog.findChild<QDialogButtonBox*>();
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            preview.click("?Print");
            EXPECT_THAT(console.prompts.stops, ElementsAre(HasSubstr("es un archivo de la base de datos abierta")));
            other();
        });
        deliver(console.suite, {"Prueba", console.suite.qrt, {1, 200, page}, {{1, 200, page}}});
    });
}

}  // namespace
}  // namespace dezor

/*
 * Checks that file choosers, print dialogs, report pictures and the suite's own file classes leave
 * the locks of an open SQLite database in place, and that the choosers and dialogs behave and read
 * properly for a Spanish-speaking user. POSIX locks belong to the process and not to a descriptor:
 * closing any descriptor of a file drops all the locks that the process holds on it, so a dialog
 * that merely peeks into a database file would undo them. The fixture holds a transaction open and
 * records its locks; the tests compare that record with the locks found while windows are open and
 * after they close. Scripts are nested, since a click in one window opens the next and waits for
 * it.
 */
#include "platform/desktop/file_chooser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/shipments/shipment_windows.h"
#include "generators/absence/incapacity/printed_report.h"
#include "platform/desktop/report/devices.h"
#include "platform/desktop/report/painting.h"
#include "platform/desktop/window_driver.h"
#include "platform/files/input_file.h"
#include "platform/files/output_file.h"
#include "support/payroll_test.h"
#include "windows/imports/criteria_windows.h"

namespace dezor {
namespace {

/// The POSIX locks that this process holds on the files that these paths name: file, kind of lock and bytes. They
/// are read from the process's own descriptors, which only it changes; the list of every process's locks changes
/// while it is read when other processes take and drop theirs, and then skips lines. A lock that comes twice counts
/// once, as SQLite may let a repeated read lock go while it works.
std::set<std::string> locks_held_on(const std::vector<std::filesystem::path>& files) {
    std::set<std::string> devices_and_inodes;
    for (const auto& file : files) {
        struct stat status {};
        // A path that names nothing has no locks to look for, so it is left out and does not count
        // as a failure.
        if (stat(file.c_str(), &status) != 0) continue;
        // Written as the kernel writes it in a lock line: the device's major and minor numbers in
        // hexadecimal of at least two digits, then the inode in decimal. Device 8, 1 with inode
        // 5678 gives `08:01:5678`. Being the file's identity and not its path, it is the same for
        // every hard link to it.
        devices_and_inodes.insert(
            fmt::format("{:02x}:{:02x}:{}", major(status.st_dev), minor(status.st_dev), status.st_ino));
    }
    std::set<std::string> held;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fdinfo")) {
        std::ifstream info(descriptor.path());  // a descriptor that another thread closed meanwhile reads empty
        for (std::string line; std::getline(info, line);) {
            if (!line.starts_with("lock:")) continue;
            // After the colon, a line such as `1: POSIX ADVISORY WRITE 4021 08:01:5678 128 128`
            // splits at its spaces into the eight words read below. The last is kept as text
            // because it may be `EOF` instead of a number.
            std::istringstream words(line.substr(line.find(':') + 1));
            std::string number, kind, mode, access, pid, device_and_inode, first, last;
            words >> number >> kind >> mode >> access >> pid >> device_and_inode >> first >> last;
            if (kind == "POSIX" && devices_and_inodes.contains(device_and_inode)) {
                // The kind of access is part of the entry, so a write lock that was weakened to a
                // read lock is missed as much as one that was dropped.
                held.insert(fmt::format("{} {} {}-{}", device_and_inode, access, first, last));
            }
        }
    }
    return held;
}

/// What a dialog says on its buttons, labels, frames and tabs, without the marks of their keys.
std::set<std::string> texts_of(const QWidget& dialog) {
    std::set<std::string> texts;
    // The text is taken by value because `remove` edits it in place. Only the marks go, so
    // `&Archivo de salida:` is kept as `Archivo de salida:`.
    const auto add = [&](QString text) { texts.insert(text.remove('&').toStdString()); };
    // `findChildren` looks at every depth and does not ask whether a widget is visible, so texts
    // on tabs that are not in front are collected too.
    for (const auto* button : dialog.findChildren<QAbstractButton*>()) add(button->text());
    for (const auto* label : dialog.findChildren<QLabel*>()) add(label->text());
    for (const auto* frame : dialog.findChildren<QGroupBox*>()) add(frame->title());
    for (const auto* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) add(tabs->tabText(tab));
    }
    return texts;
}

/// A SQLite database in the working folder, whichever engine the other tests use, written to by a transaction
/// that is still open; the user's choosers come from the desktop.
class ChoosersOnTheDatabasesFolder : public PayrollTest {
protected:
    ChoosersOnTheDatabasesFolder() {
        prompts.chooser = [](const FileQuestion& question) { return choose_file(question); };
        // Whatever lists the home folder, as the print dialog's file field does, now lists the
        // database's files.
        qputenv("HOME", std::filesystem::current_path().c_str());
    }

    ~ChoosersOnTheDatabasesFolder() override { qputenv("HOME", home_); }

    void SetUp() override {
        if (on_postgresql()) GTEST_SKIP() << "a server holds no locks on files of this process";
        write_file("NVZ.DAT", "");
        // Begun only after the check for PostgreSQL, which is why the transaction is an optional
        // member and not begun by the constructor.
        holding.emplace(db);
        // The change makes the transaction a writing one, so that the record below includes what a
        // writer holds. It is not committed by the tests here, so the locks should last as long as
        // the fixture does.
        add(Cns{.modulo = "PRUEBA", .consecutivo = 1});
        held = locks_held_on(database_files);
        // With an empty record every later `IsSupersetOf(held)` would pass whatever was lost, so a
        // test must not go on from here.
        ASSERT_THAT(held, Not(IsEmpty()));
    }

    /// Waits until `files` has listed the database's folder and named the kinds of its files. Files that its filter
    /// hides are listed all the same; a folder of a few files takes milliseconds.
    static void wait_for_the_listing(const QFileSystemModel& files) {
        const QString folder = QString::fromStdString(std::filesystem::current_path().string());
        // The model lists folders in the background, so the rows have to be waited for while
        // events are processed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return files.rowCount(files.index(folder)) > 0; }, 5'000));
        // The rows appear before their kinds are known, and finding a kind may mean looking into
        // the file. Checking the locks as soon as the first row shows could be too early to see
        // one lost.
        QTest::qWait(500);
    }

    using Script = WindowDriver::Script;

    /// A chooser in sight of the database's files, which must leave every lock of the database in place.
    Script keeps_the_locks(const char* expected_title) {
        // The script outlives this call, so it keeps the title's pointer; the callers pass
        // literals, which last as long as the program. It checks but does not close the chooser,
        // which lets other scripts call it as their first step.
        return [this, expected_title](Screen& chooser) {
            EXPECT_EQ(chooser.title(), expected_title);
            const auto* files = chooser.dialog.findChild<QFileSystemModel*>();
            ASSERT_NE(files, nullptr);
            wait_for_the_listing(*files);
            chooser.screenshot(expected_title);
            // More locks than recorded are accepted, as SQLite may take some while it works; one
            // fewer is a failure.
            EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held)) << expected_title;
        };
    }

    // SQLite keeps its write-ahead log and shared memory beside the database, under the same name
    // with these endings, and may hold locks on more than one of the three.
    const std::vector<std::filesystem::path> database_files{database.address(), database.address() + "-wal",
                                                            database.address() + "-shm"};
    // Read before the constructor's body changes HOME, and put back by the destructor.
    const QByteArray home_ = qgetenv("HOME");
    std::optional<Transaction> holding;
    std::set<std::string> held;
    WindowDriver user;
};

TEST_F(ChoosersOnTheDatabasesFolder, TheRemoteImportsFileKeepsTheDatabasesLocks) {
    user.expect([&](Screen& window) {
        window.type("?glo:nvz", (std::filesystem::current_path() / "NVZ.DAT").string());
        user.expect(keeps_the_locks("Buscar Archivos"));
        window.click("?LookupFile");
    });
    ztgen_impnvn(suite);
    // Checked again once the windows are gone, since a descriptor closed late, with its dialog,
    // would drop the locks only then.
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

/// Presses a dialog's button that accepts it, as a user does: Qt's own checks run there, not in accept().
void press_accept(Screen& screen) {
    for (QAbstractButton* button : screen.dialog.findChild<QDialogButtonBox*>()->buttons()) {
        // Found by its role and not by its text, which is translated and differs between an
        // opening, a saving and a printing dialog.
        if (screen.dialog.findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            // Leaves the loop with the click, which may close the dialog whose buttons are being
            // gone through.
            return QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    ADD_FAILURE() << screen.title() << " has no button that accepts it";
}

/// The names that a chooser's list shows in its folder.
std::set<std::string> listed_in(Screen& chooser) {
    const QTreeView& list = *chooser.dialog.findChild<QTreeView*>();
    std::set<std::string> names;
    // The model covers the whole file system; the list's root index narrows it to the folder that
    // is shown.
    for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
        names.insert(list.model()->index(row, 0, list.rootIndex()).data().toString().toStdString());
    }
    return names;
}

// The chooser's only mask is the file that the criteria name, which it lists, and picks, in the folder of the name.
TEST_F(ChoosersOnTheDatabasesFolder, TheCriteriaWindowsFileKeepsTheDatabasesLocks) {
    write_file("Ausentismo01MS012026031.TXT", "");
    write_file("Ausentismo02MS012026031.TXT", "");
    user.expect([&](Screen& window) {
        // Emptied, so that the text checked after the chooser closes can only have come from the
        // chooser.
        window.type("?GLO:INPUT", "");
        user.expect([&](Screen& chooser) {
            keeps_the_locks("Archivos a Importar")(chooser);
            // Casting to a reference throws if the window is of another type, so the test cannot
            // go on with a dialog that has no name filters.
            const auto& files = dynamic_cast<QFileDialog&>(chooser.dialog);
            EXPECT_EQ(files.nameFilters(), QStringList{"Ausentismo01MS012026031.TXT"});
            const std::set<std::string> listed = listed_in(chooser);
            EXPECT_THAT(listed, Contains("Ausentismo01MS012026031.TXT"));
            for (const char* hidden : {"Ausentismo02MS012026031.TXT", "NVZ.DAT"}) {
                EXPECT_THAT(listed, Not(Contains(hidden)));
            }
            EXPECT_THAT(listed, Not(Contains(std::filesystem::path(database.address()).filename().string())));
            // No name is typed before accepting: the chooser must already have picked the one file
            // that its mask lets through.
            press_accept(chooser);
        });
        window.click("?LookupFile");
        // The chosen path comes back relative to the working folder and with a backslash, not as
        // the full path that the chooser works with.
        EXPECT_EQ(window.text("?GLO:INPUT"), R"(.\Ausentismo01MS012026031.TXT)");
    });
    dezor_criterios_imp(suite, "APE");
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

// Goes through the two places where printing shows files: the name field, which completes from a
// folder's list, and the chooser behind the "..." button. The page size checked at the end is in
// points, 72 to the inch: 11 × 72 = 792 by 8.5 × 72 = 612.
TEST_F(ChoosersOnTheDatabasesFolder, ThePrintDialogAndItsFileKeepTheDatabasesLocks) {
    const auto page = [](std::size_t number) {
        return Page{.texts = {{{0, 0, 900, 200}, fmt::format("Hoja {}", number)}}};
    };
    suite.qrt.destino = "Pantalla";
    user.expect([&](Screen& preview) {
        user.expect([&](Screen& printing) {
            // The dialog's field for the file's name completes it from a list of the home folder, here the
            // database's.
            const auto* files = printing.dialog.findChild<QFileSystemModel*>();
            ASSERT_NE(files, nullptr);
            wait_for_the_listing(*files);
            EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held)) << "the print dialog";
            printing.screenshot("print-dialog");
            printing.dialog.findChild<QLineEdit*>("filename")->setText("informe.pdf");
            user.expect([&](Screen& chooser) {
                keeps_the_locks("Imprimir a archivo...")(chooser);
                chooser.dialog.findChild<QLineEdit*>("fileNameEdit")->setText("copia.pdf");
                chooser.dialog.accept();
            });
            printing.dialog.findChild<QAbstractButton*>("fileBrowser")->click();
            // The name picked in the chooser must replace `informe.pdf`, and come with its folder.
            EXPECT_THAT(printing.dialog.findChild<QLineEdit*>("filename")->text().toStdString(),
                        testing::EndsWith("/copia.pdf"));
            printing.dialog.accept();
        });
        preview.click("?Print");
    });
    deliver(suite, {"Prueba", suite.qrt, {1, 200, page}, {{1, 200, page}}});
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
    // A file has no paper of its own, and takes the letter sheet of the reports' PDFs: 11 by 8.5 inches on its side.
    EXPECT_NE(contents_of("copia.pdf").find("/MediaBox [0 0 792.000000 612.000000]"), std::string::npos);
}

/// Chooses the print dialog's file for printer and types its name.
void print_to_file(Screen& printing, const std::string& path) {
    auto* printers = printing.dialog.findChild<QComboBox*>("printers");
    // Printing to a file is the last entry of the list, after whatever printers the machine has,
    // so it is reached by position and not by a fixed index.
    printers->setCurrentIndex(printers->count() - 1);
    printing.type("filename", path);
}

TEST_F(ChoosersOnTheDatabasesFolder, NoReportIsPrintedOverTheDatabase) {
    const auto page = [](std::size_t /*number*/) { return Page{}; };
    const std::string name = std::filesystem::path(database.address()).filename().string();
    // A hard link is the same file under an unrelated name, so comparing paths would not recognise
    // it; comparing the file itself does.
    std::filesystem::create_hard_link(database.address(), "otro-nombre.db");
    // Taken before any attempt, because a print that got as far as opening one of these files for
    // writing would cut it short.
    const std::map<std::string, std::uintmax_t> sizes{{name, std::filesystem::file_size(name)},
                                                      {name + "-wal", std::filesystem::file_size(name + "-wal")}};

    // The file typed, or picked through the dialog's "..."; Qt's own check must never see it.
    const struct {
        const char* file;
        std::string typed;
        std::string picked;
    } cases[] = {
        {"the database", database.address(), ""},
        {"its journal, by a path of another form", "./" + name + "-wal", ""},
        {"its shared memory", database.address() + "-shm", ""},
        {"the database under another name", "otro-nombre.db", ""},
        {"its journal, picked", "", name + "-wal"},
    };
    for (const auto& [file, typed, picked] : cases) {
        SCOPED_TRACE(file);
        user.expect([&](Screen& preview) {
            user.expect([&](Screen& printing) {
                // In the case that picks its file, a harmless name is typed first, so the refusal
                // can only be due to the file that the chooser puts in its place.
                print_to_file(printing, typed.empty() ? "informe.pdf" : typed);
                if (!picked.empty()) {
                    user.expect([&](Screen& chooser) {
                        chooser.type("fileNameEdit", picked);
                        press_accept(chooser);
                    });
                    printing.click("fileBrowser");
                }
                press_accept(printing);
                EXPECT_FALSE(printing.is_open()) << "refused, the dialog gives way to the refusal";
                EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
            });
            preview.click("?Print");
            // A refusal ends the print dialog but not the preview, from which the user can try
            // again.
            EXPECT_TRUE(preview.is_open());
        });
        deliver(suite, {"Prueba", suite.qrt, {1, 200, page}, {{1, 200, page}}});
    }
    // One refusal for each case, five in all: a case that went through silently would leave the
    // list short.
    EXPECT_THAT(prompts.stops, testing::AllOf(testing::SizeIs(std::size(cases)),
                                              testing::Each(HasSubstr("es un archivo de la base de datos abierta"))));
    for (const auto& [file, size] : sizes) EXPECT_EQ(std::filesystem::file_size(file), size) << file;
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

TEST_F(ChoosersOnTheDatabasesFolder, AFileThatExistsIsPrintedOverOnlyWhenTheUserSaysSo) {
    const auto page = [](std::size_t /*number*/) { return Page{}; };
    // Answered by a click, or by a key on the answer that has the focus.
    const struct {
        QMessageBox::StandardButton answer;
        // Empty for an answer given with the mouse.
        std::optional<Qt::Key> key;
        const char* begins;
    } cases[] = {
        {QMessageBox::No, {}, "informe anterior"},
        {QMessageBox::Yes, {}, "%PDF"},
        {QMessageBox::No, Qt::Key_Return, "informe anterior"},
        {QMessageBox::Yes, Qt::Key_Return, "%PDF"},
        {QMessageBox::No, Qt::Key_Space, "informe anterior"},
        {QMessageBox::Yes, Qt::Key_Space, "%PDF"},
    };
    for (const auto& [answer, key, begins] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", begins, key.value_or(Qt::Key_unknown)));
        // Written afresh for each case, because a case answered Yes leaves a PDF under this name.
        write_file("informe.pdf", "informe anterior");
        user.expect([&](Screen& preview) {
            user.expect([&](Screen& printing) {
                print_to_file(printing, "informe.pdf");
                user.expect([&](Screen& question) {
                    auto& box = dynamic_cast<QMessageBox&>(question.dialog);
                    EXPECT_THAT(box.text().toStdString(), HasSubstr("informe.pdf"));
                    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
                    // Ends the script here for a mouse answer, so the steps below are for the keys
                    // alone.
                    if (!key) return QTest::mouseClick(box.button(answer), Qt::LeftButton);
                    const QAbstractButton* other =
                        box.button(answer == QMessageBox::No ? QMessageBox::Yes : QMessageBox::No);
                    // Going to the other answer first makes the focus really move. Without this,
                    // the wanted answer might have had the focus from the start, and the case
                    // would not show that the key follows it.
                    question.tab_to(other->text().toStdString());
                    question.tab_to(box.button(answer)->text().toStdString());
                    question.press(*key);
                });
                press_accept(printing);
                EXPECT_EQ(printing.is_open(), answer == QMessageBox::No) << "No leaves the name to be changed";
            });
            preview.click("?Print");
        });
        deliver(suite, {"Prueba", suite.qrt, {1, 200, page}, {{1, 200, page}}});
        // Answered No, the file still begins with its old text; answered Yes, it begins with the
        // mark of a PDF.
        EXPECT_TRUE(contents_of("informe.pdf").starts_with(begins));
        EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
    }
    EXPECT_THAT(prompts.stops, IsEmpty());
}

// Another workstation prints the same report to the name that the dialog offers both, while this one prints.
TEST_F(ChoosersOnTheDatabasesFolder, APrintToAFileThatAnotherWritesMeanwhileGoesInPlaceWhole) {
    write_file("informe.pdf", "informe anterior");
    // Two pipes keep the processes in step: a byte in `begun` tells the other to start writing,
    // and a byte in `written` tells this one that it has finished.
    int begun[2];
    int written[2];
    ASSERT_EQ(pipe(begun), 0);
    ASSERT_EQ(pipe(written), 0);
    const pid_t another = fork();
    // The child makes plain system calls and leaves through `_exit`, so it runs none of the
    // destructors or exit handlers of the test program that it is a copy of.
    if (another == 0) {
        char go = 0;
        // Waits here until the first page is being made, and gives up with status 1 if no byte
        // arrives, which the check of the status below would report.
        if (read(begun[0], &go, 1) != 1) _exit(1);
        const int file = open("informe.pdf", O_WRONLY | O_TRUNC);
        // 100,000 lines of 19 bytes are 1.9 MB, written straight into the file that has the
        // report's name.
        for (int part = 0; part < 100'000; ++part) (void)!write(file, "%PDF otra estacion\n", 19);
        close(file);
        (void)!write(written[1], "!", 1);
        _exit(0);
    }
    // The other begins once this print has its file open, and is done before this print ends; its report is the
    // longer, as a print in place over it would show.
    const auto header = [&](std::size_t number) {
        char done = 0;
        // The page function doubles as a clock: being asked for page 1 shows that the report is
        // under way.
        if (number == 1) {
            EXPECT_EQ(write(begun[1], "!", 1), 1);
        }
        // Blocks the print in mid-report until the other has finished. The other sends a single
        // byte, so page 3 must be asked for just once; a second read would wait for a byte that
        // never comes.
        if (number == 3) {
            EXPECT_EQ(read(written[0], &done, 1), 1);
        }
        return Page{.texts = {{{0, 0, 900, 200}, fmt::format("Hoja {}", number)}}};
    };
    const auto band = [](std::size_t number) { return Page{.texts = {{{0, 0, 900, 200}, fmt::format("{}", number)}}}; };
    user.expect([&](Screen& preview) {
        user.expect([&](Screen& printing) {
            print_to_file(printing, "informe.pdf");
            user.expect([](Screen& question) {
                QTest::mouseClick(dynamic_cast<QMessageBox&>(question.dialog).button(QMessageBox::Yes), Qt::LeftButton);
            });
            press_accept(printing);
        });
        preview.click("?Print");
    });
    // The report has to be long enough to reach a third page, since the wait for the other process
    // hangs on that page. A shorter one would end without the two writers ever overlapping as
    // intended.
    deliver(suite, {"Prueba", suite.qrt, {1, 200, header}, {{40, 3'000, band}}});
    int status = 0;
    waitpid(another, &status, 0);
    // Zero means that the other got its byte and went through all its steps; otherwise the checks
    // below would prove nothing about two writers.
    ASSERT_EQ(status, 0);

    const std::string printed = contents_of("informe.pdf");
    EXPECT_TRUE(printed.starts_with("%PDF-"));
    EXPECT_EQ(printed.find("otra estacion"), std::string::npos) << "written into by the other";
    // The end of a PDF must also be the end of the file. Had the shorter report been written in
    // place over the longer text, some of that text would follow.
    EXPECT_TRUE(printed.ends_with("%%EOF\n"));
    EXPECT_THAT(prompts.stops, IsEmpty());
}

/// Tabs to the dialog's button that cancels it, and presses Enter on it.
void cancel_by_keys(Screen& screen) {
    const auto& buttons = *screen.dialog.findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : buttons.buttons()) {
        // The role finds the button whatever its wording, and the button's own text then tells
        // `tab_to` where to stop.
        if (buttons.buttonRole(button) != QDialogButtonBox::RejectRole) continue;
        screen.tab_to(button->text().toStdString());
        screen.press(Qt::Key_Return);
        EXPECT_FALSE(screen.is_open()) << screen.title();
        return;
    }
    ADD_FAILURE() << screen.title() << " has no button that cancels it";
}

TEST_F(ChoosersOnTheDatabasesFolder, EnterOnAFocusedCancelCancelsThePrintDialogAndTheChooser) {
    const auto page = [](std::size_t /*number*/) { return Page{}; };
    user.expect([&](Screen& preview) {
        user.expect([&](Screen& printing) {
            // A file is named first, so that pressing the accepting button by mistake would leave
            // a PDF behind for the check below to find.
            print_to_file(printing, "informe.pdf");
            cancel_by_keys(printing);
        });
        preview.click("?Print");
        EXPECT_TRUE(preview.is_open());
    });
    deliver(suite, {"Prueba", suite.qrt, {1, 200, page}, {{1, 200, page}}});
    EXPECT_FALSE(std::filesystem::exists("informe.pdf"));

    write_file("Ausentismo01MS012026031.TXT", "");
    user.expect([&](Screen& window) {
        const std::string before = window.text("?GLO:INPUT");
        user.expect([](Screen& chooser) {
            // The name typed exists and would be accepted, so an unchanged field afterwards shows
            // that Enter cancelled and did not open.
            chooser.type("fileNameEdit", "Ausentismo01MS012026031.TXT");
            cancel_by_keys(chooser);
        });
        window.click("?LookupFile");
        EXPECT_EQ(window.text("?GLO:INPUT"), before);
    });
    dezor_criterios_imp(suite, "APE");
}

// A print dialog of another make than the one whose OK button is guarded: printing to a file is not offered.
TEST_F(ChoosersOnTheDatabasesFolder, APrintDialogWhoseFileCannotBeGuardedOffersNoFile) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    // Renaming the field makes this dialog look like one of another make, in which the field to
    // guard is not found under its usual name. It has to happen before `keep_from_opening_files`
    // looks for it.
    dialog.findChild<QLineEdit*>("filename")->setObjectName("another");
    std::optional<FileError> refusal;
    keep_from_opening_files(dialog, refusal);
    user.expect([](Screen& printing) {
        // The entry for a PDF must be gone from the list of printers, and the name field must be
        // disabled too, so that neither way leads to a file.
        const auto* printers = printing.dialog.findChild<QComboBox*>("printers");
        for (int item = 0; item < printers->count(); ++item) {
            EXPECT_THAT(printers->itemText(item).toStdString(), Not(HasSubstr("PDF")));
        }
        EXPECT_FALSE(printing.dialog.findChild<QLineEdit*>("another")->isEnabled());
    });
    dialog.exec();
}

TEST_F(ChoosersOnTheDatabasesFolder, ThePrintDialogSpeaksSpanish) {
    const auto page = [](std::size_t /*number*/) { return Page{}; };
    user.expect([&](Screen& preview) {
        user.expect([&](Screen& printing) {
            for (auto* button : printing.dialog.findChildren<QPushButton*>()) {
                // Opens the part of the dialog that holds the further options, so that the
                // pictures taken below show them.
                if (button->text().contains("Opciones")) QTest::mouseClick(button, Qt::LeftButton);
            }
            printing.screenshot("print-dialog-options");
            printing.dialog.findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
            printing.screenshot("print-dialog-duplex");
            const std::set<std::string> texts = texts_of(printing.dialog);
            // These are the English words that the translation tables have to cover; one of them
            // among the texts means an entry that was not found.
            for (const char* english :
                 {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"}) {
                EXPECT_THAT(texts, Not(Contains(english)));
            }
            EXPECT_THAT(texts, testing::IsSupersetOf({"Páginas", "Impresión a doble cara", "Copias:"}));

            user.expect([](Screen& properties) {
                EXPECT_THAT(texts_of(properties.dialog), testing::IsSupersetOf({"Página", "Avanzado"}));
                const auto* paper = properties.dialog.findChild<QComboBox*>("pageSizeCombo");
                ASSERT_NE(paper, nullptr);
                EXPECT_EQ(paper->currentText().toStdString(), "Carta / ANSI A") << "the sheet of the reports' PDFs";
                properties.screenshot("print-properties");
            });
            QTest::mouseClick(printing.dialog.findChild<QPushButton*>("properties"), Qt::LeftButton);
        });
        preview.click("?Print");
    });
    deliver(suite, {"Prueba", suite.qrt, {1, 200, page}, {{1, 200, page}}});
}

TEST_F(ChoosersOnTheDatabasesFolder, AChooserNamesKindsInSpanishUnderHeadingsReadWhole) {
    write_file("nota.txt", "");
    std::filesystem::create_directory("anexos");
    user.expect([&](Screen& chooser) {
        auto* files = chooser.dialog.findChild<QFileSystemModel*>();
        wait_for_the_listing(*files);
        const QTreeView& list = *chooser.dialog.findChild<QTreeView*>();
        const QAbstractItemModel& shown = *list.model();
        std::map<std::string, std::string> kinds;
        for (int row = 0; row < shown.rowCount(list.rootIndex()); ++row) {
            const QModelIndex name = shown.index(row, 0, list.rootIndex());
            // The list's columns are name, size, kind and date, numbered from 0, so 2 is the kind
            // and 3 the date.
            kinds[name.data().toString().toStdString()] = name.siblingAtColumn(2).data().toString().toStdString();
            EXPECT_THAT(name.siblingAtColumn(3).data().toString().toStdString(),
                        testing::MatchesRegex("[0-9]{2}/[0-9]{2}/20[0-9]{2} [0-9]{2}:[0-9]{2}"));
        }
        // Looking up a name that was not listed gives an empty text, so a file absent from the
        // list fails here as well as one of the wrong kind.
        EXPECT_EQ(kinds["anexos"], "Carpeta");
        EXPECT_EQ(kinds["nota.txt"], "Archivo TXT");
        EXPECT_EQ(kinds["NVZ.DAT"], "Archivo DAT");

        const QHeaderView& headings = *chooser.dialog.findChild<QTreeView*>()->header();
        for (int column = 1; column < headings.count(); ++column) {
            const QString heading = headings.model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_THAT(heading.toStdString(), testing::AnyOf("Tamaño", "Tipo", "Última modificación"));
            // The column needs 14 pixels beyond the heading's own width: a heading of 60 pixels
            // wants a column of at least 74, or its text would be cut.
            EXPECT_GE(headings.sectionSize(column), headings.fontMetrics().horizontalAdvance(heading) + 14)
                << heading.toStdString();
        }
        chooser.screenshot("file-chooser");
    });
    choose_file({"Buscar Archivos", {{"Todos", "*.*"}}, std::filesystem::current_path().string()});
}

TEST_F(ChoosersOnTheDatabasesFolder, ThePrintDialogSpeaksOfFilesAsAColombianClerkDoes) {
    const auto page = [](std::size_t /*number*/) { return Page{}; };
    // "Fichero" is the word used in Spain. The pattern leaves out the first letter's case, and is
    // tried on each text, so that one leftover is named in the failure.
    const auto says_archivo = [](const std::set<std::string>& texts) {
        for (const std::string& text : texts) EXPECT_THAT(text, Not(testing::ContainsRegex("[Ff]ichero"))) << text;
    };
    user.expect([&](Screen& preview) {
        user.expect([&](Screen& printing) {
            auto* printers = printing.dialog.findChild<QComboBox*>("printers");
            printers->setCurrentIndex(printers->count() - 1);
            EXPECT_EQ(printers->currentText().toStdString(), "Imprimir a archivo (PDF)");
            const std::set<std::string> texts = texts_of(printing.dialog);
            EXPECT_THAT(texts, Contains("Archivo de salida:"));
            says_archivo(texts);
            printing.screenshot("print-dialog-to-file");

            user.expect([&](Screen& chooser) {
                EXPECT_EQ(chooser.title(), "Imprimir a archivo...");
                const std::set<std::string> texts = texts_of(chooser.dialog);
                EXPECT_THAT(texts, testing::IsSupersetOf({"Nombre del archivo:", "Archivos de tipo:"}));
                says_archivo(texts);
                chooser.screenshot("print-to-file-chooser");
                // The chooser and then the print dialog are both rejected, so the test reads their
                // words without printing a file.
                chooser.dialog.reject();
            });
            printing.dialog.findChild<QAbstractButton*>("fileBrowser")->click();
            printing.dialog.reject();
        });
        preview.click("?Print");
    });
    deliver(suite, {"Prueba", suite.qrt, {1, 200, page}, {{1, 200, page}}});
}

/// The entries that a right click on the row of `file` offers in a chooser's list, and that row.
std::pair<std::set<std::string>, QModelIndex> offered_on(Screen& chooser, const std::string& file) {
    auto* list = chooser.dialog.findChild<QTreeView*>();
    const QAbstractItemModel& shown = *list->model();
    QModelIndex row;
    for (int number = 0; number < shown.rowCount(list->rootIndex()); ++number) {
        const QModelIndex name = shown.index(number, 0, list->rootIndex());
        if (name.data().toString().toStdString() == file) row = name;
    }
    // A file that is not listed gives no entries and an invalid row, which the caller has to check
    // before it trusts the empty set.
    if (!row.isValid()) return {};
    const QPoint place = list->visualRect(row).center();
    // The row is selected first, as a menu's entries may depend on what is selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
    std::set<std::string> entries;
    // The menu holds up the call that opens it until it closes, so its entries can only be read by
    // something that runs meanwhile, and this timer does.
    QTimer look;  // gone with this call, should no menu open
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (const QAction* entry : menu->actions()) {
            // An entry that is present but hidden is not offered to the user, so it does not
            // count.
            if (entry->isVisible() && !entry->isSeparator()) entries.insert(entry->text().remove('&').toStdString());
        }
        // Without this the event sent below would not return.
        menu->close();
    });
    look.start(100);
    // What a right click sends; Qt's test clicks do not.
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, place, list->viewport()->mapToGlobal(place));
    QApplication::sendEvent(list->viewport(), &right_click);
    // The row is an index into the chooser's model, so it is good only while that chooser is open
    // and its list unchanged.
    return {entries, row};
}

TEST_F(ChoosersOnTheDatabasesFolder, NoChooserOffersToDeleteOrRenameAFile) {
    // The journal is a file that the choosers do list, and one whose loss would harm the database.
    const std::string journal = std::filesystem::path(database.address()).filename().string() + "-wal";
    const struct {
        const char* chooser;
        std::function<void()> open;
    } cases[] = {
        {"to read",
         [] {
             choose_file({"Buscar Archivos", {{"Todos", "*.*"}}, std::filesystem::current_path()});
         }},
        {"to write", [] { choose_file_to_write("Imprimir a archivo", QDir::currentPath()); }},
    };
    for (const auto& [chooser, open] : cases) {
        SCOPED_TRACE(chooser);
        user.expect([&](Screen& files) {
            wait_for_the_listing(*files.dialog.findChild<QFileSystemModel*>());
            const auto [entries, row] = offered_on(files, journal);
            ASSERT_TRUE(row.isValid());
            // Had no menu opened, the checks below for missing entries would all pass on an empty
            // set.
            EXPECT_THAT(entries, Not(IsEmpty())) << "the menu opened";
            for (const std::string& entry : entries) EXPECT_THAT(entry, Not(testing::HasSubstr("fichero")));
            // Looked for in both languages, so that an entry whose translation was not found is
            // caught too.
            for (const char* entry :
                 {"Borrar", "Cambiar de nombre", "Nueva carpeta", "Delete", "Rename", "New Folder"}) {
                EXPECT_THAT(entries, Not(Contains(entry)));
            }
            EXPECT_FALSE(row.flags() & Qt::ItemIsEditable) << "a name that F2 could change";
            EXPECT_FALSE(files.shows("newFolderButton"));
            // The menu is not the only way to delete: the key by itself must leave the selected
            // file in place.
            files.press(Qt::Key_Delete);
            EXPECT_TRUE(std::filesystem::exists(journal));
        });
        open();
    }
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

// A report's logo comes from a setting that anyone may have written; Qt's image reader opens whatever it names. A
// logo that names a file of the database gives way to the default, as one that is not there does.
TEST_F(ChoosersOnTheDatabasesFolder, NoPictureIsReadFromTheDatabasesFiles) {
    std::filesystem::create_hard_link(database.address(), "otro-nombre.db");
    // A real picture, though a tiny one, to show that a setting which names a proper file is still
    // followed.
    QImage(7, 5, QImage::Format_RGB32).save("logo.png");
    const incapacity::Liquidation liquidation{.lines = {{.empleado = "4502"}}};
    // Gives the name of the picture that the report's first page ends up with for a given setting.
    const auto logo_of_report = [&](const std::filesystem::path& setting) {
        suite.qrt.logo = setting.string();
        return incapacity::printed_report(suite, liquidation).page(1).pictures.at(0).file;
    };
    std::vector<std::filesystem::path> files = database_files;
    // The fourth name is a hard link to the database, so telling the files apart by their names is
    // not enough.
    files.emplace_back("otro-nombre.db");
    for (const auto& file : files) {
        // Asked of the drawing code directly as well, since it must read nothing from these files
        // even when a page names one of them.
        EXPECT_TRUE(fitted({{0, 0, 2'000, 760}, file}).image.isNull()) << file;
        EXPECT_EQ(logo_of_report(file), "VORTEL.JPG") << file;
        EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held)) << file;
    }
    EXPECT_EQ(logo_of_report("logo.png"), "logo.png");
    EXPECT_EQ(logo_of_report("falta.png"), "VORTEL.JPG");
}

TEST_F(ChoosersOnTheDatabasesFolder, NoFileOfOursOpensTheDatabasesFiles) {
    for (const auto& file : database_files) {
        const std::string name = file.filename().string();
        EXPECT_THROW(InputFile{file}, FileError) << name;
        EXPECT_THROW(OutputFile{file}, FileError) << name;
        // The same files are named in other forms, here through `./` and below by leaving the
        // folder and coming back into it, so the refusal cannot rest on comparing the path's text.
        EXPECT_THROW(TraceLog{"./" + name}, FileError) << name;
        EXPECT_THROW(OutputFile{"../" + std::filesystem::current_path().filename().string() + "/" + name}, FileError)
            << name;
    }
    std::filesystem::create_hard_link(database.address(), "otro-nombre.db");
    EXPECT_THROW(InputFile{"otro-nombre.db"}, FileError);
    // `EXPECT_THROW` looks at the type alone, so the reason needs a catch of its own. Nothing is
    // checked here if no error comes, but the loop above already demands one for this file.
    try {
        InputFile{database.address()};
    } catch (const FileError& refused) {
        EXPECT_EQ(refused.reason, "es un archivo de la base de datos abierta");
    }
    // A refusal must come without opening and closing the file, as the closing alone would have
    // dropped the locks.
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

}  // namespace
}  // namespace dezor

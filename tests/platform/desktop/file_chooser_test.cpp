#include "platform/desktop/file_chooser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "frame/shipments/shipment_windows.h"
#include "platform/desktop/report/devices.h"
#include "platform/desktop/window_driver.h"
#include "platform/files/input_file.h"
#include "platform/files/output_file.h"
#include "support/payroll_test.h"
#include "windows/imports/criteria_windows.h"

namespace dezor {
namespace {

/// The POSIX locks that this process holds, by /proc/locks, on the files that these paths name: file, kind of lock
/// and bytes. A lock that the list repeats counts once, as SQLite may let a repeated read lock go while it works.
std::set<std::string> locks_held_on(const std::vector<std::filesystem::path>& files) {
    std::set<std::string> devices_and_inodes;
    for (const auto& file : files) {
        struct stat status {};
        if (stat(file.c_str(), &status) != 0) continue;
        devices_and_inodes.insert(
            fmt::format("{:02x}:{:02x}:{}", major(status.st_dev), minor(status.st_dev), status.st_ino));
    }
    std::ifstream listing("/proc/locks");
    std::set<std::string> held;
    for (std::string line; std::getline(listing, line);) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, device_and_inode, first, last;
        words >> number >> kind >> mode >> access >> pid >> device_and_inode >> first >> last;
        if (kind == "POSIX" && pid == std::to_string(getpid()) && devices_and_inodes.contains(device_and_inode)) {
            held.insert(fmt::format("{} {} {}-{}", device_and_inode, access, first, last));
        }
    }
    return held;
}

/// What a dialog says on its buttons, labels, frames and tabs, without the marks of their keys.
std::set<std::string> texts_of(const QWidget& dialog) {
    std::set<std::string> texts;
    const auto add = [&](QString text) { texts.insert(text.remove('&').toStdString()); };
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
        qputenv("HOME", std::filesystem::current_path().c_str());
    }

    ~ChoosersOnTheDatabasesFolder() override { qputenv("HOME", home_); }

    void SetUp() override {
        if (on_postgresql()) GTEST_SKIP() << "a server holds no locks on files of this process";
        write_file("NVZ.DAT", "");
        holding.emplace(db);
        add(Cns{.modulo = "PRUEBA", .consecutivo = 1});
        held = locks_held_on(database_files);
        ASSERT_THAT(held, Not(IsEmpty()));
    }

    /// Waits until `files` has listed the database's folder and named the kinds of its files. Files that its filter
    /// hides are listed all the same; a folder of a few files takes milliseconds.
    static void wait_for_the_listing(const QFileSystemModel& files) {
        const QString folder = QString::fromStdString(std::filesystem::current_path().string());
        EXPECT_TRUE(QTest::qWaitFor([&] { return files.rowCount(files.index(folder)) > 0; }, 5'000));
        QTest::qWait(500);
    }

    using Script = WindowDriver::Script;

    /// A chooser in sight of the database's files, which must leave every lock of the database in place.
    Script keeps_the_locks(const char* expected_title) {
        return [this, expected_title](Screen& chooser) {
            EXPECT_EQ(chooser.title(), expected_title);
            const auto* files = chooser.dialog.findChild<QFileSystemModel*>();
            ASSERT_NE(files, nullptr);
            wait_for_the_listing(*files);
            chooser.screenshot(expected_title);
            EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held)) << expected_title;
        };
    }

    const std::vector<std::filesystem::path> database_files{database.address(), database.address() + "-wal",
                                                            database.address() + "-shm"};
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
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

TEST_F(ChoosersOnTheDatabasesFolder, TheCriteriaWindowsFileKeepsTheDatabasesLocks) {
    write_file("Ausentismo01MS012026031.TXT", "");
    user.expect([&](Screen& window) {
        user.expect(keeps_the_locks("Archivos a Importar"));
        window.click("?LookupFile");
    });
    dezor_criterios_imp(suite, "APE");
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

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

TEST_F(ChoosersOnTheDatabasesFolder, NoReportIsPrintedOverTheDatabase) {
    const auto page = [](std::size_t /*number*/) { return Page{}; };
    const auto size = std::filesystem::file_size(database.address());
    user.expect([&](Screen& preview) {
        user.expect([&](Screen& printing) {
            printing.dialog.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(database.address()));
            printing.dialog.accept();
        });
        preview.click("?Print");
        EXPECT_TRUE(preview.is_open());
    });
    deliver(suite, {"Prueba", suite.qrt, {1, 200, page}, {{1, 200, page}}});
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("es un archivo de la base de datos abierta")));
    EXPECT_EQ(std::filesystem::file_size(database.address()), size);
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

TEST_F(ChoosersOnTheDatabasesFolder, ThePrintDialogSpeaksSpanish) {
    const auto page = [](std::size_t /*number*/) { return Page{}; };
    user.expect([&](Screen& preview) {
        user.expect([&](Screen& printing) {
            for (auto* button : printing.dialog.findChildren<QPushButton*>()) {
                if (button->text().contains("Opciones")) QTest::mouseClick(button, Qt::LeftButton);
            }
            printing.screenshot("print-dialog-options");
            printing.dialog.findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
            printing.screenshot("print-dialog-duplex");
            const std::set<std::string> texts = texts_of(printing.dialog);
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
            kinds[name.data().toString().toStdString()] = name.siblingAtColumn(2).data().toString().toStdString();
            EXPECT_THAT(name.siblingAtColumn(3).data().toString().toStdString(),
                        testing::MatchesRegex("[0-9]{2}/[0-9]{2}/20[0-9]{2} [0-9]{2}:[0-9]{2}"));
        }
        EXPECT_EQ(kinds["anexos"], "Carpeta");
        EXPECT_EQ(kinds["nota.txt"], "Archivo TXT");
        EXPECT_EQ(kinds["NVZ.DAT"], "Archivo DAT");

        const QHeaderView& headings = *chooser.dialog.findChild<QTreeView*>()->header();
        for (int column = 1; column < headings.count(); ++column) {
            const QString heading = headings.model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_THAT(heading.toStdString(), testing::AnyOf("Tamaño", "Tipo", "Última modificación"));
            EXPECT_GE(headings.sectionSize(column), headings.fontMetrics().horizontalAdvance(heading) + 14)
                << heading.toStdString();
        }
        chooser.screenshot("file-chooser");
    });
    choose_file({"Buscar Archivos", {{"Todos", "*.*"}}, std::filesystem::current_path().string()});
}

TEST_F(ChoosersOnTheDatabasesFolder, ThePrintDialogSpeaksOfFilesAsAColombianClerkDoes) {
    const auto page = [](std::size_t /*number*/) { return Page{}; };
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
                chooser.dialog.reject();
            });
            printing.dialog.findChild<QAbstractButton*>("fileBrowser")->click();
            printing.dialog.reject();
        });
        preview.click("?Print");
    });
    deliver(suite, {"Prueba", suite.qrt, {1, 200, page}, {{1, 200, page}}});
}

TEST_F(ChoosersOnTheDatabasesFolder, NoFileOfOursOpensTheDatabasesFiles) {
    for (const auto& file : database_files) {
        const std::string name = file.filename().string();
        EXPECT_THROW(InputFile{file}, FileError) << name;
        EXPECT_THROW(OutputFile{file}, FileError) << name;
        EXPECT_THROW(TraceLog{"./" + name}, FileError) << name;
        EXPECT_THROW(OutputFile{"../" + std::filesystem::current_path().filename().string() + "/" + name}, FileError)
            << name;
    }
    std::filesystem::create_hard_link(database.address(), "otro-nombre.db");
    EXPECT_THROW(InputFile{"otro-nombre.db"}, FileError);
    try {
        InputFile{database.address()};
    } catch (const FileError& refused) {
        EXPECT_EQ(refused.reason, "es un archivo de la base de datos abierta");
    }
    EXPECT_THAT(locks_held_on(database_files), testing::IsSupersetOf(held));
}

}  // namespace
}  // namespace dezor

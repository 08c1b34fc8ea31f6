#include "platform/desktop/desktop_prompts.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLocale>

#include "platform/desktop/dialog.h"
#include "platform/desktop/document_opener.h"
#include "platform/desktop/window_driver.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

class OnTheDesktop : public SuiteTest {
protected:
    WindowDriver user;
    DesktopPrompts desktop;
};

TEST_F(OnTheDesktop, OnlyADeliberateYesConfirms) {
    user.expect([](Screen& box) {
        EXPECT_THAT(box.labels(), HasSubstr("uno\n<b>dos</b>"));
        box.press(Qt::Key_Return);
    });
    EXPECT_FALSE(desktop.confirm({"uno|<b>dos</b>"}));

    user.expect([](Screen& box) { box.click("Sí"); });
    EXPECT_TRUE(desktop.confirm({"uno"}));
}

TEST_F(OnTheDesktop, EndingAtTheStopPromptClosesTheWindows) {
    Dialog dialog(suite, "Muestra");
    dialog.add_button("?Fail", "Fallar", [&] { desktop.stop("sin espacio"); });
    user.expect([&](Screen& window) {
        for (const std::string_view answer : {"Continuar", "Terminar"}) {
            user.expect([=](Screen& box) { box.click(answer); });
            window.click("?Fail");
            EXPECT_EQ(window.is_open(), answer == "Continuar");
        }
    });
    dialog.ask();
}

TEST_F(OnTheDesktop, TheCalendarStartsAtTheDateAndGivesTheDayPicked) {
    user.expect([](Screen& picker) {
        auto* calendar = picker.dialog.findChild<QCalendarWidget*>();
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 31));
        picker.screenshot("calendar");
        calendar->setSelectedDate(QDate(2028, 2, 29));
        picker.dialog.accept();
    });
    EXPECT_EQ(desktop.o_calendar(Date(2026, 3, 31)), Date(2028, 2, 29));
}

TEST_F(OnTheDesktop, QtsOwnDialogsSpeakSpanish) {
    const struct {
        const char* context;
        const char* english;
        const char* spanish;
    } cases[] = {
        // from Debian's translation of Qt
        {"QPrintDialog", "Print", "Imprimir"},
        {"QPlatformTheme", "Cancel", "Cancelar"},
        {"QFileSystemModel", "Date Modified", "Última modificación"},
        // what it lacks, for the print dialog and the file chooser
        {"QPrintSettingsOutput", "Pages", "Páginas"},
        {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
        {"QPrintSettingsOutput", "Off", "No"},
        {"QPrintSettingsOutput", "Long side binding", "Encuadernado por el lado largo"},
        {"QPrintSettingsOutput", "Short side binding", "Encuadernado por el lado corto"},
        {"QPrintPropertiesWidget", "Advanced", "Avanzado"},
        {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    };
    for (const auto& [context, english, spanish] : cases) {
        EXPECT_EQ(QCoreApplication::translate(context, english).toStdString(), spanish) << english;
    }
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 30), "d 'de' MMMM"), "30 de diciembre");
}

TEST_F(OnTheDesktop, TheDocumentOpenerSaysWhyNothingOpened) {
    write_file("xdg-open", "#!/bin/sh\ncase $1 in *.txt) exit 0;; *) exit 3;; esac\n");
    std::filesystem::permissions("xdg-open", std::filesystem::perms::owner_all);
    write_file("a.txt", "");
    write_file("a.raro", "");

    const QByteArray usual = qgetenv("PATH");
    qputenv("PATH", std::filesystem::current_path().c_str());
    for (const char* document : {"a.txt", "a.raro", "b.txt", "otra/a.txt"}) o_abrirdoc(prompts, document);
    qputenv("PATH", usual);
    EXPECT_THAT(prompts.messages, ElementsAre("No program associated with this file\r\na.raro|",
                                              "File not found\r\nb.txt|", "Path not found\r\notra/a.txt|"));
}

}  // namespace
}  // namespace dezor

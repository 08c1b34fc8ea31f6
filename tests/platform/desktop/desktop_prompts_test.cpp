/*
 * Exercises the desktop prompts, the calendar, the Spanish translations and the document opener
 * through real windows. Each test first queues a script with `user.expect` and then makes the call
 * that opens the window; the script acts on that window while the call is still waiting, and the
 * call's return value shows what the script's keys or clicks meant. A window opened from inside
 * another takes a script queued by the outer script. The later tests also replace PATH, so that a
 * small shell script in the working folder stands in for the desktop's own program for opening
 * documents.
 */
#include "platform/desktop/desktop_prompts.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLocale>
#include <QPlainTextEdit>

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
        // The message's `|` must come out as a line break, while its markup must stay as typed
        // characters and not turn into bold text.
        EXPECT_THAT(box.labels(), HasSubstr("uno\n<b>dos</b>"));
        // Enter is pressed as the box opens, with no answer chosen first, and has to count as a
        // no.
        box.press(Qt::Key_Return);
    });
    EXPECT_FALSE(desktop.confirm({"uno|<b>dos</b>"}));

    user.expect([](Screen& box) { box.click("Sí"); });
    EXPECT_TRUE(desktop.confirm({"uno"}));
}

TEST_F(OnTheDesktop, EnterOrSpaceOnAFocusedAnswerGivesThatAnswer) {
    const struct {
        const char* focused;
        const char* other;
        bool yes;
        // `ask` is worded so that true goes with the answer that lets the action happen. `stop`
        // returns false for "Terminar", so its two cases negate it to fit the same `yes` column.
        std::function<bool(DesktopPrompts&)> ask;
    } cases[] = {
        {"Sí", "Cancelar", true, [](DesktopPrompts& desktop) { return desktop.confirm({"¿Borra el envío?"}); }},
        {"Cancelar", "Sí", false, [](DesktopPrompts& desktop) { return desktop.confirm({"¿Borra el envío?"}); }},
        {"Terminar", "Continuar", true, [](DesktopPrompts& desktop) { return !desktop.stop("sin espacio"); }},
        {"Continuar", "Terminar", false, [](DesktopPrompts& desktop) { return !desktop.stop("sin espacio"); }},
    };
    // Four answers by three keys make twelve prompts. Both answers of each box are tried, so a key
    // that simply pressed the default button would fail in half of the cases.
    for (const auto& [focused, other, yes, ask] : cases) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            user.expect([&](Screen& box) {
                // From the other answer, so that the focus has moved as Tab moves it.
                box.tab_to(other);
                box.tab_to(focused);
                box.press(key);
                EXPECT_FALSE(box.is_open());
            });
            EXPECT_EQ(ask(desktop), yes) << focused << ", key " << key;
        }
    }
}

TEST_F(OnTheDesktop, EndingAtTheStopPromptClosesTheWindows) {
    Dialog dialog(suite, "Muestra");
    dialog.add_button("?Fail", "Fallar", [&] { desktop.stop("sin espacio"); });
    user.expect([&](Screen& window) {
        // "Continuar" has to come first: it leaves the window open for the second click, whereas
        // "Terminar" closes it.
        for (const std::string_view answer : {"Continuar", "Terminar"}) {
            // Queued just before the click, because that click does not return until the box it
            // opens has been answered.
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
        // 2028 is a leap year, so this day exists. It differs from the starting date in day, month
        // and year, so a result that kept part of the old date would show.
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
        // what it words as Spain does, in a Colombian clerk's words
        {"QPrintWidget", "Output &file:", "&Archivo de salida:"},
        {"QPrintDialog", "Print To File ...", "Imprimir a archivo..."},
        {"QFileDialog", "File &name:", "&Nombre del archivo:"},
        {"QFileDialog", "Files of type:", "Archivos de tipo:"},
        {"QFileDialog", "All Files (*)", "Todos los archivos (*)"},
    };
    // `translate` gives back the source text when it finds no translation, so a missing entry
    // fails here with the English words in place of the Spanish.
    for (const auto& [context, english, spanish] : cases) {
        EXPECT_EQ(QCoreApplication::translate(context, english).toStdString(), spanish) << english;
    }
    // Month names come from the default locale and not from the translations, so the locale has to
    // be Spanish as well.
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 30), "d 'de' MMMM"), "30 de diciembre");
}

/// A desktop that opens only the documents named abre.*, and finds no program for any other.
class WithFewPrograms : public OnTheDesktop {
protected:
    WithFewPrograms() {
        // The pattern wants a slash before `abre.`, so the script succeeds only when it is handed
        // a path with a folder in it; a bare `abre.txt` would exit with 3 like any other document.
        write_file("xdg-open", "#!/bin/sh\ncase $1 in */abre.*) exit 0;; *) exit 3;; esac\n");
        std::filesystem::permissions("xdg-open", std::filesystem::perms::owner_all);
        // PATH is replaced, not extended, so the machine's own `xdg-open` cannot be found by name.
        // The script still runs, as its first line gives the shell's full path.
        qputenv("PATH", std::filesystem::current_path().c_str());
    }
    ~WithFewPrograms() override { qputenv("PATH", usual_); }

    /// What the clerk reads in the window that only reads a document, after trying to type into it.
    static std::string read_in(Screen& viewer) {
        auto* text = viewer.dialog.findChild<QPlainTextEdit*>();
        text->setFocus();
        // An editable field would take the x and the deletion, and the text returned would no
        // longer equal what the caller expects.
        viewer.press(Qt::Key_X);
        viewer.press(Qt::Key_Delete);
        return text->toPlainText().toStdString();
    }

private:
    // Member initialisers run before the constructor's body, so this holds the PATH from before
    // the change.
    QByteArray usual_ = qgetenv("PATH");
};

TEST_F(WithFewPrograms, TheDocumentOpenerSaysInSpanishWhyNothingOpened) {
    write_file("abre.txt", "");
    // The length is given because the content holds NUL bytes, at which a plain literal would end:
    // four characters and four NULs make 8.
    write_file("NVZ.DAT", std::string("QU1 \0\0\0\0", 8));
    // Four documents give three messages: `abre.txt` opens and says nothing, `NVZ.DAT` exists but
    // has no program, `b.txt` is missing from a folder that exists, and `otra` is itself missing.
    for (const char* document : {"abre.txt", "NVZ.DAT", "b.txt", "otra/a.txt"}) o_abrirdoc(prompts, document);
    EXPECT_THAT(prompts.messages, ElementsAre("No hay un programa asociado a este archivo\r\nNVZ.DAT|",
                                              "Archivo no encontrado\r\nb.txt|", "Ruta no encontrada\r\notra/a.txt|"));
}

TEST_F(WithFewPrograms, ATextThatNoProgramOpensIsShownInAWindowThatOnlyReadsIt) {
    const std::string log =
        "Para el Proceso OGEN_TNPS - Generacion de Pagos a Tesoreria 30.12.2026\n"
        "        El Usuario ana De la Empresa 01\n"
        " VERSION 5.5\n"
        "Tercero No Encontrado 900123456 Préstamos\n"
        "Generacion NO Realizada de Tnp\n";
    write_file("RRU.txt", log);
    // A fixed-width file of the suite, in Windows-1252.
    write_file("reloj.txt", "1001 MU\xD1OZ 007.50\r\n");
    // Three scripts are queued for the three windows that the calls below open, in the same order:
    // `RRU.txt` once, then `reloj.txt` twice.
    user.expect([&](Screen& viewer) {
        EXPECT_EQ(viewer.title(), "RRU.txt - Solo lectura");
        EXPECT_THAT(viewer.labels(), HasSubstr("Ningún programa del escritorio abre este archivo, así que se muestra"));
        EXPECT_THAT(viewer.labels(), HasSubstr((std::filesystem::current_path() / "RRU.txt").string()));
        EXPECT_EQ(read_in(viewer), log);
        viewer.screenshot("trace_log_viewer");
        viewer.click("Cerrar");
    });
    user.expect([&](Screen& viewer) {
        // The single byte D1 has to be read as Ñ, and the carriage return before the line feed
        // must not show as a character of the text.
        EXPECT_EQ(read_in(viewer), "1001 MUÑOZ 007.50\n");
        viewer.press(Qt::Key_Escape);
    });
    user.expect(expect_keys_press_the_focused_button);
    desktop.open_document("RRU.txt");
    o_abrirdoc(prompts, "reloj.txt");
    o_abrirdoc(prompts, "reloj.txt");
    EXPECT_THAT(prompts.messages, IsEmpty());
    // The typing in the viewer must not have reached the file either.
    EXPECT_EQ(contents_of("RRU.txt"), log);
}

}  // namespace
}  // namespace dezor

#include <QApplication>
#include <QImage>
#include <QProgressDialog>
#include <QTimer>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include <fmt/ranges.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop/report/devices.h"
#include "platform/desktop/window_driver.h"
#include "platform/files/output_file.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using testing::StartsWith;

/// Reads a metafile as another program would, and gives its texts. One that does not add up fails the test.
std::vector<std::string> texts_in_metafile(const std::string& bytes) {
    const auto word = [&](std::size_t at) {
        return static_cast<unsigned char>(bytes.at(2 * at)) | static_cast<unsigned char>(bytes.at(2 * at + 1)) << 8;
    };
    const auto size_at = [&](std::size_t at) { return static_cast<std::size_t>(word(at) | word(at + 1) << 16); };
    int checksum = 0;
    for (std::size_t at = 0; at <= 10; ++at) checksum ^= word(at);
    EXPECT_EQ(checksum, 0);
    EXPECT_EQ(bytes.size(), 22 + 2 * size_at(14));

    std::vector<std::string> texts;
    std::size_t record = 20;
    for (; word(record + 2) != 0; record += size_at(record)) {
        if (word(record + 2) == 0x0A32) texts.push_back(bytes.substr(2 * (record + 7), word(record + 5)));
    }
    EXPECT_EQ(2 * (record + 3), bytes.size());
    return texts;
}

class ReportDevices : public SuiteTest {
protected:
    ReportDevices() {
        qrt.proceso = "prueba";
        qrt.tmpfile = "año";
        QImage logo(7, 5, QImage::Format_ARGB32);
        logo.fill(Qt::red);
        logo.save("logo.png");
    }

    /// Under its header, a sheet on its side has room for two of these bands and an upright one for four.
    Report report(std::size_t bands, const std::string& band = "Niño") {
        const auto saying = [](std::string text) {
            return [=](std::size_t number) {
                return Page{.texts = {{{0, 0, 900, 200}, fmt::format("{} {}", text, number)}},
                            .rules = {{0, 200, 900}},
                            .pictures = {{{1000, 0, 500, 500}, "logo.png"}, {{2000, 0, 500, 500}, "missing.png"}}};
            };
        };
        return {"Prueba", qrt, {1, 1'750, saying("Hoja")}, {{bands, 3'000, saying(band)}}};
    }

    void deliver_to(std::string_view device, std::size_t bands) { deliver_to(device, report(bands)); }
    void deliver_to(std::string_view device, const Report& report) {
        qrt.destino = device;
        user.expect([](Screen&) {});
        deliver(suite, report);
    }

    WindowDriver user;
    Qrt& qrt = suite.qrt;
};

TEST_F(ReportDevices, PagesFollowThePaperAndAnImposedFont) {
    EXPECT_EQ(report(4).page_count(), 2);
    EXPECT_EQ(report(5).page_count(), 3);

    qrt.landscape = false;
    qrt.slcfont = true;
    qrt.typeface = "Courier";
    qrt.fontsize = 9;
    qrt.fontstyle = 0x1000 + 700;
    EXPECT_EQ(report(5).page_count(), 2);
    for (const PrintedText& text : report(5).page(2).texts) {
        EXPECT_EQ(text.typeface, (Typeface{.name = "Courier", .points = 9, .bold = true, .italic = true}));
    }
}

// Two bands fill a sheet on its side: the total takes the second to the next page rather than stand there alone.
TEST_F(ReportDevices, ATotalTakesTheBandBeforeItToTheNextPage) {
    const auto saying = [](std::string text) {
        return [=](std::size_t number) {
            return Page{.texts = {{{0, 0, 900, 200}, fmt::format("{} {}", text, number)}}};
        };
    };
    const auto texts_of = [](const Page& page) { return each(page.texts, &PrintedText::text); };
    const Report report{"Prueba",
                        qrt,
                        {1, 1'750, saying("Hoja")},
                        {{2, 3'000, saying("Niño")}, {.height = 300, .draw = saying("Total"), .opens_no_page = true}}};
    ASSERT_EQ(report.page_count(), 2);
    EXPECT_THAT(texts_of(report.page(1)), ElementsAre("Hoja 1", "Niño 0", "1 de 2"));
    EXPECT_THAT(texts_of(report.page(2)), ElementsAre("Hoja 2", "Niño 1", "Total 0", "2 de 2"));
}

TEST_F(ReportDevices, MetaFileLeavesAnImageForEachPageAndTheirList) {
    deliver_to("METAFILE", 5);
    EXPECT_EQ(contents_of("año.wsy"),
              "#REPORT,AT(229,1229,10500,6771),PAPER(PAPER:LETTER)#DETAIL,AT(,,,198)\r\n"
              "año001.wmf\r\naño002.wmf\r\naño003.wmf\r\n");
    EXPECT_THAT(texts_in_metafile(contents_of("año002.wmf")),
                ElementsAre("Hoja 2", "Ni\xF1o 2", "Ni\xF1o 3", "2 de 3"));
    EXPECT_THAT(prompts.documents, IsEmpty());
}

TEST_F(ReportDevices, EmailOpensAMessageWithThePagesAttached) {
    qrt.compania = "X\r\nBcc: otro";
    deliver_to("Email", 3);
    ASSERT_THAT(prompts.documents, ElementsAre("año.eml"));

    const std::string mail = contents_of("año.eml");
    EXPECT_THAT(mail, Not(HasSubstr("Bcc")));
    const std::size_t start = mail.find("\r\n\r\n", mail.find("filename*=UTF-8''a%C3%B1o002.wmf"));
    const std::string attached = mail.substr(start, mail.find("--", start) - start);
    EXPECT_EQ(QByteArray::fromBase64(attached.c_str()).toStdString(), contents_of("año002.wmf"));
}

// Two reports sent under one name, from two workstations or two windows, take turns: else the list of one would name
// pages that the other wrote over, and its message would carry them.
TEST_F(ReportDevices, SentUnderOneNameTakeTurnsSoThatTheirListNamesPagesOfOneReport) {
    deliver_to("METAFILE", report(11, "Primero"));
    const std::string first_list = contents_of("año.wsy");

    // Another workstation has put its pages in place, and holds its turn until its list is there.
    int holding[2];
    ASSERT_EQ(pipe(holding), 0);
    const pid_t another = fork();
    if (another == 0) {
        const TurnAtFile turn("año.wsy");
        (void)!write(holding[1], "!", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        OutputFile list("año.wsy");
        list.write(first_list);
        list.publish();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(holding[0], &held, 1), 1);
    deliver_to("Email", report(5, "Segundo"));
    int status = 0;
    waitpid(another, &status, 0);
    ASSERT_EQ(status, 0);

    std::set<std::string> bands;
    const std::string list = contents_of("año.wsy");
    for (const std::string_view page : split(list, '\n')) {
        if (!page.ends_with(".wmf\r")) continue;
        for (const std::string& text : texts_in_metafile(contents_of(std::string(page.substr(0, page.size() - 1))))) {
            if (!text.starts_with("Hoja") && text.find(" de ") == std::string::npos)
                bands.insert(text.substr(0, text.find(' ')));
        }
    }
    EXPECT_EQ(bands.size(), 1) << fmt::format("{}", fmt::join(bands, ", "));
}

// Another workstation that starts to send under the name while a report is on its way gets its turn only once the
// message is written: also when no report was ever sent under the name, and when it comes just as the list goes in
// place. Else it writes its pages over those that the message is about to carry.
TEST_F(ReportDevices, SentUnderOneNameGiveTheTurnToAnotherOnlyOnceTheMessageIsWritten) {
    deliver_to("METAFILE", report(3, "Antes"));
    const auto list_of = [](const char* name) { return std::filesystem::path(name) += ".wsy"; };
    const auto file_of = [](const std::filesystem::path& path) {
        struct stat found {};
        return stat(path.c_str(), &found) == 0 ? found.st_ino : 0;
    };
    const ino_t listed_before = file_of(list_of("año"));
    const struct {
        const char* name;
        const char* when;
        std::function<bool()> comes;
    } cases[] = {
        {"nuevo", "while the pages of the first report ever sent under the name are written",
         [] { return std::filesystem::exists("nuevo003.wmf"); }},
        {"año", "just as the list goes in place", [&] { return file_of(list_of("año")) != listed_before; }},
    };
    for (const auto& [name, when, comes] : cases) {
        SCOPED_TRACE(when);
        qrt.tmpfile = name;
        const std::filesystem::path mail = std::filesystem::path(name) += ".eml";
        const pid_t another = fork();
        if (another == 0) {
            while (!comes()) std::this_thread::sleep_for(std::chrono::microseconds(50));
            const TurnAtFile turn(list_of(name));
            _exit(std::filesystem::exists(mail) ? 0 : 1);
        }
        deliver_to("Email", report(80, "Primero"));
        int status = 0;
        waitpid(another, &status, 0);
        EXPECT_EQ(status, 0) << "the other workstation had its turn before the message was written";
    }
}

TEST_F(ReportDevices, DiscoWritesAPdfAndAFailureStillLeavesThePreview) {
    deliver_to("Disco", 5);
    EXPECT_THAT(contents_of("año.pdf"), testing::AllOf(StartsWith("%PDF"), HasSubstr("/Count 3")));

    qrt.tmpfile = "no\\existe";
    deliver_to("Disco", 5);
    EXPECT_THAT(prompts.stops, ElementsAre(StartsWith("no/existe.pdf")));
}

/// The window that tells which page is being printed, if one is open.
QProgressDialog* page_progress() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<QProgressDialog*>(window);
        if (progress && progress->isVisible()) return progress;
    }
    return nullptr;
}

// Each page is drawn as it is printed: its header looks at the progress, and the user stops at the fourth of ten.
class StoppedReport : public ReportDevices {
protected:
    /// Each time the progress has told its page: its text, value and maximum. `stop` is what the user does there.
    std::vector<std::string> deliver_stopping_at_page_4(
        std::string_view device,
        const std::function<void(Screen&)>& stop = [](Screen& progress) { progress.click("Cancelar"); }) {
        std::vector<std::string> told;
        bool loop_turned = false;
        const auto header = [&](std::size_t page) {
            QProgressDialog* progress = page_progress();
            if (!progress) return Page{};
            told.push_back(
                fmt::format("{} {}/{}", progress->labelText().toStdString(), progress->value(), progress->maximum()));
            if (page == 1) QTimer::singleShot(0, [&] { loop_turned = true; });
            if (page == 3) {
                EXPECT_TRUE(loop_turned) << "no event was handled while the pages were drawn";
            }
            if (page == 4) {
                Screen screen(*progress);
                stop(screen);
            }
            return Page{};
        };
        const auto line = [](std::size_t) { return Page{.texts = {{{0, 0, 900, 200}, "Niño"}}}; };
        qrt.destino = device;
        user.expect([](Screen& preview) { EXPECT_EQ(preview.title(), "Prueba"); });
        deliver(suite, {"Prueba", qrt, {1, 1'750, header}, {{20, 3'000, line}}});
        EXPECT_THAT(prompts.stops, IsEmpty());
        return told;
    }
};

TEST_F(StoppedReport, ALongPrintTellsItsPageKeepsTheScreenPaintedAndStops) {
    EXPECT_THAT(deliver_stopping_at_page_4("Disco"),
                ElementsAre("Imprimiendo la página 1 de 10 0/10", "Imprimiendo la página 2 de 10 1/10",
                            "Imprimiendo la página 3 de 10 2/10", "Imprimiendo la página 4 de 10 3/10"));
    EXPECT_FALSE(std::filesystem::exists("año.pdf")) << "a stopped print leaves no file that seems whole";
}

// The pages saved before the stop stay, but no list names them and no message takes them away.
TEST_F(StoppedReport, PageFilesStoppedHalfwayAreNeitherListedNorMailed) {
    for (const char* device : {"MetaFile", "Email"}) {
        EXPECT_THAT(deliver_stopping_at_page_4(device), Contains("Guardando la página 4 de 10 3/10")) << device;
        EXPECT_TRUE(std::filesystem::exists("año004.wmf")) << device;
        EXPECT_FALSE(std::filesystem::exists("año005.wmf")) << device;
        EXPECT_FALSE(std::filesystem::exists("año.wsy")) << device;
    }
    EXPECT_THAT(prompts.documents, IsEmpty());
}

// A long report takes a while to print or save, and the keyboard was on "Cancelar": an Enter or Space pressed again
// meanwhile, by a clerk who had pressed "Aceptar" and saw nothing happen, stopped the pages that were just asked for.
TEST_F(StoppedReport, AreStoppedByEscapeNotByAKeyPressedAgainWhileThePagesAreDrawn) {
    const struct {
        Qt::Key key;
        bool stops;
    } cases[] = {{Qt::Key_Escape, true}, {Qt::Key_Return, false}, {Qt::Key_Enter, false}, {Qt::Key_Space, false}};
    for (const char* device : {"Disco", "MetaFile"}) {
        for (const auto& [key, stops] : cases) {
            for (const char* file : {"año.pdf", "año.wsy", "año010.wmf"}) std::filesystem::remove(file);
            deliver_stopping_at_page_4(device, [key = key](Screen& progress) { progress.press(key); });
            const bool whole = std::filesystem::exists(device == std::string("Disco") ? "año.pdf" : "año.wsy");
            EXPECT_EQ(whole, !stops) << device << " key " << key;
        }
    }
}

// Another clerk's earlier list under the name would now name pages of two reports, its first ones written over; one
// stopped before its first page leaves that list whole.
TEST_F(StoppedReport, PageFilesStoppedHalfwayLeaveNoEarlierListNamingThePagesTheyWroteOver) {
    for (const char* device : {"MetaFile", "Email"}) {
        deliver_to("METAFILE", report(40, "Primero"));
        const std::string earlier = contents_of("año.wsy");
        ASSERT_THAT(earlier, HasSubstr("año010.wmf"));

        QTimer::singleShot(0, [] { Screen(*page_progress()).click("Cancelar"); });
        deliver_to(device, report(40, "Segundo"));
        EXPECT_EQ(contents_of("año.wsy"), earlier) << device << " stopped before its first page";

        deliver_stopping_at_page_4(device);
        EXPECT_FALSE(std::filesystem::exists("año.wsy")) << device << " stopped at its fourth page";
    }
}

TEST_F(ReportDevices, ThePreviewTurnsPagesAndOpensOnlyWhenThereAreSome) {
    deliver(suite, report(0));
    user.expect([](Screen& preview) {
        EXPECT_TRUE(preview.dialog.isMaximized());
        EXPECT_FALSE(preview.enabled("?Previous"));
        preview.type("?Page", "99");
        EXPECT_FALSE(preview.enabled("?Next"));
        preview.click("?Previous");
        EXPECT_EQ(preview.text("?Page"), "2");
        // Away from both ends, every page button is offered to the keyboard.
        expect_keys_press_the_focused_button(preview);
    });
    deliver(suite, report(5));
}

TEST_F(ReportDevices, TheChoiceRefusesAMissingFolderAndCancellingChangesNothing) {
    set("RPT:Logo", "logo.png");
    user.expect([&](Screen& dialog) {
        dialog.choose("?QRT:Destino", "Disco (PDF)");
        dialog.screenshot("device");
        dialog.type("?QRT:TmpFile", "no/existe");
        dialog.click("Aceptar");
        EXPECT_EQ(prompts.messages.size(), 1U);
        dialog.type("?QRT:TmpFile", "marzo");
        dialog.click("Aceptar");
    });
    EXPECT_TRUE(o_getdev(suite));

    user.expect([](Screen& dialog) {
        dialog.choose("?QRT:Destino", "Email");
        dialog.click("Cancelar");
    });
    EXPECT_FALSE(o_getdev(suite));
    EXPECT_EQ(suite.global_response, Response::cancelled);
    EXPECT_EQ(fmt::format("{} {} {}", qrt.destino, qrt.tmpfile, qrt.logo), "Disco marzo logo.png");
}

}  // namespace
}  // namespace dezor

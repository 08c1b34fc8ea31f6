#include "frame/console/console_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <filesystem>
#include <fstream>
#include <thread>

#include "frame/console/shipment_codes.h"
#include "frame/shipments/exchange_record.h"
#include "frame/shipments/shipment_windows.h"
#include "platform/desktop/desktop_prompts.h"
#include "platform/desktop/window_driver.h"
#include "platform/dictionary/security.h"
#include "support/lock_wait.h"
#include "support/payroll_test.h"
#include "windows/imports/criteria_windows.h"

namespace dezor {
namespace {

using testing::Each;
using testing::StartsWith;

class ConsoleScreen : public SuiteTest {
protected:
    ConsoleScreen() {
        load_demo();
        user.leave_alone("Generando Reportes...");
    }

    Outcome open(std::string_view shipment, const WindowDriver::Script& script) {
        glo.envio = shipment;
        user.expect(script);
        return ztgen_winnovedades(suite);
    }

    /// Presses a button that opens a window, in which `script` goes on.
    void through(Screen& screen, std::string_view button, const WindowDriver::Script& script) {
        user.expect(script);
        screen.click(button);
    }

    void choose_report_device(std::string_view device) {
        user.expect([device](Screen& devices) {
            devices.choose("?QRT:Destino", device);
            devices.type("?QRT:TmpFile", "informe");
            devices.screenshot("report-device");
            devices.click("?Ok");
        });
    }

    WindowDriver user;
};

TEST_F(ConsoleScreen, OffersTheShipmentOnceItIsGenerated) {
    const Outcome outcome = open("EM", [&](Screen& console) {
        EXPECT_FALSE(console.shows("?Button4") || console.shows("?Button8") || console.shows("?Button9"));
        console.click("Generación a Nómina");
        console.screenshot("console");
        EXPECT_THAT(console.labels(), HasSubstr("849,909.50"));

        through(console, "Consulta de Novedades Generadas", [](Screen& list) {
            list.screenshot("novelties");
            list.type("search", "henao");
            EXPECT_THAT(list.rows(), ElementsAre(StartsWith("3|1007|Henao Quiceno Diana Paola|5011|Embargo civil|")));
        });
        through(console, "Informe de Novedades Generadas", [](Screen& page) { page.screenshot("novelty-report"); });
    });
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_THAT(prompts.stops, IsEmpty());
}

TEST_F(ConsoleScreen, ForgetsTheLastRunWhenItsKeyChanges) {
    const auto shows_the_run = [](Screen& console) {
        return console.shows("?Button4") && console.shows("?Button8") && console.shows("?Button9") &&
               console.labels().find("Generado:") != std::string::npos;
    };
    open("EM", [&](Screen& console) {
        console.click("Generación a Nómina");
        ASSERT_TRUE(shows_the_run(console));
        EXPECT_EQ(console.text("?GLO:TREG"), "100%");

        console.type("?GLO:PRD", "1");
        console.screenshot("console-another-period");
        EXPECT_FALSE(console.shows("?Button4") || console.shows("?Button8") || console.shows("?Button9"));
        EXPECT_THAT(console.labels(), Not(HasSubstr("Generado:")));
        EXPECT_EQ(console.text("?GLO:TREG"), "0%");
        console.type("?GLO:PRD", "2");
        EXPECT_TRUE(shows_the_run(console));

        // The first half of March belongs to another payroll class.
        console.type("?GLO:CLASE_NOM", "02");
        EXPECT_FALSE(console.shows("?Button4"));
        console.type("?GLO:CLASE_NOM", "01");
        EXPECT_TRUE(shows_the_run(console));

        console.type("?loc:envio", "AU");
        EXPECT_FALSE(console.shows("?Button4"));
        EXPECT_THAT(console.labels(), Not(HasSubstr("Generado:")));
        console.type("?loc:envio", "EM");
        EXPECT_TRUE(shows_the_run(console));
    });
}

/// A clerk who clears the year, or the payroll type, to type it again kept nothing of the rest of its key: the month
/// and period, or the class, were blanked too, to be typed again or taken from a lookup.
TEST_F(ConsoleScreen, AKeyFieldClearedLeavesTheRestOfItsKeyAsTyped) {
    open("EM", [&](Screen& console) {
        console.type("?GLO:ANO", "");
        EXPECT_EQ(console.text("?GLO:MES"), "03");
        EXPECT_EQ(console.text("?GLO:PRD"), "2");
        console.type("?GLO:ANO", "2026");
        EXPECT_EQ(console.text("?GLO:MES") + console.text("?GLO:PRD"), "032");

        console.type("?GLO:TIPO_NOM", "");
        EXPECT_EQ(console.text("?GLO:CLASE_NOM"), "01");
        console.type("?GLO:TIPO_NOM", "QN");
        console.click("Generación a Nómina");
        EXPECT_THAT(console.labels(), HasSubstr("849,909.50"));
    });
    EXPECT_EQ(glo.ano.str() + glo.mes.str() + glo.prd.str(), "2026032");
}

/// A clerk who types another payroll type and goes straight to the period's "..." means the periods of that payroll:
/// they were the periods of a payroll of the new type and the class read before, one that does not exist.
TEST_F(ConsoleScreen, ThePeriodLookupOffersThePeriodsOfThePayrollTypedJustBefore) {
    open("EM", [&](Screen& console) {
        console.type_only("?GLO:TIPO_NOM", "MS");
        user.expect([](Screen& payrolls) {
            ASSERT_EQ(payrolls.title(), "Nóminas");
            const std::vector<std::string> rows = payrolls.rows();
            const auto monthly =
                std::ranges::find_if(rows, [](const std::string& row) { return row.starts_with("MS|02|"); });
            ASSERT_NE(monthly, rows.end());
            payrolls.activate(static_cast<int>(monthly - rows.begin()));
        });
        user.expect([](Screen& periods) {
            EXPECT_EQ(periods.title(), "Periodos de la Nómina MS 02");
            EXPECT_THAT(periods.rows(), ElementsAre(StartsWith("2026|03|1|Marzo|"), StartsWith("2026|04|1|Abril|")));
            periods.activate(1);
        });
        console.click("?CallLookup");
        EXPECT_EQ(console.text("?GLO:TIPO_NOM") + console.text("?GLO:CLASE_NOM"), "MS02");
    });
    EXPECT_EQ(glo.ano.str() + glo.mes.str() + glo.prd.str(), "2026041");
}

/// The loan and severance generators run from their options window, whose bar must move, and the console shows
/// the finished run in full, as for any other shipment.
TEST_F(ConsoleScreen, TheBarMovesInTheOptionsWindowsAndIsFullAfterTheirRun) {
    DesktopPrompts desktop;
    std::vector<int> seen;
    prompts.on_progress = [&] {
        desktop.progress();
        const auto* window = QApplication::activeModalWidget();
        seen.push_back(window->findChild<QProgressBar*>("?GLO:TREG")->value());
    };
    const auto run_from_options = [&](std::string_view shipment, const WindowDriver::Script& choose) {
        seen.clear();
        open(shipment, [&](Screen& console) {
            through(console, "?Button3", choose);
            EXPECT_EQ(console.text("?GLO:TREG"), "100%");
        });
        EXPECT_GT(db.count<Nvn>(), 0);
        EXPECT_THAT(seen, Not(IsEmpty())) << shipment;
        EXPECT_TRUE(std::ranges::is_sorted(seen)) << shipment;
        EXPECT_GT(seen.back(), 0) << shipment;
    };
    run_from_options("PR", [](Screen& options) { options.click("Continuar"); });
    run_from_options("CE", [](Screen& options) {
        options.choose("?LOC:FPAGO", "Empresa");
        options.click("Continuar");
    });
}

TEST_F(ConsoleScreen, ExportsAndExtractsAShipmentThatTheImportBringsBack) {
    std::vector<Nvn> generated;
    open("EM", [&](Screen& console) {
        console.click("?Button3");
        generated = novelties();
        through(console, "Exportación Remota", [](Screen& window) {
            window.type("?GLO:NVZ", "envio.dat");
            window.click("Borrar Anteriror ?");
            window.screenshot("export");
            window.click("Realizar Exportación");
        });
        through(console, "Extracción de Novedades", [](Screen& window) {
            window.screenshot("extraction");
            window.click("Realizar Extracción");
        });
        EXPECT_FALSE(console.is_open());
    });
    ASSERT_EQ(db.count<Nvn>() + db.count<Tev>(), 0);

    prompts.chosen_file = "envio.dat";
    user.expect([](Screen& window) {
        window.click("?LookupFile");
        window.type("?loc:envio", "MA");
        window.screenshot("import");
        window.click("Realizar Importación");
    });
    EXPECT_EQ(ztgen_impnvn(suite), Outcome::done);

    const std::vector<Nvn> imported = novelties();
    ASSERT_EQ(imported.size(), 4);
    for (std::size_t at = 0; Nvn expected : generated) {
        expected.cnsnvn = imported[at].cnsnvn;
        expected.envio = "MA";
        expected.nrocontrato = expected.org.tp_contr = expected.org.cdg_ccf = "";
        expected.hrs_dia = 0;
        EXPECT_EQ(imported[at++], expected);
    }
    EXPECT_EQ(db.find<Tev>("QN", "01", "2026", "03", "2", "MA").value().t_valores, 849'909.5);
}

// The export window shares the console's payroll and period: typing another there leaves the console on a run that is
// not generated, whose buttons go, and the next Enter must not generate it.
TEST_F(ConsoleScreen, AButtonThatGoesAfterItsWindowClosesLeavesTheKeyboardOffTheGeneration) {
    open("AU", [&](Screen& console) {
        console.tab_to("Generación a Nómina");
        console.press(Qt::Key_Return);
        ASSERT_EQ(db.count<Nvn>(), 6);

        user.expect([](Screen& window) {
            window.type("?GLO:CLASE_NOM", "02");
            window.type("?GLO:TIPO_NOM", "MS");
            window.type("?GLO:PRD", "1");
            window.tab_to("Salir");
            window.press(Qt::Key_Return);
        });
        console.tab_to("Exportación Remota");
        console.press(Qt::Key_Space);
        ASSERT_EQ(console.text("?GLO:TIPO_NOM") + console.text("?GLO:CLASE_NOM") + console.text("?GLO:PRD"), "MS021");
        EXPECT_FALSE(console.shows("Exportación Remota"));
        EXPECT_TRUE(console.has_focus("Salir"));

        console.press(Qt::Key_Return);
        EXPECT_FALSE(console.is_open());
    });
    EXPECT_EQ(db.count<Nvn>(), 6);
}

/// A mouse event as the window system gives it, at a place on the screen and a moment in milliseconds.
void send_mouse(QWidget& widget, QEvent::Type type, QPoint place, ulong moment) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, widget.mapFromGlobal(QPointF(place)), QPointF(place), Qt::LeftButton, held, {});
    event.setTimestamp(moment);
    QApplication::sendEvent(&widget, &event);
}

// A double click where one click is due: the first click opens the export window, and the second lands on what that
// window has under the pointer. On a screen of 1280x800 that is "Borrar Anteriror ?", which would recreate the exchange
// file and lose the shipments exported into it before.
TEST_F(ConsoleScreen, TheSecondClickOfADoubleClickOnExportationTicksNothingInTheWindowItOpens) {
    const std::string earlier =
        copiar_nvz({.tipo_nom = "MS", .clase_nom = "02", .envio = "AU", .ano = "2026", .mes = "03", .periodo = "1"});
    std::ofstream("envio.dat", std::ios::binary) << earlier;

    open("EM", [&](Screen& console) {
        console.click("?Button3");
        QWidget& button = *console.find("Exportación Remota");
        const QPoint place = button.mapToGlobal(button.rect().center());
        constexpr ulong first = 4'000'000'000;
        user.expect([&](Screen& window) {
            window.type("?GLO:NVZ", "envio.dat");
            QWidget& box = *window.find("Borrar Anteriror ?");
            window.dialog.move(window.dialog.pos() + place - box.mapToGlobal(box.rect().center()));
            QWidget& under = *window.dialog.childAt(window.dialog.mapFromGlobal(place));
            ASSERT_EQ(&under, &box);
            send_mouse(under, QEvent::MouseButtonPress, place, first + 120);
            send_mouse(under, QEvent::MouseButtonDblClick, place, first + 120);
            send_mouse(under, QEvent::MouseButtonRelease, place, first + 180);
            EXPECT_FALSE(dynamic_cast<QCheckBox&>(box).isChecked());
            window.click("Realizar Exportación");
        });
        send_mouse(button, QEvent::MouseButtonPress, place, first);
        send_mouse(button, QEvent::MouseButtonRelease, place, first + 60);
    });
    std::ifstream file("envio.dat", std::ios::binary);
    const std::string exported((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(exported.size(), 5 * nvz_record_size);
    EXPECT_TRUE(exported.starts_with(earlier)) << "the shipment exported before is gone";
}

void send_key(QWidget& widget, QEvent::Type type, ulong moment, bool repeated = false, Qt::Key key = Qt::Key_Return) {
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Escape ? "\x1b" : "\r", repeated);
    event.setTimestamp(moment);
    QApplication::sendEvent(&widget, &event);
}

// Enter pressed twice where once was due, or held down: the first press opens the export window, and the second
// lands in its first field, where Enter presses "Realizar Exportación". The shipment went into the file that the window
// proposed, before the clerk had seen the window, let alone chosen the file.
TEST_F(ConsoleScreen, ASecondEnterAtOnceOrAHeldOneExportsNothingFromTheWindowThatTheFirstOpened) {
    struct Case {
        const char* why;
        ulong later;
        bool repeated;
        std::size_t records;
        ulong released = 60;  ///< the first press's release, or the release that the window system sends with a repeat
    };
    const Case cases[] = {
        {"Enter pressed twice at once", 120, false, 0},
        {"Enter held down", 900, true, 0},
        // The window system does not always mark a repeat: it then sends a release and a press at one moment.
        {"Enter held down, a repeat left unmarked", 900, false, 0, 900},
        {"an Enter pressed once the window is in sight exports", 1'200, false, 4},
    };
    open("EM", [&](Screen& console) {
        console.click("?Button3");
        ulong moment = 4'000'000'000;
        for (const Case& test : cases) {
            SCOPED_TRACE(test.why);
            std::string file;
            user.expect([&](Screen& window) {
                file = window.text("?GLO:NVZ");
                std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
                QWidget& field = window.dialog.focusWidget() ? *window.dialog.focusWidget() : window.dialog;
                send_key(field, QEvent::KeyRelease, moment + test.released);
                send_key(field, QEvent::KeyPress, moment + test.later, test.repeated);
                send_key(field, QEvent::KeyRelease, moment + test.later + 60, test.repeated);
                EXPECT_EQ(window.is_open(), test.records == 0);
            });
            QWidget& button = *console.find("Exportación Remota");
            button.setFocus();
            send_key(button, QEvent::KeyPress, moment);
            EXPECT_EQ(std::filesystem::file_size(file), test.records * nvz_record_size);
            moment += 10'000;
        }
    });
}

// The other way round: the first Enter takes a payroll in its lookup and closes it, and the second lands in the
// console's next field, where Enter generates. The shipment was generated for a payroll the clerk had only just picked.
TEST_F(ConsoleScreen, ASecondEnterAtOnceAfterTheOneThatTookAPayrollInItsLookupGeneratesNothing) {
    constexpr ulong moment = 4'000'000'000;
    open("EM", [&](Screen& console) {
        user.expect([&](Screen& lookup) {
            const std::vector<std::string> rows = lookup.rows();
            const auto payroll =
                std::ranges::find_if(rows, [](const std::string& row) { return row.starts_with("QN|01|"); });
            ASSERT_NE(payroll, rows.end());
            lookup.select(static_cast<int>(payroll - rows.begin()));
            send_key(lookup.dialog.focusWidget() ? *lookup.dialog.focusWidget() : lookup.dialog, QEvent::KeyPress,
                     moment);
        });
        console.type_only("?GLO:TIPO_NOM", "XX");
        console.press(Qt::Key_Return);
        ASSERT_EQ(console.text("?GLO:TIPO_NOM") + console.text("?GLO:CLASE_NOM"), "QN01");

        QWidget& field = console.dialog.focusWidget() ? *console.dialog.focusWidget() : console.dialog;
        send_key(field, QEvent::KeyRelease, moment + 60);
        send_key(field, QEvent::KeyPress, moment + 150);
        send_key(field, QEvent::KeyRelease, moment + 210);
        EXPECT_EQ(db.count<Nvn>(), 0);
        EXPECT_THAT(prompts.messages, IsEmpty());
    });
    EXPECT_EQ(db.count<Nvn>(), 0);
}

// Enter pressed twice where once was due, or held down, on a code just typed: the first press takes the code and moves
// on to the next field, and the second press or the repeats land there, where Enter generates. The shipment was
// generated before the clerk had looked at the rest of the key. An Enter pressed there afterwards still generates.
TEST_F(ConsoleScreen, ASecondEnterAtOnceOrAHeldOneOnATypedCodeGeneratesNothingInTheNextField) {
    const struct {
        const char* why;
        ulong later;
        bool repeated;
        ulong released;  ///< the first press's release, or the release that the window system sends with a repeat
        int rows;
    } cases[] = {
        {"Enter pressed twice at once", 150, false, 60, 0},
        {"Enter held down", 700, true, 700, 0},
        {"Enter held down, a repeat left unmarked", 700, false, 700, 0},
        {"Enter pressed again once let go", 1'200, false, 60, 6},
    };
    open("AU", [&](Screen& console) {
        ulong moment = 4'000'000'000;
        for (const auto& [why, later, repeated, released, rows] : cases) {
            SCOPED_TRACE(why);
            console.type_only("?GLO:TIPO_NOM", console.text("?GLO:TIPO_NOM"));
            send_key(*console.find("?GLO:TIPO_NOM"), QEvent::KeyPress, moment);
            ASSERT_TRUE(console.has_focus("?GLO:CLASE_NOM"));

            QWidget& next = *console.find("?GLO:CLASE_NOM");
            send_key(next, QEvent::KeyRelease, moment + released, repeated);
            send_key(next, QEvent::KeyPress, moment + later, repeated);
            send_key(next, QEvent::KeyRelease, moment + later + 60);
            EXPECT_EQ(db.count<Nvn>(), rows);
            moment += 10'000;
        }
    });
}

TEST_F(ConsoleScreen, TheExtractionWarnsOfAManualShipmentAndIgnoresAStrayEnter) {
    add(Nvn{.tipo_nom = "QN", .clase_nom = "01", .envio = "MA", .ano = "2026", .mes = "03", .periodo = "2"});
    glo.envio = "MA";
    user.expect([](Screen& window) {
        window.press(Qt::Key_Return);
        // Also once the focus has gone through a button on its way back to a field.
        window.tab_to("?CallLookup");
        window.tab_to("?GLO:TIPO_NOM");
        window.press(Qt::Key_Return);
    });
    ztgen_extraenv(suite);
    EXPECT_THAT(prompts.messages,
                ElementsAre(" ! Atención !   Envio Manual a Extraer MA| ! Atención ! Novedades manuales"));
    EXPECT_EQ(db.count<Nvn>(), 1);
}

// Rows typed by hand come back from no generation: a manual shipment typed and the button clicked at once is warned of
// first, and only a press after the warning extracts it.
TEST_F(ConsoleScreen, TheExtractionOfAManualShipmentTypedWaitsForAPressAfterItsWarning) {
    add(Nvn{.tipo_nom = "QN", .clase_nom = "01", .envio = "MA", .ano = "2026", .mes = "03", .periodo = "2"});
    glo.envio = "HE";
    user.expect([&](Screen& window) {
        window.type_only("?GLO:ENVIO", "MA");
        window.click("Realizar Extracción");
        EXPECT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(db.count<Nvn>(), 1);
        EXPECT_TRUE(window.has_focus("?GLO:ENVIO"));
        window.click("Realizar Extracción");
    });
    EXPECT_EQ(ztgen_extraenv(suite), Outcome::done);
    EXPECT_THAT(prompts.messages,
                ElementsAre(" ! Atención !   Envio Manual a Extraer MA| ! Atención ! Novedades manuales"));
    EXPECT_EQ(db.count<Nvn>(), 0);
}

// A clerk at the keyboard presses the button that has the focus; Enter in a field still generates.
TEST_F(ConsoleScreen, EnterAndSpacePressTheFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        open("AU", [key](Screen& console) {
            console.tab_to("Salir");
            console.press(key);
            EXPECT_FALSE(console.is_open()) << key;
        });
        EXPECT_EQ(db.count<Nvn>(), 0) << key;
    }

    bool reported = false;
    open("AU", [&](Screen& console) {
        console.tab_to("Salir");
        console.tab_to("?loc:envio");
        console.press(Qt::Key_Return);
        EXPECT_THAT(console.labels(), HasSubstr("$ 1,200,000.00"));
        user.expect([&](Screen& page) { reported = page.shows("?Print"); });
        console.tab_to("Informe de Novedades Generadas");
        console.press(Qt::Key_Return);
        EXPECT_TRUE(console.is_open());
    });
    EXPECT_TRUE(reported);
    EXPECT_EQ(db.count<Nvn>(), 6);
    EXPECT_THAT(prompts.messages, Each(Not(HasSubstr("ya generado"))));
}

TEST_F(ConsoleScreen, StaysBoundToItsShipmentKind) {
    open("EM", [](Screen& console) {
        console.type("?loc:envio", "AU");
        console.click("?Button3");
    });
    EXPECT_THAT(prompts.messages, ElementsAre("Envio no corresponde al Modulo EM AU|!Revise envioEM",
                                              "Envio no corresponde al Modulo EM AU|Revise "));
    EXPECT_EQ(db.count<Nvn>(), 0);
}

TEST_F(ConsoleScreen, ListsTheGeneratorsSettingsWithItsSwitchesFirst) {
    set("APE:ManejoFeb", "X");
    open("AU", [&](Screen& console) {
        through(console, "Ve las Variables por Proceso?", [](Screen& viewer) {
            viewer.screenshot("variables");
            EXPECT_EQ(viewer.title(), "Ver Variables de Usuario para el Proceso Ogen_TNap");
            EXPECT_THAT(viewer.rows().at(0), HasSubstr("Debug"));
            EXPECT_THAT(viewer.rows(), Contains(testing::ContainsRegex("APE:ManejoFeb.*\\|X\\|")));
        });
    });
}

TEST_F(ConsoleScreen, StoresTheRulesDefinedUnderAltF12) {
    open("EM", [&](Screen& console) {
        user.expect([](Screen& security) {
            security.select(9, "controls");
            security.click("Inhabilitar");
            security.screenshot("security");
            security.choose("tabs", "Usuarios");
            security.click("Agregar usuario");
        });
        console.press(Qt::Key_F12, Qt::AltModifier);
    });
    open("EM", [](Screen& console) { EXPECT_FALSE(console.enabled("?Button3")); });

    suite.qrt.usuario = "luis";
    EXPECT_EQ(ztgen_winnovedades(suite), Outcome::refused);
}

// A double click on the button is two presses, and the list is read again after the first.
TEST_F(ConsoleScreen, TheSecurityScreenRemovesOnlyAUserThatIsHighlighted) {
    for (const char* usuario : {"ana", "luis", "marta"}) {
        add(Qrtder{.procedimiento = "ZTGEN:WINNOVEDADES", .usuario = usuario, .a_adi = 1});
    }
    open("EM", [&](Screen& console) {
        user.expect([](Screen& security) {
            security.choose("tabs", "Usuarios");
            security.select(2, "users");
            security.double_click("Quitar usuario");
        });
        console.press(Qt::Key_F12, Qt::AltModifier);
    });
    EXPECT_THAT(each(db.all<Qrtder>(), &Qrtder::usuario), ElementsAre("ana", "luis"));
}

TEST_F(ConsoleScreen, AsksWhichSeveranceToPayAndWhoPays) {
    open("CE", [&](Screen& console) {
        through(console, "?Button3", [](Screen& options) {
            EXPECT_FALSE(options.enabled("?GLO:PAGARCES"));
            options.choose("?GLO:TIPOPAGOCES", "P-Parciales");
            EXPECT_TRUE(options.enabled("?GLO:PAGARCES"));
            options.screenshot("severance");
            options.click("Cancelar");
        });
        through(console, "?Button3", [](Screen& options) { options.click("Continuar"); });
        EXPECT_EQ(db.count<Nvn>(), 0) << "a fund pays by default";

        through(console, "?Button3", [](Screen& options) {
            options.choose("?LOC:FPAGO", "Empresa");
            options.click("Continuar");
        });
    });
    EXPECT_GT(db.count<Nvn>(), 0);
    EXPECT_EQ(db.first<Tev>().value().numero, db.count<Nvn>());
}

TEST_F(ConsoleScreen, PrintsTheIncapacitiesItHasPaid) {
    open("IN", [&](Screen& console) {
        choose_report_device("MetaFile (una imagen por página)");
        user.expect([](Screen& preview) { preview.screenshot("incapacity-report"); });
        console.click("?Button3");
    });
    EXPECT_EQ(db.first<Tev>().value().numero, db.count<Nvn>());
    EXPECT_THAT(contents_of("informe001.wmf"), HasSubstr("Valores Liquidados por Concepto"));
}

/// The report's logo is a setting of its own: an installation that has not set it still pays its incapacities.
TEST_F(ConsoleScreen, PaysTheIncapacitiesWithoutALogoSetting) {
    db.execute(Sql("DELETE FROM VSV WHERE IDVARIABLE = ?", "RPT:Logo"));
    open("IN", [&](Screen& console) {
        choose_report_device("Archivo (texto)");
        user.expect([](Screen& preview) { EXPECT_EQ(preview.title(), "Liquidacion de Incapacidades"); });
        console.click("?Button3");
    });
    EXPECT_GT(db.count<Nvn>(), 0);
    EXPECT_THAT(contents_of("informe.syt"), StartsWith("EMPLEADO|APELLIDOS NOMBRES|"));
}

TEST_F(ConsoleScreen, RollsTheIncapacitiesBackWhenTheirWindowIsCancelled) {
    prompts.on_progress = [] {
        Screen progress(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        progress.click("?Progress:Cancel");
    };
    open("IN", [&](Screen& console) {
        choose_report_device("Archivo (texto)");
        console.click("?Button3");
    });
    EXPECT_EQ(db.count<Nvn>() + db.count<Tev>(), 0);
    EXPECT_THAT(prompts.stops, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists("informe.syt"));
}

// The run is the window's one handler: the help and the security screen would keep its transaction waiting for the
// clerk, and a rule stored there would find it open. Its Cancel still stops it.
TEST_F(ConsoleScreen, TheIncapacityWindowAnswersOnlyItsCancelWhileItRuns) {
    DesktopPrompts desktop;
    for (const bool cancels : {true, false}) {
        prompts.on_progress = [&] {
            desktop.progress();
            Screen progress(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
            progress.press(Qt::Key_F11, Qt::AltModifier);
            progress.press(Qt::Key_F12, Qt::AltModifier);
            if (cancels) progress.click("?Progress:Cancel");
        };
        open("IN", [&](Screen& console) {
            choose_report_device("Archivo (texto)");
            if (!cancels)
                user.expect([](Screen& preview) { EXPECT_EQ(preview.title(), "Liquidacion de Incapacidades"); });
            console.click("?Button3");
        });
        EXPECT_EQ(db.count<Tev>(), cancels ? 0 : 1);
        EXPECT_THAT(prompts.messages, Not(Contains(HasSubstr("ogen_tnic")))) << "neither help nor security";
        EXPECT_THAT(prompts.stops, IsEmpty());
    }
}

// The window comes up blank while its run waits for another workstation or loads the payroll. A clerk who sees
// nothing happen presses Enter again; the key reaches the window at the run's first turn, and must not stop it.
TEST_F(ConsoleScreen, TheIncapacityRunIsStoppedByEscapeNotByAKeyPressedAgainWhileItsWindowComesUp) {
    const struct {
        std::vector<Qt::Key> keys;
        bool stops;
    } cases[] = {
        {{Qt::Key_Escape}, true},  // first, since a run that stops leaves the episodes to be paid
        {{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}, false},
    };
    DesktopPrompts desktop;
    for (const auto& [keys, stops] : cases) {
        bool typed = false;
        prompts.on_progress = [&, &keys = keys] {
            if (!std::exchange(typed, true)) {
                Screen progress(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
                for (const Qt::Key key : keys) progress.press(key);
            }
            desktop.progress();
        };
        open("IN", [&, stops = stops](Screen& console) {
            choose_report_device("Archivo (texto)");
            if (!stops)
                user.expect([](Screen& preview) { EXPECT_EQ(preview.title(), "Liquidacion de Incapacidades"); });
            console.click("?Button3");
        });
        EXPECT_EQ(db.count<Tev>(), stops ? 0 : 1) << "key " << keys.front();
    }
}

class CodeForm : public ConsoleScreen {
protected:
    Outcome open(const WindowDriver::Script& script) {
        glo.envio = "AU";
        user.expect(script);
        return ztgen_enviomodulo(suite);
    }
};

TEST_F(CodeForm, ChangesOnlyTheSourcesOfItsShipmentKindAndLogsIt) {
    db.execute(Sql("UPDATE VSY SET ENVIO_PREST = 'AU'"));
    add(Qrtarc{.archivo = "VSY", .etiqueta = "Parametros"});
    open([](Screen& form) { form.click("?OK"); });
    EXPECT_EQ(db.count<Qrtlog>(), 0);

    open([&](Screen& form) {
        form.screenshot("code-form");
        EXPECT_FALSE(form.shows("?VSY:ENVIO_EMB"));
        user.expect([](Screen& lookup) { lookup.press(Qt::Key_Escape); });
        form.type("?VSY:ENVIO_PREST", "ZZ");
        EXPECT_TRUE(form.has_focus("?VSY:ENVIO_PREST"));
        form.type("?VSY:ENVIO_PREST", "RT");
        form.click("?OK");
    });
    EXPECT_EQ(db.first<Vsy>().value().envio_prest, "RT");
    EXPECT_THAT(each(db.all<Qrtlog>(), &Qrtlog::accion), ElementsAre(9, 2));
}

// Another workstation may change or delete the parameter row while the form is open. The change log then holds the
// row as it was and as it is stored, the other's code too; a row that is gone is said so, nothing is logged, and the
// form stays open with what was typed, where it closed as saved.
TEST_F(CodeForm, SavesOnTheRowAsItNowStandsAndSaysWhenAnotherUserDeletedIt) {
    add(Qrtarc{.archivo = "VSY", .etiqueta = "Parametros"});
    open([&](Screen& form) {
        form.type_only("?VSY:ENVIO_AUS", "CA");
        db.execute(Sql("UPDATE VSY SET ENVIO_INCAP = 'RT'"));
        form.click("?OK");
    });
    EXPECT_EQ(db.first<Vsy>().value().envio_incap, "RT");
    EXPECT_EQ(db.first<Vsy>().value().envio_aus, "CA");
    const std::vector<Qrtlog> log = db.all<Qrtlog>();
    ASSERT_EQ(log.size(), 2);
    EXPECT_THAT(log[0].imagen.str(), AllOf(HasSubstr("ENVIO_INCAP=RT"), HasSubstr("ENVIO_AUS=AU ")));
    EXPECT_THAT(log[1].imagen.str(), AllOf(HasSubstr("ENVIO_INCAP=RT"), HasSubstr("ENVIO_AUS=CA ")));

    db.execute(Sql("UPDATE VSY SET ENVIO_AUS = 'AU'"));
    db.execute(Sql("DELETE FROM QRTLOG"));
    const Outcome outcome = open([&](Screen& form) {
        form.type_only("?VSY:ENVIO_AUS", "IN");
        db.execute(Sql("DELETE FROM VSY"));
        form.click("?OK");
        EXPECT_TRUE(form.is_open());
        EXPECT_EQ(form.text("?VSY:ENVIO_AUS"), "IN");
        form.click("?Cancel");
    });
    EXPECT_NE(outcome, Outcome::done);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("borrar las Variables del Sistema")));
    EXPECT_EQ(db.count<Vsy>(), 0);
    EXPECT_EQ(db.count<Qrtlog>(), 0);
}

// Two clerks who change the same source's code from what they both read: the second "Aceptar" wrote over the first's
// code without a word. It is said, nothing is saved, and the form stays open with what was typed, now on the row as
// stored: the other's code of a source that the clerk left alone is shown, and a second "Aceptar" keeps it.
TEST_F(CodeForm, SavesNoCodeOverOneThatAnotherWorkstationChangedSinceTheFormReadIt) {
    db.execute(Sql("UPDATE VSY SET ENVIO_INCAP = 'AU'"));
    const Outcome outcome = open([&](Screen& form) {
        form.type_only("?VSY:ENVIO_AUS", "CA");
        db.execute(Sql("UPDATE VSY SET ENVIO_AUS = 'IN', ENVIO_INCAP = 'RT'"));
        form.click("?OK");
        EXPECT_TRUE(form.is_open());
        EXPECT_EQ(db.first<Vsy>().value().envio_aus, "IN");
        EXPECT_EQ(form.text("?VSY:ENVIO_AUS"), "CA");
        EXPECT_EQ(form.text("?VSY:ENVIO_INCAP"), "RT");
        form.screenshot("code-form-changed-meanwhile");
        form.click("?OK");
    });
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("Otro usuario acaba de cambiar Ausencias : a IN")));
    EXPECT_EQ(db.first<Vsy>().value().envio_aus, "CA");
    EXPECT_EQ(db.first<Vsy>().value().envio_incap, "RT");
}

// On an empty table, another workstation that creates the row first left this form refusing every "Aceptar", and the
// codes typed in it were lost on closing. It now goes on, as above, on the row that the other created.
TEST_F(CodeForm, GoesOnOnTheRowThatAnotherWorkstationCreatedWhileItWasTypedOnAnEmptyTable) {
    const Vsy created = db.first<Vsy>().value();
    db.execute(Sql("DELETE FROM VSY"));
    glo.envio = "";
    user.expect([&](Screen& form) {
        form.type_only("?VSY:ENVIO_CONTRATOS", "CO");
        form.type_only("?VSY:ENVIO_AUS", "CA");
        db.insert(created);
        form.click("?OK");
        EXPECT_TRUE(form.is_open());
        EXPECT_EQ(form.text("?VSY:ENVIO_INCAP"), "IN");
        EXPECT_EQ(form.text("?VSY:ENVIO_AUS"), "CA");
        EXPECT_THAT(form.labels(), HasSubstr("Cambiando Variables del Sistema"));
        form.screenshot("code-form-created-meanwhile");
        form.click("?OK");
    });
    EXPECT_EQ(ztgen_enviomodulo(suite), Outcome::done);
    EXPECT_THAT(prompts.stops,
                ElementsAre(AllOf(HasSubstr("crear las Variables del Sistema"), HasSubstr("Ausencias : a AU"))));
    ASSERT_EQ(db.count<Vsy>(), 1);
    const Vsy stored = db.first<Vsy>().value();
    EXPECT_EQ(stored.envio_aus, "CA");
    EXPECT_EQ(stored.envio_contratos, "CO");
    EXPECT_EQ(stored.envio_incap, "IN");
}

// Another program that stores the parameter row again, deleted and added under a new number, left this form refusing
// every "Aceptar" as though the row were gone, and the codes typed in it were lost on closing. It goes on, as above, on
// the row as now stored.
TEST_F(CodeForm, GoesOnOnTheRowThatAnotherProgramStoredAgainWhileItWasTyped) {
    const Outcome outcome = open([&](Screen& form) {
        form.type_only("?VSY:ENVIO_AUS", "CA");
        Vsy again = db.first<Vsy>().value();
        again.cnsvsy += 100;
        again.envio_incap = "RT";
        db.execute(Sql("DELETE FROM VSY"));
        db.insert(again);
        form.click("?OK");
        EXPECT_TRUE(form.is_open());
        EXPECT_EQ(form.text("?VSY:ENVIO_AUS"), "CA");
        EXPECT_EQ(form.text("?VSY:ENVIO_INCAP"), "RT");
        form.click("?OK");
        if (form.is_open()) form.click("?Cancel");
    });
    EXPECT_EQ(outcome, Outcome::done);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("borrar las Variables del Sistema")));
    ASSERT_EQ(db.count<Vsy>(), 1);
    EXPECT_EQ(db.first<Vsy>().value().envio_aus, "CA");
    EXPECT_EQ(db.first<Vsy>().value().envio_incap, "RT");
}

/// A code that another workstation is saving as the clerk presses "Aceptar" was logged as the clerk's change: the row
/// as it was had been read before the other's commit, and the row as stored after it.
TEST_F(CodeForm, LogsAsItWasTheChangeThatAnotherWorkstationCommitsWhileItSaves) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    add(Qrtarc{.archivo = "VSY", .etiqueta = "Parametros"});
    Database workstation(connect(database.address()));
    open([&](Screen& form) {
        form.type_only("?VSY:ENVIO_AUS", "CA");
        Transaction other(workstation);
        workstation.execute(Sql("UPDATE VSY SET ENVIO_INCAP = 'RT'"));
        std::thread committing = commit_once_another_waits(workstation, other, "");
        form.click("?OK");
        committing.join();
    });
    const std::vector<Qrtlog> log = db.all<Qrtlog>();
    ASSERT_EQ(log.size(), 2);
    EXPECT_THAT(log[0].imagen.str(), AllOf(HasSubstr("ENVIO_INCAP=RT"), HasSubstr("ENVIO_AUS=AU ")));
    EXPECT_THAT(log[1].imagen.str(), AllOf(HasSubstr("ENVIO_INCAP=RT"), HasSubstr("ENVIO_AUS=CA ")));
}

// On an empty table every source is shown, since none bears a code yet: the lines scroll, so that the buttons stay in
// sight, and the first save logs a blank row before the row it adds.
TEST_F(CodeForm, OnAnEmptyTableShowsEverySourceWithItsButtonsInSightAndLogsTheFirstSave) {
    db.execute(Sql("DELETE FROM VSY"));
    add(Qrtarc{.archivo = "VSY", .etiqueta = "Parametros"});
    glo.envio = "";
    user.expect([](Screen& form) {
        for (const SourceCode& source : source_codes()) EXPECT_TRUE(form.shows(source.use_name()));
        form.type_only("?VSY:ENVIO_CONTRATOS", "CO");
        form.click("?OK");
    });
    EXPECT_EQ(ztgen_enviomodulo(suite), Outcome::done);
    EXPECT_EQ(db.first<Vsy>().value().envio_contratos, "CO");
    const std::vector<Qrtlog> log = db.all<Qrtlog>();
    EXPECT_THAT(each(log, &Qrtlog::accion), ElementsAre(9, 1));
    EXPECT_TRUE(log.at(0).imagen.blank());
    EXPECT_THAT(log.at(1).imagen.str(), HasSubstr("ENVIO_CONTRATOS=CO"));
}

// A required code left blank below the lines in sight: "Aceptar" put the focus on it out of sight, and the press
// seemed to do nothing. The field is brought into sight.
TEST_F(CodeForm, BringsIntoSightTheFieldThatKeepsItFromSaving) {
    db.execute(Sql("DELETE FROM VSY"));
    add(Qrtarc{.archivo = "VSY", .por_campo = 1},
        Qrtcmp{.archivo = "VSY", .campo = "?VSY:ENVIO_CONTRATOS", .requerido = 1});
    glo.envio = "";
    user.expect([](Screen& form) {
        const auto in_sight = [&](const char* field) { return !form.find(field)->visibleRegion().isEmpty(); };
        form.type_only("?VSY:ENVIO_PREST", "AU");
        ASSERT_FALSE(in_sight("?VSY:ENVIO_CONTRATOS")) << "the screen holds every line";
        form.click("?OK");
        EXPECT_TRUE(form.has_focus("?VSY:ENVIO_CONTRATOS"));
        EXPECT_TRUE(in_sight("?VSY:ENVIO_CONTRATOS"));
        form.screenshot("code-form-required-out-of-sight");
        form.click("?Cancel");
    });
    ztgen_enviomodulo(suite);
    EXPECT_EQ(db.count<Vsy>(), 0);
}

TEST_F(CodeForm, ShowsOnlyTheSourcesThatBearItsShipmentKindAsWritten) {
    db.execute(Sql("UPDATE VSY SET ENVIO_AUS = '', ENVIO_INCAP = 'au'"));
    const struct {
        const char* envio;
        std::vector<std::string> shown;
    } cases[] = {
        {"", {"?VSY:ENVIO_AUS"}},
        {"au", {"?VSY:ENVIO_INCAP"}},
        {"XX", {}},
    };
    for (const auto& c : cases) {
        user.expect([&](Screen& form) {
            std::vector<std::string> shown;
            for (const SourceCode& source : source_codes()) {
                if (form.shows(source.use_name())) shown.push_back(source.use_name());
            }
            EXPECT_EQ(shown, c.shown) << c.envio;
            if (c.shown.empty()) {
                EXPECT_THAT(form.labels(), Not(HasSubstr(c.envio))) << "an empty form adds no word";
            }
        });
        glo.envio = c.envio;
        ztgen_enviomodulo(suite);
    }
}

TEST_F(CodeForm, OpensALenientLookupOnTabAndMakesThePickTheShipmentKind) {
    open([&](Screen& form) {
        user.expect([](Screen& lookup) { lookup.activate(0); });
        form.press(Qt::Key_Tab);
        EXPECT_EQ(form.text("?VSY:ENVIO_AUS"), "AH");
        form.click("?Cancel");
    });
    EXPECT_EQ(glo.envio, "AH");
    EXPECT_EQ(db.first<Vsy>().value().envio_aus, "AU");
}

// Tab onto a button whose lookup opens on the focus, and Escape typed straight after it to close that lookup, come to
// the form together, before the lookup could open. The Escape closed the form, and the codes typed in it were lost
// without a word; the lookup then opened after it, on its own, where a pick still made the picked code the shipment
// kind of the windows opened next. The Escape now stops the lookup, and a later one closes the form.
TEST_F(CodeForm, AnEscapeTypedStraightAfterTheTabStopsTheLookupAndKeepsTheFormWithWhatWasTyped) {
    open([&](Screen& form) {
        form.type_only("?VSY:ENVIO_AUS", "IN");
        QWidget& field = *form.dialog.focusWidget();
        ASSERT_EQ(field.objectName(), "?VSY:ENVIO_AUS");
        send_key(field, QEvent::KeyPress, 5'000, false, Qt::Key_Tab);
        QWidget& button = *form.dialog.focusWidget();
        send_key(button, QEvent::KeyRelease, 5'060, false, Qt::Key_Tab);
        send_key(button, QEvent::KeyPress, 5'090, false, Qt::Key_Escape);
        send_key(button, QEvent::KeyRelease, 5'150, false, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(form.is_open());
        EXPECT_EQ(form.text("?VSY:ENVIO_AUS"), "IN");
        form.screenshot("code-form-escape-for-the-lookup");
        form.click("?OK");
    });
    EXPECT_EQ(glo.envio, "AU");
    EXPECT_EQ(db.first<Vsy>().value().envio_aus, "IN");

    db.execute(Sql("UPDATE VSY SET ENVIO_AUS = 'AU'"));
    open([&](Screen& form) {
        user.expect([](Screen& lookup) { lookup.press(Qt::Key_Escape); });
        form.tab_to("?CallLookup:10");
        form.press(Qt::Key_Escape);
        EXPECT_FALSE(form.is_open());
    });
}

// Tabs typed ahead over two buttons whose lookups open on the focus come to the form together: the first button's turn
// cleared the second's, and the lookup of the button where the focus rests never opened.
TEST_F(CodeForm, OpensTheLookupOfTheButtonWhereTabsTypedAheadLeaveTheFocus) {
    db.execute(Sql("UPDATE VSY SET ENVIO_INCAP = 'AU'"));
    open([&](Screen& form) {
        form.type_only("?VSY:ENVIO_INCAP", "AU");
        ulong moment = 5'000;
        for (int tab = 0; tab < 3; ++tab) {
            send_key(*form.dialog.focusWidget(), QEvent::KeyPress, moment, false, Qt::Key_Tab);
            send_key(*form.dialog.focusWidget(), QEvent::KeyRelease, moment + 60, false, Qt::Key_Tab);
            moment += 100;
        }
        const QString resting = form.dialog.focusWidget()->objectName();
        ASSERT_TRUE(resting.startsWith("?CallLookup:")) << resting.toStdString();
        int opened = 0;
        user.expect([&](Screen& lookup) {
            ++opened;
            lookup.press(Qt::Key_Escape);
        });
        QApplication::processEvents();
        EXPECT_EQ(opened, 1) << resting.toStdString();
        EXPECT_TRUE(form.has_focus(resting.toStdString().c_str()));
        form.click("?Cancel");
    });
}

// A lookup cancelled in the form leaves the shipment kind's row whole in its record buffer, where a window opened
// after it reads the kind's policy.
TEST_F(CodeForm, LeavesTheShipmentKindWholeForTheNextWindowWhenItsLookupIsCancelled) {
    db.execute(Sql("UPDATE ENV SET POLITICA = 'ANTIGUE' WHERE ENVIO = 'AU'"));
    open([&](Screen& form) {
        user.expect([](Screen& lookup) { lookup.press(Qt::Key_Escape); });
        form.click("?CallLookup:10");
        form.click("?Cancel");
    });
    user.expect([](Screen& dialog) {
        EXPECT_EQ(dialog.text("?glo:pol_nv"), "ANTIGUE");
        EXPECT_FALSE(dialog.shows("?glo:concepto"));
    });
    ztgen_nom2202(suite);
}

// Escape pressed twice where once was due, or held down, in a lookup of the form: the first closes the lookup, and the
// second or the repeats closed the form, and the codes typed in it were lost. Escape pressed again afterwards still
// closes it.
TEST_F(CodeForm, ASecondEscapeAtOnceOrAHeldOneClosesOnlyTheLookup) {
    const struct {
        const char* why;
        ulong later;
        bool repeated;
        ulong released;  ///< the first press's release, or the release that the window system sends with a repeat
        bool closes;
    } cases[] = {
        {"Escape pressed twice at once", 150, false, 60, false},
        {"Escape held down", 700, true, 700, false},
        {"Escape held down, a repeat left unmarked", 700, false, 700, false},
        {"Escape pressed again once let go", 1'200, false, 60, true},
    };
    ulong moment = 4'000'000'000;
    for (const auto& [why, later, repeated, released, closes] : cases) {
        SCOPED_TRACE(why);
        db.execute(Sql("UPDATE VSY SET ENVIO_AUS = 'AU'"));
        open([&](Screen& form) {
            form.type_only("?VSY:ENVIO_AUS", "CA");
            user.expect([&](Screen& lookup) {
                send_key(*lookup.dialog.focusWidget(), QEvent::KeyPress, moment, false, Qt::Key_Escape);
            });
            form.click("?CallLookup:10");
            QWidget& field = *form.find("?VSY:ENVIO_AUS");
            send_key(field, QEvent::KeyRelease, moment + released, repeated, Qt::Key_Escape);
            send_key(field, QEvent::KeyPress, moment + later, repeated, Qt::Key_Escape);
            send_key(field, QEvent::KeyRelease, moment + later + 60, repeated, Qt::Key_Escape);
            EXPECT_EQ(form.is_open(), !closes);
            if (form.is_open()) form.click("?OK");
        });
        EXPECT_EQ(db.first<Vsy>().value().envio_aus, closes ? "AU" : "CA");
        moment += 10'000;
    }
}

// Another group's rules are read as soon as its code is typed, also when the next press is on a button or on a row:
// the rule goes to the control or field that is highlighted then, not to the first of the list.
TEST_F(CodeForm, DefinesEachRuleForWhatIsHighlightedWhenAGroupIsTypedAndTheNextPressIsAtOnce) {
    std::string control;
    std::string field;
    const auto name_in = [](const std::string& row) { return row.substr(0, row.find('|')); };
    open([&](Screen& form) {
        user.expect([&](Screen& security) {
            security.select(2, "controls");
            control = name_in(security.rows("controls").at(2));
            security.type_only("group", "ADM");
            security.click("Ocultar");
            EXPECT_EQ(security.rows("controls").at(2), control + "|Ocultar");

            security.choose("tabs", "Campos");
            security.type_only("group", "SUP");
            security.select(3, "fields");
            field = name_in(security.rows("fields").at(3));
            security.click("Oculto");
        });
        form.press(Qt::Key_F12, Qt::AltModifier);
    });
    ASSERT_EQ(db.count<Qrtctl>(), 1);
    EXPECT_EQ(db.first<Qrtctl>()->control.str() + '|' + db.first<Qrtctl>()->grupo.str(), control + "|ADM");
    ASSERT_EQ(db.count<Qrtcmp>(), 1);
    EXPECT_EQ(db.first<Qrtcmp>()->campo.str() + '|' + db.first<Qrtcmp>()->grupo.str(), field + "|SUP");
}

// Another workstation may change the same user's rights, or the same field's rule, while this screen shows them: a
// press changes only what it names, and the other's change stands.
TEST_F(CodeForm, SecurityPressesChangeOnlyWhatTheyNameOfARowThatAnotherWorkstationChangedMeanwhile) {
    const Sql another_takes_deleting("UPDATE QRTDER SET A_BOR = 0 WHERE USUARIO = 'ana'");
    std::string field;
    open([&](Screen& form) {
        user.expect([&](Screen& security) {
            security.choose("tabs", "Campos");
            security.select(3, "fields");
            field = security.rows("fields").at(3).substr(0, security.rows("fields").at(3).find('|'));
            add(Qrtcmp{.archivo = "VSY", .campo = field, .oculto = 1});
            security.click("Requerido");

            security.choose("tabs", "Usuarios");
            security.click("Agregar usuario");
            db.execute(another_takes_deleting);
            security.select(0, "users");
            security.click("Modificar");
            const Qrtder rights = db.first<Qrtder>().value();
            EXPECT_EQ(rights.a_mod, 0);
            EXPECT_EQ(rights.a_bor, 0) << "taken away by the other workstation";
            EXPECT_EQ(rights.a_adi, 1);

            db.execute(Sql("DELETE FROM QRTDER"));
            security.click("Adicionar");
            EXPECT_THAT(security.rows("users"), IsEmpty());
        });
        form.press(Qt::Key_F12, Qt::AltModifier);
    });
    ASSERT_EQ(db.count<Qrtcmp>(), 1);
    EXPECT_EQ(db.first<Qrtcmp>()->campo, field);
    EXPECT_EQ(db.first<Qrtcmp>()->oculto, 1) << "hidden by the other workstation";
    EXPECT_EQ(db.first<Qrtcmp>()->requerido, 1);

    EXPECT_EQ(db.count<Qrtder>(), 0) << "a user that the other removed is not listed again";
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("ana")));
}

TEST_F(CodeForm, IsNotSavedByAUserWhoMayOnlyView) {
    add(Qrtder{.procedimiento = "ztgen:EnvioModulo", .usuario = "ana", .a_veronly = 1});
    open([](Screen& form) { EXPECT_FALSE(form.enabled("?OK")); });
}

TEST_F(CodeForm, ObeysTheFieldRules) {
    add(Qrtarc{.archivo = "VSY", .por_campo = 1},
        Qrtcmp{.archivo = "VSY", .campo = "?VSY:ENVIO_AUS", .rotulo = "Permisos", .fijo = 1});
    open([](Screen& form) {
        EXPECT_THAT(form.labels(), HasSubstr("Permisos"));
        EXPECT_FALSE(form.enabled("?VSY:ENVIO_AUS"));
    });

    db.execute(Sql("UPDATE QRTARC SET NEGADO = 1"));
    EXPECT_EQ(ztgen_enviomodulo(suite), Outcome::refused);
}

}  // namespace
}  // namespace dezor

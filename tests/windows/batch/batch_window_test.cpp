/*
 * Drives the batch windows as a clerk would, from choosing payroll runs to generating shipments
 * for them. A test hands the driver a script for the next window and then calls the function that
 * opens it; windows opened from within a script need their own script before the step that opens
 * them. The results are read from the queue in glo.qcn, the messages collected by the prompts and
 * the Tev rows written. Runs stand in the queue by key, not by time of registration, and row
 * numbers in the tests count on that.
 */
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "platform/desktop/desktop_prompts.h"
#include "platform/desktop/window_driver.h"
#include "platform/dictionary/security.h"
#include "support/payroll_test.h"
#include "windows/batch/batch_windows.h"

namespace dezor {
namespace {

using testing::EndsWith;

class BatchWindows : public SuiteTest {
protected:
    BatchWindows() { load_demo(); }

    // Switches AUTOMATICO off for the other shipment kinds, which keeps them out of the batch
    // window's list. The kinds named keep what the demo gave them.
    void only_automatic(const char* first, const char* second = "") {
        db.execute(Sql("UPDATE ENV SET AUTOMATICO = 'N' WHERE ENVIO NOT IN (?, ?)", first, second));
    }

    // The selection window starts from the key in glo, so pressing "Aceptar" is enough to queue
    // it. The script must be in place before the click that opens that window.
    void register_run(Screen& batch, const RunKey& key) {
        key.put_into(glo);
        user.expect([](Screen& selection) { selection.click("Aceptar"); });
        batch.click("Registrar Nóminas");
    }

    // Shows the queue in its own order, as in "QN/01 2026/03/2 30.03.2026". A run without an end
    // date keeps the trailing space: "QN/02 2026/05/1 ".
    std::vector<std::string> queued() {
        std::vector<std::string> runs;
        for (const Qcn& run : glo.qcn) {
            runs.push_back(fmt::format("{}/{} {}/{}/{} {}", run.tipo_nom, run.clase_nom, run.ano, run.mes, run.periodo,
                                       run.f_fin));
        }
        return runs;
    }

    WindowDriver user;
};

TEST_F(BatchWindows, QueueEachRunOnceAndInOrder) {
    // The demo leaves QN/01 2026/03/2 in glo, so accepting the untouched window queues that run.
    user.expect([](Screen& selection) { selection.click("Aceptar"); });
    dezor_slcnominas(suite);
    EXPECT_EQ(suite.global_response, Response::cancelled);

    // The same run is refused as a duplicate, then a missing year and a missing payroll are
    // refused in turn. The window stays open after each refusal, which lets one script go through
    // all three.
    user.expect([&](Screen& selection) {
        selection.click("Aceptar");
        selection.type("?GLO:ANO", "");
        selection.click("Aceptar");
        EXPECT_TRUE(selection.has_focus("?GLO:ANO"));
        selection.type("?GLO:TIPO_NOM", "");
        selection.click("Aceptar");

        user.expect([](Screen& payrolls) { payrolls.activate(0); });
        selection.type("?GLO:TIPO_NOM", "MS");
        user.expect([](Screen& periods) { periods.activate(1); });
        selection.click("?CallLookup:2");
        // The period picked from the lookup settles class and month, so neither can be typed over.
        EXPECT_FALSE(selection.enabled("?GLO:CLASE_NOM") || selection.enabled("?GLO:MES"));
        selection.screenshot("one-period");
        selection.click("Aceptar");
    });
    dezor_slcnominas(suite);
    EXPECT_THAT(prompts.messages,
                ElementsAre("Este Periodo ya existe |", "No Indico el Periodo |", "No Indico la Nómina|"));
    // MS comes first although it was registered last.
    EXPECT_THAT(queued(), ElementsAre("MS/02 2026/04/1 30.04.2026", "QN/01 2026/03/2 30.03.2026"));
}

TEST_F(BatchWindows, QueueTheFirstOpenPeriodOfEachPayrollTheUserMaySee) {
    // QN/02 has an open period without an end date, while the period of QN/03 is in state "C" and
    // must stay out of the queue.
    add(Nom{"QN", "02"}, Cpr{"QN", "02", "2026", "05", "1"}, Nom{"QN", "03"},
        Cpr{.tipo_nom = "QN", .clase_nom = "03", .ano = "2026", .estado = "C"});
    const auto register_all = [&] {
        // A blank type is refused with a message and leaves the window open for the second try.
        user.expect([](Screen& selection) {
            selection.type("?GLO:TIPO_NOM", "");
            selection.click("Aceptar");
            selection.type("?GLO:TIPO_NOM", "QN");
            selection.screenshot("open-periods");
            selection.click("Aceptar");
        });
        dezor_gencpr(suite);
    };
    register_all();
    EXPECT_THAT(prompts.messages, ElementsAre("No Indico la Periodicidad|"));
    EXPECT_THAT(queued(), ElementsAre("QN/01 2026/03/2 30.03.2026", "QN/02 2026/05/1 "));

    // The second value carries quotes and an OR. Pasted into the query as text, it would let QN/01
    // through as well; taken as a value, it matches no payroll.
    add(Qrtfil{"ana", "NOM", "CLASE_NOM", "02"}, Qrtfil{"ana", "NOM", "CLASE_NOM", "x') OR ('1' = '1"});
    register_all();
    // The queue is built anew, not added to: QN/01 from the first call is gone.
    EXPECT_THAT(queued(), ElementsAre("QN/02 2026/05/1 "));
}

// Else the next open period, a fortnight later, would be taken for the payroll's first.
TEST_F(BatchWindows, QueueAPeriodOfNoStateAsOpen) {
    // In SQL a comparison with NULL is neither true nor false, so a plain test on ESTADO would
    // drop this period.
    db.execute(
        Sql("UPDATE CPR SET ESTADO = NULL WHERE TIPO_NOM = 'QN' AND ANO = '2026' AND MES = '03' AND PERIODO = '2'"));
    user.expect([](Screen& selection) {
        selection.type("?GLO:TIPO_NOM", "QN");
        selection.click("Aceptar");
    });
    dezor_gencpr(suite);
    EXPECT_THAT(queued(), ElementsAre("QN/01 2026/03/2 30.03.2026"));
}

TEST_F(BatchWindows, OpenTheConsoleForEachPairThatPassesItsChecks) {
    only_automatic("AU", "EM");
    // Without its class, MS/02 fails the check once for each of the two shipment kinds, hence the
    // same message twice and no console for it.
    db.remove(Cnm{"02"});
    user.expect([&](Screen& batch) {
        EXPECT_FALSE(batch.shows("Generar"));
        register_run(batch, {"QN", "01", "2026", "03", "2"});
        register_run(batch, {"MS", "02", "2026", "03", "1"});

        // Two consoles open, both for QN/01: the first generates AU, the second is closed without
        // generating EM.
        user.expect([](Screen& console) { console.click("Generación a Nómina"); });
        user.expect([&](Screen&) {
            EXPECT_EQ(glo.envio, "EM");
            // MS sorts before QN, so row 1 is QN/01, already marked as generated for AU while EM's
            // console is open.
            EXPECT_THAT(batch.rows("payrolls")[1], HasSubstr("|Generado|"));
        });
        batch.click("Generar");
        batch.screenshot("batch");
        EXPECT_THAT(batch.rows("shipments"),
                    ElementsAre(EndsWith("|AU|Generado"), EndsWith("|EM|!! Atencion !! NO Generado")));
        // A payroll shows the outcome of its latest kind: EM was not generated, which replaces the
        // "Generado" left by AU.
        EXPECT_THAT(batch.rows("payrolls"),
                    ElementsAre(HasSubstr("|Marzo|"), HasSubstr("|!! Atencion !! NO Generado|")));
    });
    dezor_genenviosnom(suite);
    EXPECT_THAT(prompts.messages,
                ElementsAre("Clase de Nomina no definido 02|Revise", "Clase de Nomina no definido 02|Revise"));
    EXPECT_THAT(each(db.all<Tev>(), &Tev::envio), ElementsAre("AU"));
}

TEST_F(BatchWindows, RunOnlyMarkedKindsAndSendVacationsToTheirOwnWindow) {
    only_automatic("EM", "VA");
    user.expect([&](Screen& batch) {
        register_run(batch, {"QN", "01", "2026", "03", "2"});
        register_run(batch, {"QN", "01", "2031", "01", "1"});
        // With no kind marked, "Generar" stops at a message before it looks at the payrolls.
        batch.click("DesMarcar");
        batch.click("Generar");

        // Activating row 0 marks EM; inverting then leaves VA as the one marked kind.
        batch.activate(0, "shipments");
        batch.click("Invertir");
        user.expect([](Screen& opened) { EXPECT_EQ(opened.title(), "Generacion de Vacaciones A Nomina"); });
        batch.click("Generar");
        EXPECT_THAT(batch.rows("shipments"), ElementsAre("|EM|Embargos", "✓|VA|Vacaciones"));

        // Removes the run of 2026. The one left, 2031/01/1, has no period on file, so the next
        // "Generar" opens nothing and adds "No Generado" to the message about the period.
        batch.select(0, "payrolls");
        batch.click("Borrar Nómina");
        batch.click("Generar");
        // The batch must not leave the key of its last run behind in glo.
        EXPECT_FALSE(RunKey::of(glo).names_a_period());
        batch.select(0, "payrolls");
        batch.click("Borrar Nómina");
        // "Generar" is shown only while the queue holds a run.
        EXPECT_FALSE(batch.shows("Generar"));
    });
    dezor_genenviosnom(suite);
    EXPECT_THAT(prompts.messages, ElementsAre("Envios No Indicados|Revise", "Periodo no definido 2031011|Revise",
                                              "Periodo no definido 2031011|Revise", "No Generado|Revise"));
}

// A double click on the button is two presses, and the list is read again after the first.
TEST_F(BatchWindows, RemoveOnlyAPayrollThatTheClerkHighlighted) {
    // Both new periods are open, so the global registration queues three runs and row 2 is QN/03.
    add(Nom{"QN", "02"}, Cpr{"QN", "02", "2026", "05", "1"}, Nom{"QN", "03"}, Cpr{"QN", "03", "2026", "05", "1"});
    glo.tipo_nom = "QN";
    user.expect([&](Screen& batch) {
        user.expect([](Screen& selection) { selection.click("Aceptar"); });
        batch.click("Registro Global");
        batch.select(2, "payrolls");
        // The first press removes QN/03 and leaves no row highlighted, so the second finds nothing
        // to remove.
        batch.double_click("Borrar Nómina");
        EXPECT_THAT(queued(), ElementsAre("QN/01 2026/03/2 30.03.2026", "QN/02 2026/05/1 "));

        batch.select(0, "payrolls");
        batch.click("Borrar Nómina");
        EXPECT_THAT(queued(), ElementsAre("QN/02 2026/05/1 "));
    });
    dezor_genenviosnom(suite);
}

// The list is read again after a payroll is registered and after a batch, and sorted by a click on a heading, and came
// back with its first row highlighted: "Borrar Nómina" then took from the batch a payroll that the clerk had not
// picked, and left the one picked in it.
TEST_F(BatchWindows, RemoveThePayrollThatTheClerkPickedAlsoOnceTheListIsReadAgainOrSorted) {
    only_automatic("EM");
    user.expect([&](Screen& batch) {
        register_run(batch, {"QN", "01", "2026", "03", "2"});
        register_run(batch, {"MS", "02", "2026", "04", "1"});
        // Row 1 is QN/01 2026/03/2, as MS sorts first. The next registration reads the list again,
        // and the highlight must stay with that run.
        batch.select(1, "payrolls");
        register_run(batch, {"QN", "01", "2026", "04", "1"});
        batch.screenshot("batch-still-picked");
        batch.click("Borrar Nómina");
        EXPECT_THAT(queued(), ElementsAre("MS/02 2026/04/1 30.04.2026", "QN/01 2026/04/1 15.04.2026"));

        batch.select(1, "payrolls");
        // One script for each console: two payrolls with the single kind EM. Both close without
        // generating.
        user.expect([](Screen&) {});
        user.expect([](Screen&) {});
        batch.click("Generar");
        batch.click("Borrar Nómina");
        EXPECT_THAT(queued(), ElementsAre("MS/02 2026/04/1 30.04.2026"));

        register_run(batch, {"QN", "01", "2026", "03", "2"});
        // The last removal left nothing highlighted, and registering a run must not highlight one,
        // so this press removes nothing.
        batch.click("Borrar Nómina");
        const QHeaderView& headings = *dynamic_cast<QTableView&>(*batch.find("payrolls")).horizontalHeader();
        // Clicks just inside the third heading to sort the list; the press that follows must again
        // find no row picked.
        QTest::mouseClick(headings.viewport(), Qt::LeftButton, {}, QPoint(headings.sectionViewportPosition(2) + 5, 5));
        batch.click("Borrar Nómina");
    });
    dezor_genenviosnom(suite);
    EXPECT_THAT(queued(), ElementsAre("MS/02 2026/04/1 30.04.2026", "QN/01 2026/03/2 30.03.2026"));
}

// Ending there closes every window; the batch must not open the next pair's console, where Enter would generate it.
TEST_F(BatchWindows, AConsolesStopPromptEndsTheBatchOnlyWhenTheUserEndsThere) {
    only_automatic("AU", "EM");
    // Makes generating fail, so that each console raises its stop prompt.
    refuse_writes_to(Tev::table());
    DesktopPrompts desktop;
    // Sends the stop to the real desktop dialog, whose buttons the script then clicks.
    prompts.on_stop = [&](const std::string& text) { return desktop.stop(text); };
    const struct {
        const char* answer;
        std::vector<std::string> consoles;
    } cases[] = {
        {"Continuar", {"AU", "EM"}},
        {"Terminar", {"AU"}},
    };
    for (const auto& [answer, consoles] : cases) {
        std::vector<std::string> opened;
        user.expect([&](Screen& batch) {
            register_run(batch, {"QN", "01", "2026", "03", "2"});
            // Scripts exactly as many consoles as the answer should let open: two after
            // "Continuar", one after "Terminar".
            for (std::size_t pair = 0; pair < consoles.size(); ++pair) {
                user.expect([&](Screen& console) {
                    opened.push_back(console.text("?loc:envio"));
                    user.expect([&](Screen& stop) { stop.click(answer); });
                    console.click("Generación a Nómina");
                });
            }
            batch.click("Generar");
            // Compared as a string_view because two const char pointers would compare addresses,
            // not text.
            EXPECT_EQ(batch.is_open(), std::string_view(answer) == "Continuar") << answer;
        });
        dezor_genenviosnom(suite);
        EXPECT_EQ(opened, consoles) << answer;
    }
}

// The payroll list has no action of its own: the clerk's Enter on a row, or on the list once a removal has left no row
// highlighted, reached "Generar" and opened a console for every pair. It picks the row, for "Borrar Nómina".
TEST_F(BatchWindows, EnterOnThePayrollListStartsNoBatch) {
    only_automatic("AU", "EM");
    user.expect([&](Screen& batch) {
        register_run(batch, {"QN", "01", "2026", "03", "2"});
        register_run(batch, {"MS", "02", "2026", "04", "1"});
        batch.select(1, "payrolls");
        // Return and the keypad's Enter are separate keys in Qt, so both are tried. No console is
        // scripted, since none may open.
        batch.press(Qt::Key_Return);
        batch.press(Qt::Key_Enter);
        batch.click("Borrar Nómina");
        // The removal took QN/01 and left no row highlighted; the list gets the focus back to try
        // Return in that state.
        batch.find("payrolls")->setFocus();
        batch.press(Qt::Key_Return);
    });
    dezor_genenviosnom(suite);
    EXPECT_THAT(queued(), ElementsAre("MS/02 2026/04/1 30.04.2026"));
    EXPECT_EQ(db.count<Tev>(), 0);
}

// Beside a double click and Enter, as on any check list.
TEST_F(BatchWindows, SpaceTogglesTheMarkOfAShipmentKind) {
    only_automatic("AU", "EM");
    user.expect([](Screen& batch) {
        // Both kinds start out marked, so the first press clears EM and the second marks it again,
        // with AU untouched.
        batch.select(1, "shipments");
        batch.press(Qt::Key_Space);
        EXPECT_THAT(batch.rows("shipments"), ElementsAre("✓|AU|Ausencias", "|EM|Embargos"));
        batch.press(Qt::Key_Space);
        EXPECT_THAT(batch.rows("shipments"), ElementsAre("✓|AU|Ausencias", "✓|EM|Embargos"));
    });
    dezor_genenviosnom(suite);
}

}  // namespace
}  // namespace dezor

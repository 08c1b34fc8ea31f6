#include "windows/treasury/treasury_window.h"

#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QTableView>

#include "platform/desktop/window_driver.h"
#include "treasury_test.h"
#include "windows/treasury/commitments_window.h"

namespace dezor::treasury {
namespace {

using testing::StartsWith;

/// The initials of the actions that can be used.
std::string offered(const Screen& window) {
    std::string initials;
    for (const char* action : {"Generar", "Consultar", "Extraer"}) initials += window.enabled(action) ? *action : '-';
    return initials;
}

void extract(Screen& window, const char* entry) {
    window.click("Extraer");
    QMenu& menu = *window.dialog.findChild<QMenu*>();
    for (QAction* action : menu.actions()) {
        if (action->text() == entry) QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    }
}

class TreasuryWindows : public TreasuryTest {
protected:
    TreasuryWindows() {
        glo.f_id = Date(2026, 3, 4);
        add(loan("1", "A", 1000), loan("2", "A", 500), loan("3", "B", 70), Fun{"T1", "Gloria", "Inés"});
        set_for("D", "Fct:cobrador", "T1");
    }

    void generate_march() {
        user.expect([](Screen& window) {
            window.type("?LOC:FDESDE", "1/3/2026");
            window.type("?LOC:FHASTA", "31/3/2026");
            window.click("Generar");
        });
        winfct(suite);
    }

    WindowDriver user;
};

TEST_F(TreasuryWindows, GenerateConsultAndRemoveABatch) {
    user.expect([&](Screen& window) {
        EXPECT_EQ(window.title(), "Generacion de Prestamos a Tesoreria");
        EXPECT_FALSE(window.shows("?GLO:ANO"));
        window.type("?LOC:FDESDE", "1/3/2026");
        EXPECT_EQ(offered(window), "---");
        window.type("?LOC:FHASTA", "31/3/2026");
        EXPECT_EQ(offered(window), "G--");
        window.screenshot("treasury-dates");

        window.click("Generar");
        EXPECT_EQ(offered(window), "-CE");
        EXPECT_THAT(booked(), ElementsAre("A 1365 DB 1500", "A 2335 CR 1500", "B 1365 DB 70", "B 2335 CR 70"));
        EXPECT_EQ(links<Msp>(), "AAB");

        user.expect([](Screen& browse) {
            EXPECT_EQ(browse.title(), "Cuentas Por Pagar");
            EXPECT_FALSE(browse.shows("&Seleccionar"));
            EXPECT_THAT(browse.rows(),
                        ElementsAre("P|A|FCTP00000001|01.03.26|01.03.26|1,500.00|1,500.00|1,500.00|3|0||C|T1||"
                                    "01AL:46081Tnp|01|",
                                    StartsWith("P|B|")));
            browse.screenshot("commitments");
        });
        window.click("Consultar");

        extract(window, "Un Compromiso");
        EXPECT_EQ(links<Msp>(), "AAB");
        extract(window, "Todos los Compromisos");
        EXPECT_EQ(offered(window), "G--");
        EXPECT_EQ(links<Msp>(), "---");
        EXPECT_EQ(db.count<Fcti>(), 0);
        window.click("Salir");
    });
    EXPECT_EQ(winfct(suite), Outcome::done);
    EXPECT_EQ(suite.global_response, Response::cancelled);
}

TEST_F(TreasuryWindows, KeepTheirSizeWhenTheModeChanges) {
    user.expect([](Screen& window) {
        const QSize opened = window.dialog.size();
        window.choose("?LOC:TIPOGEN", "Nomina");
        EXPECT_EQ(window.dialog.size(), opened);
        window.type("?GLO:MES", "04");
        window.type("?GLO:MES", "03");
        EXPECT_EQ(window.dialog.size(), opened);
        window.choose("?LOC:TIPOGEN", "Fechas");
        window.type("?LOC:FDESDE", "1/3/2026");
        EXPECT_EQ(window.dialog.size(), opened);
    });
    winfct(suite);
}

TEST_F(TreasuryWindows, SayThatADayNoCalendarHasIsNoDateAndKeepItInTheFieldToBeCorrected) {
    user.expect([](Screen& window) {
        window.type("?LOC:FDESDE", "32/13/2026");
        EXPECT_TRUE(window.has_focus("?LOC:FDESDE"));
        EXPECT_EQ(window.text("?LOC:FDESDE"), "32/13/2026");
        window.type("?LOC:FHASTA", "31/3/2026");
        EXPECT_EQ(window.text("?LOC:FDESDE"), "32/13/2026");
        EXPECT_FALSE(window.enabled("Generar"));
        window.type("?LOC:FDESDE", "29/2/2028");
        EXPECT_EQ(window.text("?LOC:FDESDE"), "29/02/2028");
    });
    winfct(suite);
    EXPECT_THAT(prompts.messages, ElementsAre("Fecha no valida 32/13/2026|Revise"));
}

TEST_F(TreasuryWindows, SendNothingTwiceAndKeepWhatWasPaid) {
    generate_march();
    pay("A", 1);
    user.expect([&](Screen& window) {
        window.type("?LOC:FDESDE", "2/3/2026");
        window.type("?LOC:FHASTA", "15/3/2026");
        window.click("Generar");
        EXPECT_EQ(db.count<Fct>(), 2);

        window.type("?LOC:FDESDE", "1/3/2026");
        EXPECT_EQ(offered(window), "GCE");
        extract(window, "Todos los Compromisos");
        EXPECT_EQ(offered(window), "GCE");
        EXPECT_EQ(links<Msp>(), "AA-");

        window.choose("?LOC:TIPOGEN", "Nomina");
        EXPECT_FALSE(window.shows("?LOC:FDESDE"));
        window.screenshot("treasury-payroll");
        window.type("?GLO:MES", "04");
        EXPECT_EQ(offered(window), "---");
        window.type("?GLO:MES", "03");
        window.click("Generar");
        EXPECT_EQ(links<Msp>(), "AAB");
    });
    winfct(suite);
}

// No amount paid reads as nothing paid, as it does in the browse: such a commitment goes with the rest, and its loans
// can be sent again.
TEST_F(TreasuryWindows, RemoveACommitmentWithNoAmountPaidAsAnUnpaidOne) {
    const struct {
        const char* reason;
        Sql no_amount;
        bool only_on_sqlite;
    } cases[] = {
        {"NULL", Sql("UPDATE FCT SET ACUM_PAG = NULL"), false},
        {"blank", Sql("UPDATE FCT SET ACUM_PAG = ''"), true},
        {"one blank", Sql("UPDATE FCT SET ACUM_PAG = ' '"), true},
    };
    for (const auto& [reason, no_amount, only_on_sqlite] : cases) {
        if (only_on_sqlite && on_postgresql()) continue;
        generate_march();
        db.execute(no_amount);
        user.expect([&](Screen& window) {
            window.type("?LOC:FDESDE", "1/3/2026");
            window.type("?LOC:FHASTA", "31/3/2026");
            EXPECT_EQ(offered(window), "-CE") << reason;
            extract(window, "Todos los Compromisos");
            EXPECT_EQ(offered(window), "G--") << reason;
        });
        winfct(suite);
        EXPECT_EQ(links<Msp>(), "---") << reason;
        EXPECT_EQ(db.count<Fct>() + db.count<Fcti>(), 0) << reason;
    }
}

// An invoice typed and "Seleccionar" clicked at once: the press searches first, and a search that finds nothing left
// no commitment to hand back, where the window closed as completed with an empty one.
TEST_F(TreasuryWindows, TheBrowseHandsBackNoCommitmentWhenTheInvoiceTypedBeforeSelectingFindsNone) {
    generate_march();
    user.expect([](Screen& browse) {
        browse.choose("?CurrentTab", "Por Factura");
        browse.type_only("?LOC:FACTURA", "9");
        browse.click("&Seleccionar");
        EXPECT_TRUE(browse.is_open());
        EXPECT_FALSE(browse.enabled("&Seleccionar"));
    });
    suite.global_request = Request::select;
    slcfct(suite, "P", "01AL:46081Tnp", "Programadas");
    EXPECT_EQ(suite.global_response, Response::cancelled);
}

TEST_F(TreasuryWindows, TheBrowseFollowsTheHighlightAndHandsItBack) {
    generate_march();
    user.expect([](Screen& browse) {
        EXPECT_THAT(browse.labels(), HasSubstr("Programadas al 04.03.2026"));
        browse.type("?FCT:IDTERCERO", "B");
        EXPECT_THAT(browse.rows("?Browse:2"), ElementsAre("1|1365|01.03.26|70.00|0.00|70.00|DB|3|0|",
                                                          "2|2335|01.03.26|70.00|0.00|70.00|CR|3|0|"));
        browse.select(1, "?Browse:2");
        for (const char* name : {"Banco Beta", "Por pagar", "Gloria Inés"})
            EXPECT_THAT(browse.labels(), HasSubstr(name));

        browse.choose("?CurrentTab", "Por Factura");
        browse.type("?LOC:FACTURA", "9");
        browse.screenshot("commitments-by-invoice");
        browse.click("?Buscar");
        EXPECT_THAT(browse.rows("?Browse:2"), IsEmpty());
        EXPECT_FALSE(browse.enabled("&Seleccionar"));

        browse.click("&Refrescar Datos");
        browse.select(1);
        browse.click("&Seleccionar");
    });
    suite.global_request = Request::select;
    slcfct(suite, "P", "01AL:46081Tnp", "Programadas");
    EXPECT_EQ(suite.global_response, Response::completed);
    EXPECT_EQ(suite.buffers.of<Fct>().idtercero, "B");
}

// The browse was read before another workstation removed the batch, or treasury paid a commitment: what "Seleccionar"
// hands back is what the caller pays or collects, and a commitment removed or paid in full since is not handed back as
// if it still stood; one paid in part goes back with what was paid.
TEST_F(TreasuryWindows, TheBrowseHandsBackACommitmentAsItStandsWhenSelected) {
    const struct {
        Sql meanwhile;
        Response response;
        double acum_pag;
    } cases[] = {
        {Sql("DELETE FROM FCT"), Response::cancelled, 0},
        {Sql("UPDATE FCT SET ACUM_PAG = VR_TOTAL"), Response::cancelled, 0},
        {Sql("UPDATE FCT SET ACUM_PAG = 20"), Response::completed, 20},
    };
    for (const auto& [meanwhile, response, acum_pag] : cases) {
        empty<Fct, Fcti>();
        db.execute(Sql("UPDATE MSP SET CNSFCT = ''"));
        generate_march();
        prompts.messages.clear();
        suite.buffers.of<Fct>() = {};
        user.expect([&](Screen& browse) {
            browse.type("?FCT:IDTERCERO", "B");
            db.execute(meanwhile);
            browse.click("&Seleccionar");
            if (browse.is_open()) browse.click("Sa&lir");
        });
        suite.global_request = Request::select;
        slcfct(suite, "P", "01AL:46081Tnp", "Programadas");
        EXPECT_EQ(suite.global_response, response) << meanwhile.shown();
        EXPECT_EQ(suite.buffers.of<Fct>().acum_pag, acum_pag) << meanwhile.shown();
        if (response == Response::cancelled) {
            EXPECT_THAT(prompts.messages, ElementsAre(HasSubstr("no disponible"))) << meanwhile.shown();
        }
    }
}

// A click on a heading sorts the list: the highlight went to its first row, another third party's commitment, which
// "Seleccionar" handed back to be paid.
TEST_F(TreasuryWindows, TheBrowseKeepsPickedTheCommitmentThatTheClerkPickedWhenTheListIsSorted) {
    generate_march();
    user.expect([](Screen& browse) {
        browse.type("?FCT:IDTERCERO", "B");
        const QHeaderView& headings = *dynamic_cast<QTableView&>(*browse.find("?Browse:1")).horizontalHeader();
        const auto sort_by_third_party = [&] {
            const QPoint middle(headings.sectionViewportPosition(1) + headings.sectionSize(1) / 2,
                                headings.height() / 2);
            QTest::mouseClick(headings.viewport(), Qt::LeftButton, {}, middle);
        };
        sort_by_third_party();
        if (browse.rows().front().starts_with("P|B|")) sort_by_third_party();
        EXPECT_THAT(browse.rows(), ElementsAre(StartsWith("P|A|"), StartsWith("P|B|")));
        EXPECT_THAT(browse.labels(), HasSubstr("Banco Beta"));
        browse.screenshot("commitments-sorted");
        browse.click("&Seleccionar");
    });
    suite.global_request = Request::select;
    slcfct(suite, "P", "01AL:46081Tnp", "Programadas");
    EXPECT_EQ(suite.buffers.of<Fct>().idtercero, "B");
}

// A third party typed in the locator, and a click on another commitment: the third party was located only once the
// locator was left, after the click, or at the next button, before its own work, when a click on the other tab had
// left it out of sight. "Seleccionar" then handed back the located third party's commitment, not the one clicked.
TEST_F(TreasuryWindows, TheBrowseHandsBackTheCommitmentClickedAfterAThirdPartyIsTyped) {
    const struct {
        const char* way;
        int tab;  ///< clicked before the row
    } cases[] = {{"a click on the row", 0}, {"a click on the other tab, then on the row", 1}};
    generate_march();
    for (const auto& [way, tab] : cases) {
        SCOPED_TRACE(way);
        user.expect([tab](Screen& browse) {
            browse.type_only("?FCT:IDTERCERO", "B");
            EXPECT_THAT(browse.labels(), HasSubstr("Banco Beta"));
            auto& tabs = dynamic_cast<QTabBar&>(*browse.find("qt_tabwidget_tabbar"));
            QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
            ASSERT_EQ(tabs.currentIndex(), tab);
            const std::vector<std::string> rows = browse.rows();
            const auto a = std::ranges::find_if(rows, [](const std::string& row) { return row.starts_with("P|A|"); });
            ASSERT_NE(a, rows.end());
            browse.select(static_cast<int>(a - rows.begin()));
            QApplication::processEvents();
            browse.screenshot(fmt::format("commitments-clicked-after-typing-{}", tab));
            browse.click("&Seleccionar");
        });
        suite.global_request = Request::select;
        slcfct(suite, "P", "01AL:46081Tnp", "Programadas");
        EXPECT_EQ(suite.global_response, Response::completed);
        EXPECT_EQ(suite.buffers.of<Fct>().idtercero, "A");
    }

    // So with an invoice: the list shows what it finds as soon as its page is left, and no click picks a commitment
    // that the next button's search then leaves out.
    user.expect([](Screen& browse) {
        browse.choose("?CurrentTab", "Por Factura");
        browse.type_only("?LOC:FACTURA", "2");
        auto& tabs = dynamic_cast<QTabBar&>(*browse.find("qt_tabwidget_tabbar"));
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
        EXPECT_THAT(browse.rows(), ElementsAre(StartsWith("P|B|")));
    });
    slcfct(suite, "P", "01AL:46081Tnp", "Programadas");
}

// An invoice typed, and a click on a commitment that it does not find, or on one of that commitment's lines: the field,
// left by the click, sought the invoice after it, and the list went to that invoice's commitment, which "Seleccionar"
// handed back in place of the one clicked.
TEST_F(TreasuryWindows, TheBrowseHandsBackTheCommitmentClickedAfterAnInvoiceIsTyped) {
    generate_march();
    for (const char* list : {"?Browse:1", "?Browse:2"}) {
        SCOPED_TRACE(list);
        user.expect([list](Screen& browse) {
            browse.choose("?CurrentTab", "Por Factura");
            const std::vector<std::string> rows = browse.rows();
            const auto a = std::ranges::find_if(rows, [](const std::string& row) { return row.starts_with("P|A|"); });
            ASSERT_NE(a, rows.end());
            browse.select(static_cast<int>(a - rows.begin()));
            browse.type_only("?LOC:FACTURA", "2");
            browse.select(0, list);
            QApplication::processEvents();
            EXPECT_EQ(browse.rows(), rows);
            browse.click("&Seleccionar");
        });
        suite.global_request = Request::select;
        slcfct(suite, "P", "01AL:46081Tnp", "Programadas");
        EXPECT_EQ(suite.global_response, Response::completed);
        EXPECT_EQ(suite.buffers.of<Fct>().idtercero, "A");
    }
}

// The commitment that the clerk picked is removed on another workstation, and the list is read again: it came back
// with its first row highlighted, another third party's commitment, which the next "Seleccionar" or Enter handed back
// to be paid.
TEST_F(TreasuryWindows, TheBrowseHandsBackNoCommitmentThatTheClerkDidNotPickWhenThePickedOneIsGone) {
    for (const char* press : {"&Seleccionar", "&Refrescar Datos"}) {
        empty<Fct, Fcti>();
        db.execute(Sql("UPDATE MSP SET CNSFCT = ''"));
        generate_march();
        prompts.messages.clear();
        suite.buffers.of<Fct>() = {};
        user.expect([&](Screen& browse) {
            browse.type("?FCT:IDTERCERO", "B");
            db.execute(Sql("DELETE FROM FCT WHERE IDTERCERO = 'B'"));
            browse.click(press);
            EXPECT_THAT(browse.rows(), ElementsAre(StartsWith("P|A|")));
            EXPECT_FALSE(browse.enabled("&Seleccionar"));
            browse.screenshot("commitments-none-picked");
            browse.press(Qt::Key_Return);
        });
        suite.global_request = Request::select;
        slcfct(suite, "P", "01AL:46081Tnp", "Programadas");
        EXPECT_EQ(suite.global_response, Response::cancelled) << press;
        EXPECT_EQ(suite.buffers.of<Fct>().idtercero, "") << press;
    }
}

}  // namespace
}  // namespace dezor::treasury

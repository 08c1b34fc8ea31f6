#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include "host/menu.h"
#include "platform/desktop/window_driver.h"
#include "platform/dictionary/treasury.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

/// Every window of the menu, and those that they open, on the demo payroll at the smallest screen they must fit. The
/// driver finds each window out of reach, and each button outside its window.
class EveryWindow : public SuiteTest {
protected:
    EveryWindow() {
        load_demo();
        glo.envio = "EM";
        // Enough commitments, of no batch as the menu opens their browse, that their list has to scroll.
        for (int number = 1; number <= 40; ++number) {
            add(Fct{.cnsfct = fmt::format("C{:03}", number),
                    .compania = "01",
                    .clase = "P",
                    .idtercero = "900800101",
                    .n_factura = fmt::format("FCTP{:08}", number),
                    .f_vence = Date(2026, 3, 31),
                    .vr_total = 5'490'000});
            add(Fcti{.cnsfct = fmt::format("C{:03}", number), .n_cuota = 1, .vr_total = 5'490'000});
        }
    }

    /// The windows that opened, by their titles.
    void expect_one(std::vector<std::string>& titles, const WindowDriver::Script& more = {}) {
        user.expect([&titles, more](Screen& window) {
            titles.push_back(window.title());
            if (more) more(window);
        });
    }

    void check_each(const WindowDriver::Script& check);

    WindowDriver user;
};

/// Whether every column of the list is in sight without scrolling sideways.
bool shows_every_column(const Screen& window) {
    const auto& list = *window.dialog.findChild<QTableView*>();
    return list.horizontalScrollBar()->maximum() == 0;
}

TEST_F(EveryWindow, FitsTheSmallestScreenWithEveryButtonInReach) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1280, 800));
    ModuleLibrary library;
    std::vector<std::string> titles;
    for (const MenuItem& item : menu_items()) {
        const std::size_t before = titles.size();
        expect_one(titles);
        open_item(suite, library, item);
        EXPECT_EQ(titles.size(), before + 1) << item.label << " opened no window";
    }
    EXPECT_EQ(titles.size(), menu_items().size());

    // The console, after a generation, with the list and the report of what it generated.
    expect_one(titles, [&](Screen& console) {
        console.click("?Button3");
        expect_one(titles, [](Screen& browse) { EXPECT_TRUE(shows_every_column(browse)); });
        console.click("?Button4");
        expect_one(titles);
        console.click("?Button5");
    });
    open_item(suite, library, *find_menu_item("ZTGEN:WINNOVEDADES"));

    // The menu itself, and the lookups of its run key.
    expect_one(titles, [&](Screen& menu) {
        for (const char* lookup : {"?CallLookup", "?CallLookup:2", "?CallLookup:3"}) {
            expect_one(titles);
            menu.click(lookup);
        }
    });
    show_menu(suite, library);
    EXPECT_THAT(titles, Contains("Novedades Generadas"));
    EXPECT_THAT(titles, Contains("Cuentas Por Pagar"));
}

/// Runs `check` in every window that the menu opens, and in those that they open, each reached as its user reaches it.
void EveryWindow::check_each(const WindowDriver::Script& check) {
    ModuleLibrary library;
    std::vector<std::string> titles;
    for (const MenuItem& item : menu_items()) {
        expect_one(titles, check);
        open_item(suite, library, item);
    }
    EXPECT_EQ(titles.size(), menu_items().size());

    // The console's buttons once it has generated, and the windows that they open.
    expect_one(titles, [&](Screen& console) {
        console.click("?Button3");
        for (const char* button : {"?Button4", "?Button5"}) {
            expect_one(titles, check);
            console.click(button);
        }
        check(console);
    });
    open_item(suite, library, *find_menu_item("ZTGEN:WINNOVEDADES"));

    expect_one(titles, [&](Screen& menu) {
        for (const char* lookup : {"?CallLookup", "?CallLookup:2", "?CallLookup:3"}) {
            expect_one(titles, check);
            menu.click(lookup);
        }
        check(menu);
    });
    show_menu(suite, library);
    EXPECT_EQ(titles.size(), menu_items().size() + 7);

    // The windows that only another window opens, each reached as its user reaches it.
    const auto look = [&] { expect_one(titles, check); };
    const auto looked_at_from = [&](const char* control) {
        return [&look, control](Screen& opener) {
            look();
            opener.click(control);
        };
    };
    const struct {
        const char* window;
        const char* opener;  ///< the label of the menu entry
        const char* shipment;
        Request request;  ///< what the caller asks of the opener
        std::function<void(Screen&)> open;
    } reached[] = {
        {"the security of a window, on Alt+F12", "Envío de novedades a nómina", "EM", Request::none,
         [&](Screen& console) {
             look();
             console.press(Qt::Key_F12, Qt::AltModifier);
         }},
        {"the settings of the shipment's generator", "Envío de novedades a nómina", "EM", Request::none,
         looked_at_from("?LOC:VER_VARIABLE")},
        {"the device of a report that comes before its generation", "Envío de novedades a nómina", "IN", Request::none,
         looked_at_from("?Button3")},
        {"the staff to be marked, from the vacations run", "Generación de vacaciones a nómina", "EM", Request::none,
         looked_at_from("Personal Programado")},
        {"the commitments of a batch, from the treasury", "Préstamos a tesorería", "EM", Request::none,
         [&](Screen& treasury) {
             treasury.type("?LOC:FDESDE", "1/3/2026");
             treasury.type("?LOC:FHASTA", "31/3/2026");
             treasury.click("Generar");
             look();
             treasury.click("Consultar");
         }},
        {"the commitments, asked for one", "Compromisos financieros", "EM", Request::select,
         [&](Screen& commitments) {
             commitments.select(0);
             check(commitments);
         }},
        {"the batch's choices of payrolls, and the batch once it has one", "Generación global de envíos", "EM",
         Request::none,
         [&](Screen& batch) {
             look();
             batch.click("Registro Global");
             look();
             batch.click("Registrar Nóminas");
             user.expect([](Screen& selection) { selection.click("Aceptar"); });
             batch.click("Registrar Nóminas");
             check(batch);
         }},
    };
    for (const auto& [window, opener, shipment, request, open] : reached) {
        SCOPED_TRACE(window);
        bool opened = false;
        user.expect([&](Screen& first) {
            opened = true;
            open(first);
        });
        glo.envio = shipment;
        suite.global_request = request;
        open_item(suite, library, *std::ranges::find(menu_items(), std::string_view(opener), &MenuItem::label));
        EXPECT_TRUE(opened);
    }
}

TEST_F(EveryWindow, PressesTheFocusedButtonOnEnterOrSpace) {
    check_each(expect_keys_press_the_focused_button);
}

// However the focus has passed through the buttons, so that a stray Enter neither extracts a shipment nor opens a
// lookup.
TEST_F(EveryWindow, PressOnEnterInAFieldOnlyTheButtonTheyOpenWith) {
    int fields = 0;
    check_each([&fields](Screen& window) {
        fields += expect_enter_in_a_field_to_press_only_the_button_it_opened_with(window);
    });
    EXPECT_GT(fields, 0);
}

// The letters are what a clerk who knows the window types without looking, to search or to select.
TEST_F(EveryWindow, PressOnEachUnderlinedLetterItsOwnButton) {
    int buttons = 0;
    check_each([&buttons](Screen& window) { buttons += expect_each_letter_to_press_its_own_button(window); });
    EXPECT_GT(buttons, 0);
}

}  // namespace
}  // namespace dezor

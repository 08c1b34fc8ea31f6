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

/// Gives each button of the window the focus, as Tab does, and presses each key that presses a button: only the
/// button that has the focus may answer, as it does to a click. What the buttons do is left out, so that none opens a
/// window or generates meanwhile.
void expect_keys_press_the_focused_button(Screen& window) {
    const auto name_of = [](const QAbstractButton* button) {
        return (button->objectName().isEmpty() ? button->text() : button->objectName()).toStdString();
    };
    const QObject listening;
    std::vector<std::string> pressed;
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : window.dialog.findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || (button->focusPolicy() & Qt::TabFocus) == 0) continue;
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QAbstractButton::clicked, &listening,
                         [&pressed, name = name_of(button)] { pressed.push_back(name); });
        buttons.push_back(button);
    }
    EXPECT_THAT(buttons, Not(IsEmpty())) << window.title();
    for (QPushButton* button : buttons) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            button->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            pressed.clear();
            window.press(key);
            EXPECT_THAT(pressed, ElementsAre(name_of(button))) << window.title() << ", key " << key;
        }
    }
}

TEST_F(EveryWindow, PressesTheFocusedButtonOnEnterOrSpace) {
    ModuleLibrary library;
    std::vector<std::string> titles;
    for (const MenuItem& item : menu_items()) {
        expect_one(titles, expect_keys_press_the_focused_button);
        open_item(suite, library, item);
    }
    EXPECT_EQ(titles.size(), menu_items().size());

    // The console's buttons once it has generated, and the windows that they open.
    expect_one(titles, [&](Screen& console) {
        console.click("?Button3");
        for (const char* button : {"?Button4", "?Button5"}) {
            expect_one(titles, expect_keys_press_the_focused_button);
            console.click(button);
        }
        expect_keys_press_the_focused_button(console);
    });
    open_item(suite, library, *find_menu_item("ZTGEN:WINNOVEDADES"));

    expect_one(titles, [&](Screen& menu) {
        for (const char* lookup : {"?CallLookup", "?CallLookup:2", "?CallLookup:3"}) {
            expect_one(titles, expect_keys_press_the_focused_button);
            menu.click(lookup);
        }
        expect_keys_press_the_focused_button(menu);
    });
    show_menu(suite, library);
    EXPECT_EQ(titles.size(), menu_items().size() + 7);
}

}  // namespace
}  // namespace dezor

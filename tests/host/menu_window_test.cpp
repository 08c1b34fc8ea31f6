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

}  // namespace
}  // namespace dezor

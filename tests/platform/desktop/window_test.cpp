/*
 * Drives desktop windows the way a clerk does and checks what the clerk sees and what lands in the
 * shared variables of glo. A test queues a script with user.expect and then opens a window, which
 * runs the script against its controls. A script that makes its window open a lookup must queue
 * the lookup's own script before the click or key that opens it. Messages, stops, progress and
 * picked dates go through prompts, so tests set its hooks first and read its records afterwards.
 */
#include <QHeaderView>
#include <QProgressBar>

#include "platform/desktop/lookup_fields.h"
#include "platform/desktop/window_driver.h"
#include "platform/dictionary/security.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

// Puts one control of each kind the tests need into a single window: two lookups, a date with its
// calendar, a choice, a progress bar and three buttons. The main button runs the handler that the
// test hands in.
class SampleWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:Muestra";

    SampleWindow(Suite& window_suite, const Handler& work) : Window(window_suite, procedure, "Muestra") {
        add_notice("Un aviso");
        add_payroll_line(*this, "?CallLookup");
        add_period_line(*this, "Periodo :", "?CallLookup:2");
        add_line("Del :", {date_entry("?Fecha", glo.f_id), calendar_button("?Calendario", glo.f_id)});
        add_line("Clase :", {choice("?Clase", glo.tp_nv, {{"Completas", "C"}, {"Desembolsos", "D"}})});
        add_progress();
        // Made before the main button because that button's handler captures this pointer. The
        // handler copies work as well, so changing the caller's handler after the window is built
        // has no effect on it.
        QPushButton* extra = add_button("?Extra", "Extra", {});
        add_main_button("?Ok", "Continuar", [=] {
            // Showing and enabling the button here tries to undo whatever a control rule did to it
            // at opening; ControlRulesHoldWhateverTheWindowDoesLater depends on these two calls.
            extra->show();
            extra->setEnabled(true);
            work();
        });
        add_close_button("?Cancel", "Salir");
    }
};

class WindowPattern : public SuiteTest {
protected:
    WindowPattern() { load_demo(); }

    Outcome open(const WindowDriver::Script& script) {
        // The script has to be waiting before the window opens, as open_window gives back its
        // outcome only when the window is done.
        user.expect(script);
        return open_window<SampleWindow>(suite, work);
    }

    WindowDriver user;
    // Does nothing unless a test replaces it, which must happen before open, since the window
    // takes its own copy.
    Handler work = [] {};
};

TEST_F(WindowPattern, DoesNotOpenForAUserWhoIsNotListed) {
    // The row lists somebody else, and that alone shuts the window to the suite's user: other
    // tests open it with no such row. The name also differs in case from the window's procedure
    // and must still match.
    add(Qrtder{.procedimiento = "DEZOR:MUESTRA", .usuario = "luis", .a_mod = 1});
    EXPECT_EQ(open_window<SampleWindow>(suite, work), Outcome::refused);
    EXPECT_EQ(suite.global_response, Response::cancelled);
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(WindowPattern, ControlRulesHoldWhateverTheWindowDoesLater) {
    struct Case {
        const char* reason;
        Qrtctl rule;
        Request request;
        bool shown;
        bool enabled;
    };
    // An sccnoejec of "1" hides the control, or only disables it when sccver is "d". A "2" acts
    // only while a row is being changed, and only with a letter in sccver: "X" disables the button
    // then, while an empty one leaves it alone.
    const Case cases[] = {
        {"hidden", {.grupo = "AUX", .sccnoejec = "1"}, Request::none, false, true},
        {"disabled", {.grupo = "AUX", .sccnoejec = "1", .sccver = "d"}, Request::none, true, false},
        {"another group's rule", {.grupo = "JEF", .sccnoejec = "1"}, Request::none, true, true},
        {"fixed, and no row is changed", {.grupo = "AUX", .sccnoejec = "2", .sccver = "D"}, Request::none, true, true},
        {"fixed while changing", {.grupo = "AUX", .sccnoejec = "2", .sccver = "X"}, Request::change, true, false},
        {"fixed needs its second letter", {.grupo = "AUX", .sccnoejec = "2"}, Request::change, true, true},
    };
    suite.qrt.grupo = "AUX";
    // Each case is copied because the procedure and the control are filled in on it below.
    for (Case c : cases) {
        SCOPED_TRACE(c.reason);
        // Both names are written in another case than the window's own, so the rules take effect
        // only if the match ignores case.
        c.rule.procedimiento = "dezor:muestra";
        c.rule.control = "?EXTRA";
        // The rule of the case before would otherwise still apply to this one.
        empty<Qrtctl>();
        add(c.rule);
        suite.global_request = c.request;
        open([&](Screen& window) {
            EXPECT_EQ(window.shows("?Extra"), c.shown);
            // The handler shows and enables "?Extra", so a rule applied only once at opening would
            // pass the check above and fail the two below.
            window.click("?Ok");
            EXPECT_EQ(window.shows("?Extra"), c.shown);
            EXPECT_EQ(window.enabled("?Extra"), c.enabled);
        });
    }
}

TEST_F(WindowPattern, ACodeThatNamesNoRowOpensItsLookup) {
    open([&](Screen& window) {
        window.screenshot("pattern");
        // Typing a code that names no row opens the lookup from within type, so its script is
        // queued first. Escape takes no row, and the focus must then be on the field still to be
        // corrected.
        user.expect([](Screen& lookup) { lookup.press(Qt::Key_Escape); });
        window.type("?GLO:TIPO_NOM", "ZZ");
        EXPECT_TRUE(window.has_focus("?GLO:TIPO_NOM"));

        user.expect([](Screen& lookup) {
            // The row reads "Mensual de dirección": the search has to find its words in any order
            // and either case, the accented letter included.
            lookup.type("search", "DIRECCIÓN mensual");
            EXPECT_THAT(lookup.rows(), ElementsAre("MS|02|Mensual de dirección"));
            lookup.press(Qt::Key_Return);
        });
        // Only the first code is typed, yet the row taken fills the second one and the description
        // too.
        window.type("?GLO:TIPO_NOM", "Z");
        EXPECT_EQ(window.text("?GLO:CLASE_NOM"), "02");
        EXPECT_THAT(window.labels(), HasSubstr("Mensual de dirección"));

        user.expect([](Screen& lookup) {
            lookup.screenshot("lookup");
            // After the sort, row 0 must be the one shown on top and not the one that was first
            // before it. The key checked at the end holds that row's period.
            lookup.dialog.findChild<QTableView*>()->sortByColumn(4, Qt::DescendingOrder);
            lookup.activate(0);
        });
        window.click("?CallLookup:2");
    });
    EXPECT_EQ(RunKey::of(glo).lock(), (RunKey{"MS", "02", "2026", "04", "1"}.lock()));
}

TEST_F(WindowPattern, ALongLookupTakesTheRowThatWhatWasTypedFindsHoweverItIsTakenAtOnce) {
    // A list this long is searched only when the typing pauses; a clerk who types and takes a row at once means
    // the row that what was typed finds, not the one highlighted before.
    for (int clase = 1; clase <= 5001; ++clase)
        add(Nom{.tipo_nom = "ZZ", .clase_nom = fmt::format("{:04}", clase), .descripcion = "Nómina de prueba"});
    // Each way of taking a row must first finish the search still pending, or the row highlighted
    // before the typing would be taken.
    const struct {
        const char* how;
        std::function<void(Screen&)> take;
    } cases[] = {
        {"Enter in the search", [](Screen& lookup) { lookup.press(Qt::Key_Return); }},
        {"Tab to the list and Enter",
         [](Screen& lookup) {
             lookup.press(Qt::Key_Tab);
             lookup.press(Qt::Key_Return);
         }},
        {"a click on its button", [](Screen& lookup) { lookup.click("?Select"); }},
    };
    for (const auto& [how, take] : cases) {
        SCOPED_TRACE(how);
        // Set back for each case, as the MS02 left by the one before would make this one pass
        // without a row being taken.
        glo.tipo_nom = "QN";
        glo.clase_nom = "01";
        open([&](Screen& window) {
            user.expect([&](Screen& lookup) {
                lookup.type_only("search", "DIRECCIÓN mensual");
                take(lookup);
            });
            window.click("?CallLookup");
        });
        EXPECT_EQ(glo.tipo_nom.str() + glo.clase_nom.str(), "MS02");
    }
}

TEST_F(WindowPattern, LookupsOnlyShowToAUserWithoutRightsAndStayShutInAViewOnlyWindow) {
    suite.global_request = Request::view;
    // No script is queued for a lookup here, because the click must not open one.
    open([](Screen& window) { window.click("?CallLookup"); });

    // The row lists the user, so the window opens, but it does not set a_mod as the row for luis
    // in the first test does.
    add(Qrtder{.procedimiento = "Dezor:Muestra", .usuario = "ana"});
    open([&](Screen& window) {
        user.expect([](Screen& lookup) {
            // Activating a row takes it and closes the lookup elsewhere; without the right it must
            // do neither, which the unchanged QN confirms after the window closes.
            lookup.activate(0);
            EXPECT_TRUE(lookup.is_open());
            EXPECT_FALSE(lookup.shows("?Select"));
        });
        window.click("?CallLookup");
    });
    EXPECT_EQ(glo.tipo_nom, "QN");
}

TEST_F(WindowPattern, FieldsAreBoundToTheirVariables) {
    open([&](Screen& window) {
        // The clerk picks the label, while the variable gets the code paired with it, "D".
        window.choose("?Clase", "Desembolsos");
        window.type("?Fecha", "5.3.2026");
        EXPECT_EQ(window.text("?Fecha"), "05/03/2026");
        // February has no 30th, so the variable is emptied, but the text stays as typed for the
        // clerk to correct.
        window.type("?Fecha", "30/02/2026");
        EXPECT_FALSE(glo.f_id.is_set());
        EXPECT_EQ(window.text("?Fecha"), "30/02/2026");
        // Set before the click, as the calendar button takes its date from here. The date picked
        // replaces the bad text.
        prompts.picked_date = Date(2026, 4, 1);
        window.click("?Calendario");
        EXPECT_EQ(window.text("?Fecha"), "01/04/2026");
    });
    EXPECT_EQ(glo.tp_nv, "D");
}

TEST_F(WindowPattern, WhileAnActionRunsNothingElseStartsAndTheWindowStays) {
    int runs = 0;
    // Runs inside the click on "?Ok". The progress call hands control to on_progress below, which
    // plays the clerk while the action is still going.
    work = [&] {
        ++runs;
        glo.treg = 50;
        prompts.progress();
    };
    const Outcome outcome = open([&](Screen& window) {
        prompts.on_progress = [&] {
            // Lets waiting events through first, so that the bar has taken up the 50 of glo.treg.
            Dialog::yield();
            EXPECT_EQ(window.dialog.findChild<QProgressBar*>()->value(), 50);
            EXPECT_FALSE(window.enabled("?Ok") || window.enabled("?GLO:ANO"));
            // Return could start a second run, and Escape or close could shut the window. The
            // single run counted and the open window checked below show that none of them did.
            window.press(Qt::Key_Return);
            window.press(Qt::Key_Escape);
            window.dialog.close();
            // Leaves through progress and the action into the window, which must report it as a
            // stop, enable its controls again and end with the outcome failed.
            throw Failure("sin espacio");
        };
        window.click("?Ok");
        EXPECT_TRUE(window.is_open() && window.enabled("?Ok"));
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(outcome, Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre("sin espacio"));
}

// Typing goes on in the window that opened another once that one closes, also where no window manager hands the
// keyboard back: the test runs once more on a bare X display and under a window manager for that, with the keys typed
// through the X server as a clerk types them.
TEST_F(WindowPattern, TheKeyboardComesBackToTheWindowThatOpenedAnother) {
    open([&](Screen& window) {
        user.expect([](Screen& lookup) {
            // A busy window manager may give the new window the keyboard well after it shows.
            ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.has_the_keyboard(); }, 10'000));
            lookup.type_key(Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !lookup.is_open(); }, 10'000));
        });
        // The button must hold the focus when it opens the lookup, since that is the place the
        // keyboard has to come back to.
        window.tab_to("?CallLookup");
        window.press(Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.has_the_keyboard(); }, 10'000));
        EXPECT_EQ(QApplication::activeWindow(), &window.dialog);
        EXPECT_TRUE(window.has_focus("?CallLookup"));
        // Having the focus on record is not enough: a real key must arrive here and move it on.
        window.type_key(Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.has_focus("?CallLookup"); }, 10'000));
    });
}

/// Whether the button is drawn in the filled colour of the one that Enter presses.
bool drawn_filled(const Screen& window, std::string_view button) {
    QWidget& drawn = *window.find(button);
    // Looks at one pixel, 5 in from the left edge at half height. qGray weighs the colours as (11r
    // + 16g + 5b) / 32, so white gives 255 and counts as unfilled, while pure blue gives 39 and
    // counts as filled.
    return qGray(drawn.grab().toImage().pixel(5, drawn.height() / 2)) < 128;
}

// Enter presses the button that has the focus, else the window's main button; the clerk must see which one before
// pressing it.
TEST_F(WindowPattern, TheButtonThatEnterPressesIsTheOneDrawnFilled) {
    open([](Screen& window) {
        const struct {
            const char* focused;
            const char* filled;
        } cases[] = {{"?Fecha", "?Ok"}, {"?Cancel", "?Cancel"}, {"?CallLookup", "?CallLookup"}, {"?Ok", "?Ok"}};
        for (const auto& [focused, filled] : cases) {
            window.tab_to(focused);
            // Looking at all three buttons each time also proves that the main button loses its
            // fill once another one has the focus.
            for (const char* button : {"?Ok", "?Cancel", "?CallLookup"}) {
                EXPECT_EQ(drawn_filled(window, button), button == std::string_view(filled))
                    << button << ", with the focus on " << focused;
            }
        }
    });
}

/// A window whose main button Enter presses from a field, one whose main button must not be pressed by a stray Enter
/// (it deletes without asking), and one without a main button; each with a "..." and another button.
class EnterWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:Muestra";
    enum class Main { pressed_by_enter, not_by_enter, none };

    EnterWindow(Suite& window_suite, Main main, std::vector<std::string>& pressed)
        : Window(window_suite, procedure, "Muestra") {
        // Makes a handler that notes its button's name. It keeps a reference to the list, so the
        // list must outlive the window.
        const auto press = [&pressed](const char* name) { return [&pressed, name] { pressed.emplace_back(name); }; };
        add_line("Envío :", {entry("?GLO:ENVIO", glo.envio), small_button("?CallLookup", press("?CallLookup"))});
        add_button("?Extra", "Extra", press("?Extra"));
        if (main != Main::none) {
            QPushButton* main_button = add_main_button("?Ok", "Continuar", press("?Ok"));
            if (main == Main::not_by_enter) main_button->setDefault(false);
        }
        add_close_button("?Cancel", "Salir");
    }
};

// Enter in a field presses the button that the window opened with as its main one, and only that one, however the
// focus has gone through the other buttons on its way back to the field.
TEST_F(WindowPattern, EnterInAFieldPressesOnlyTheMainButtonWhereverTheFocusHasBeen) {
    using Main = EnterWindow::Main;
    const struct Case {
        const char* window;
        Main main;
        std::vector<std::string> pressed;
    } cases[] = {
        {"a main button", Main::pressed_by_enter, {"?Ok"}},
        {"a main button that Enter must not press", Main::not_by_enter, {}},
        {"no main button", Main::none, {}},
    };
    // Each window is tried with every route, nine openings in all. The empty route goes straight
    // to the field.
    const std::vector<std::vector<const char*>> routes = {{}, {"?CallLookup"}, {"?Extra", "?Cancel", "?CallLookup"}};
    std::vector<std::string> pressed;
    for (const Case& each : cases) {
        for (const std::vector<const char*>& route : routes) {
            std::string after;
            for (const char* button : route) after += fmt::format(" {}", button);
            SCOPED_TRACE(fmt::format("{}, after{}", each.window, after));
            user.expect([&](Screen& window) {
                for (const char* button : route) window.tab_to(button);
                window.tab_to("?GLO:ENVIO");
                // Cleared right before Enter, so that only what this key presses is counted.
                pressed.clear();
                window.press(Qt::Key_Return);
                EXPECT_EQ(pressed, each.pressed);
                EXPECT_TRUE(window.is_open());
                for (const char* button : {"?CallLookup", "?Extra", "?Ok", "?Cancel"}) {
                    // The window without a main button has no "?Ok", and drawn_filled needs a
                    // button that exists.
                    if (window.find(button) == nullptr) continue;
                    // The list is tested for being empty first, because front on an empty one is
                    // undefined. With nothing for Enter to press, no button may look filled.
                    EXPECT_EQ(drawn_filled(window, button), !each.pressed.empty() && each.pressed.front() == button)
                        << button;
                }
            });
            open_window<EnterWindow>(suite, each.main, pressed);
        }
    }
}

TEST_F(WindowPattern, AltF11ShowsTheProceduresHelp) {
    // The help is found under the procedure's name in capitals with an underscore for the colon:
    // Dezor:Muestra becomes DEZOR_MUESTRA.
    add(Qrtayu{.tema = "DEZOR_MUESTRA", .texto = "Así se usa"});
    open([](Screen& window) { window.press(Qt::Key_F11, Qt::AltModifier); });
    EXPECT_THAT(prompts.messages, ElementsAre("Así se usa|Ayuda de Dezor:Muestra"));
}

}  // namespace
}  // namespace dezor

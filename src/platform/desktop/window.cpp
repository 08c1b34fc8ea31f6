/*
 * Runs a procedure's window from the caller's request to its answer, both of which travel in the
 * suite's globals. The constructor takes the request and clears the response, and run() lets
 * opening() refuse, applies the group's control rules and then shows the dialog. Lookups use the
 * same two globals in the other direction. The control names gathered for the rules are also what
 * the security definition offers.
 */
#include "platform/desktop/window.h"

#include <QShortcut>
#include <utility>

#include "platform/desktop/security_screen.h"
#include "platform/framework/help.h"
#include "platform/framework/rules.h"

namespace dezor {
namespace {

std::vector<std::string> use_names_in(const QWidget& window) {
    std::vector<std::string> names;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->objectName().startsWith('?')) names.push_back(control->objectName().toStdString());
    }
    return names;
}

// Compares without regard to case. A missing name is a mistake in the program, not in the data,
// hence the logic_error.
QWidget* control_named(const QWidget& window, std::string_view name) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (same_in_any_case(control->objectName().toStdString(), name)) return control;
    }
    throw std::logic_error(fmt::format("the window has no control {}", name));
}

}  // namespace

// The request has to be set before the call, since a lookup that is a Window takes it in its
// constructor.
bool ask_lookup(Suite& suite, const Lookup& lookup, Request request) {
    suite.global_request = request;
    lookup(suite);
    return suite.global_response == Response::completed;
}

// Exchanging the request for none keeps it from reaching the next window opened. The response is
// cleared so that an earlier answer is not taken for this window's.
Window::Window(Suite& window_suite, std::string_view procedure, std::string_view title)
    : Dialog(window_suite, title),
      request(std::exchange(suite.global_request, Request::none)),
      procedure_(procedure),
      holds_a_right_(suite.qrt.a_adi || suite.qrt.a_mod || suite.qrt.a_bor || suite.qrt.a_veronly) {
    suite.global_response = Response::none;
    new QShortcut(Qt::ALT | Qt::Key_F11, this, this, [this] { handle([this] { show_help(); }); });
    new QShortcut(Qt::ALT | Qt::Key_F12, this, this, [this] { handle([this] { define_security(); }); });
}

Outcome Window::run() {
    measure_room();
    if (!opening()) {
        // A caller waiting in ask_lookup() then sees that no row was picked.
        suite.global_response = Response::cancelled;
        return Outcome::refused;
    }
    apply_control_rules();
    ask();
    return outcome;
}

bool Window::look_up(const Lookup& lookup) {
    // A window opened to view asks no lookup at all; a user without rights gets one opened to
    // view.
    return request != Request::view && ask_lookup(suite, lookup, holds_a_right_ ? Request::select : Request::view);
}

/// They are the last step of every refresh, so that nothing the window does brings a forbidden control back.
void Window::apply_control_rules() {
    // The names stay in `controlled`, where define_security() finds them.
    if (controlled.empty()) controlled = use_names_in(*this);
    const bool has_rules = leerspr(suite, procedure_);
    for (const std::string& name : controlled) {
        // Looked up even when the procedure has no rules, so that a wrong name in `controlled`
        // shows up on the first run.
        QWidget* control = control_named(*this, name);
        if (!has_rules) continue;
        const ControlRule rule = leerscc(suite, procedure_, name, suite.qrt.grupo);
        if (rule == ControlRule::hidden) on_refresh([control] { control->hide(); });
        // A fixed control is disabled only when the window was opened to change a row; for any
        // other request it stays free.
        if (rule == ControlRule::disabled || (rule == ControlRule::fixed && request == Request::change)) {
            on_refresh([control] { control->setEnabled(false); });
        }
    }
}

void Window::show_help() {
    o_traertf(suite, procedure_);
}

void Window::define_security() {
    const Message question{"Define Seguridad en DEZOR| para el Procedimiento :| ? " + procedure_,
                           fmt::format("DEZOR VERSION {}", suite.qrt.cnfopcion), Icon::exclamation};
    if (!suite.prompts.confirm(question)) return;
    suite.qrt.proceso = procedure_;
    // The screen opens only if o_verifi() agrees, even after the user has confirmed.
    if (o_verifi(suite, "QRT045")) qrt045(suite, {procedure_, controlled, form_table, form_fields});
}

}  // namespace dezor

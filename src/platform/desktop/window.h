#pragma once

#include "platform/desktop/dialog.h"
#include "platform/framework/rights.h"

namespace dezor {

/// A lookup is asked through GLOBALREQUEST, starts at the row in its table's record buffer, leaves the chosen row
/// there and answers in GLOBALRESPONSE.
using Lookup = std::function<void(Suite&)>;

/// Whether the user picked a row.
bool ask_lookup(Suite& suite, const Lookup& lookup, Request request);

/// The window of an exported procedure: a Dialog under the user's rights and the group's control rules, with help on
/// Alt+F11 and the security definition on Alt+F12. A window names itself in `static constexpr std::string_view
/// procedure`, places its controls in its constructor, and is opened by open_window().
class Window : public Dialog {
public:
    Window(Suite& window_suite, std::string_view procedure, std::string_view title);

    /// Whether the user picked a row. One who holds no right on the window may only look.
    bool look_up(const Lookup& lookup);

    void show_help();

    Outcome run();

    Request request;  ///< what the caller asked for in GLOBALREQUEST

protected:
    /// The last step before the window appears; false keeps it from opening.
    virtual bool opening() { return true; }

    /// The controls that rules can hide or disable; when left empty, all that have a use-name.
    std::vector<std::string> controlled;

    /// For a form on a table, the fields whose rules the security definition offers.
    std::string form_table;
    std::vector<std::string> form_fields;

private:
    void apply_control_rules();
    void define_security();

    std::string procedure_;
    bool holds_a_right_;
};

/// Builds `Shown(suite, arguments...)` and runs it, unless the user may not.
template <class Shown, class... Arguments>
Outcome open_window(Suite& suite, Arguments&&... arguments) {
    const ProcedureEntry entry(suite, Shown::procedure);
    if (entry.allowed()) return Shown(suite, std::forward<Arguments>(arguments)...).run();

    suite.global_request = Request::none;
    suite.global_response = Response::cancelled;
    return Outcome::refused;
}

}  // namespace dezor

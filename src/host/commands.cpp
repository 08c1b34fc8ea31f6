/*
 * Carries out the commands of the command line: one prepares the database, one shows the menu or a
 * single window, and two run module procedures unattended. The last three build a Workstation, set
 * fields of its suite and call procedures by name. What a procedure did is then read back from
 * that same suite, so its fields have to be set before a call and read before the next one. What
 * cannot even be begun is thrown as Refused through needed; other failures pass up to the caller.
 */
#include "host/commands.h"

#include "host/demo_script.h"
#include "host/menu.h"
#include "host/terminal.h"
#include "host/workstation.h"
#include "platform/database/connect.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/desktop_prompts.h"
#include "platform/dictionary/payrolls.h"
#include "platform/dictionary/schema.h"
#include "platform/dictionary/security.h"

namespace dezor {
namespace {

/// Why the last procedure was not done.
std::string reasons_of(const Suite& suite) {
    // A refusal that left no message is put down to the user's rights; one that left any is
    // explained by its messages below.
    if (suite.outcome == Outcome::refused && suite.unseen.empty()) {
        return fmt::format("{} has no right to run it", suite.qrt.usuario);
    }
    const std::string_view failed =
        suite.commit_in_doubt ? "may or may not have been committed" : "failed and rolled back";
    std::string reasons(suite.outcome == Outcome::failed ? failed : "");
    // The separator goes in only after earlier text: a failure with messages A and B reads "failed
    // and rolled back; A; B", a refusal with the same two reads "A; B".
    for (const std::string& message : suite.unseen)
        reasons.append(reasons.empty() ? "" : "; ").append(trimmed(message));
    return reasons;
}

/// A shipment's totals, or why it has none.
std::string summary_of(const Suite& suite) {
    if (suite.outcome != Outcome::done) return reasons_of(suite);
    const Glo& glo = suite.glo;
    return fmt::format("{:>7} rows {:>13} hours {:>18}", glo.numero, grouped(glo.horas), grouped(glo.valores));
}

}  // namespace

Outcome init_command(const Options& options) {
    Database db(needed([&] { return connect(options.db, IfMissing::create); }));
    Transaction transaction(db, "init");
    create_missing_tables(db);
    const std::vector<std::string> added = add_missing_columns(db);
    const std::vector<std::string> refilled = fill_pages_as_declared(db);
    if (options.demo) {
        // Looking for rows needs the tables, so this check follows their creation.
        if (holds_any_row(db)) throw Refused(db.name() + " is not empty, so the demo payroll was not loaded");
        load_script(db, demo_script());
    }
    transaction.commit();
    // Told only once they are there: a refusal or a failed commit leaves the database as it was.
    for (const std::string& column : added) fmt::print("added column {}\n", column);
    for (const std::string& table : refilled) fmt::print("left room for changed rows on the new pages of {}\n", table);
    return Outcome::done;
}

Outcome open_command(const Options& options) {
    DesktopPrompts desktop;
    Workstation workstation(options, desktop);
    Suite& suite = workstation.suite;
    // A user without a row of their own gets the group of a default-made record.
    suite.qrt.grupo = suite.db.find<Qrtusu>(suite.qrt.usuario).value_or(Qrtusu{}).grupo;
    suite.glo.modulo = options.module;
    needed([] { ensure_desktop(); });
    if (options.procedure.empty()) return show_menu(suite, workstation.library);

    // Relies on check_window having run: the procedure is in the table and there are no more
    // arguments than the item holds. The item is copied, so the shared table keeps its defaults;
    // one argument X for ZTGEN:WINNOVEDADES gives {"X", ""}.
    MenuItem item = *find_menu_item(options.procedure);
    std::ranges::copy(options.arguments, item.arguments.begin());
    // open_item would put the item's own module over the one from the command line, already in
    // glo.modulo.
    if (!options.module.empty()) item.module = {};
    return open_item(suite, workstation.library, item);
}

Outcome generate_command(const Options& options) {
    Terminal terminal;
    Workstation workstation(options, terminal);
    Suite& suite = workstation.suite;
    suite.qrt.proceso_web = unattended_launcher;

    const std::vector<Env> kinds = suite.db.all<Env>();
    Outcome worst = Outcome::done;
    for (const std::string& shipment : options.shipments) {
        suite.glo.envio = shipment;
        suite.glo.string = options.clock_file;
        // The suite serves every shipment in turn, so messages, skipped lines or doubt left by one
        // would be printed under the next.
        suite.unseen.clear();
        suite.skipped_lines.reset();
        suite.commit_in_doubt = false;
        workstation.library.call("ZTGEN:WINNOVEDADES", options.severance.c_str(), options.loans.c_str());

        const auto kind = std::ranges::find(kinds, suite.glo.envio, &Env::envio);
        const std::string_view description = kind == kinds.end() ? "" : std::string_view(kind->descripcion);
        terminal.clear_progress();
        fmt::print("{}  {} {}\n", padded(shipment, 2), visible(padded(description, 26)), visible(summary_of(suite)));
        // A failed run was rolled back whole: what it skipped of the clock file is no part of any result.
        if (suite.skipped_lines && suite.outcome != Outcome::failed)
            fmt::print("    {} lines of the clock file skipped\n", *suite.skipped_lines);
        std::fflush(stdout);
        // A shipment that ends badly does not stop those after it, but the greatest outcome of all
        // becomes the exit code.
        worst = std::max(worst, suite.outcome);
    }
    return worst;
}

Outcome vacations_command(const Options& options) {
    Terminal terminal;
    Workstation workstation(options, terminal);
    Suite& suite = workstation.suite;
    suite.qrt.proceso_web = unattended_launcher;
    workstation.library.call("DEZOR:GENNOMINAVAC", options.undo ? "2" : "1");

    const std::string done = options.undo ? "taken back" : "passed to payroll";
    fmt::print("Vacations of {} {}: {}\n", options.payroll, options.period,
               suite.outcome == Outcome::done ? done : visible(reasons_of(suite)));
    return suite.outcome;
}

}  // namespace dezor

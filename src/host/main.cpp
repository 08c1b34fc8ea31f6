/*
 * Reads the command line, runs one command and turns its result into the exit code of the process.
 * Passwords are first taken out of the visible arguments and of DEZOR_DB, while the full address
 * is kept for the connection. Each command is then registered with CLI11, and all of them fill one
 * shared Options. The chosen command runs from its callback, inside the parse call, and leaves its
 * result in an Outcome, so both objects must outlive the parse. Usage errors end in run, and other
 * exceptions are given their codes in dezor_host_main.
 */
#include <cstring>

#include <CLI/CLI.hpp>

#include "host/commands.h"
#include "host/menu.h"
#include "host/started.h"
#include "platform/database/address.h"

namespace dezor {
namespace {

// Returned when parsing ends in an error; a request for help or for the version exits with zero
// instead.
constexpr int bad_usage = 2;

/// Codes separated by "/", none blank and none longer than its column, where it would be cut to another code.
CLI::Validator codes(const std::vector<std::size_t>& widths, const std::string& form) {
    // Captures by copy, since CLI11 calls the check long after this function has returned. An
    // empty result accepts the text and any other is the error shown.
    const auto check = [=](const std::string& text) -> std::string {
        // With one width the text is a single code and is not split, so a "/" in it counts as a
        // character of the code.
        const std::vector<std::string_view> parts = widths.size() == 1 ? std::vector{trimmed(text)} : split(text, '/');
        const auto fits = [](std::string_view code, std::size_t width) {
            return !code.empty() && characters(code, 0, width) == code;
        };
        // Lists of different lengths are never equal, so the number of parts is checked too:
        // "QN/01" fits widths 4 and 4, while "2026/03" fails against three widths.
        return std::ranges::equal(parts, widths, fits) ? "" : fmt::format("expected {}, not \"{}\"", form, text);
    };
    return {check, ""};
}

CLI::App& add_command(CLI::App& app, const std::string& name, const std::string& purpose, Options& options) {
    CLI::App& command = *app.add_subcommand(name, purpose);
    command.add_option("--db", options.db, "An SQLite file or a postgresql:// server; else DEZOR_DB")->type_name("DB");
    // The option is not marked as required because options.db may already hold DEZOR_DB, which run
    // puts there before parsing. The check waits until the command's own options are read.
    command.parse_complete_callback([&options] {
        if (options.db.empty()) throw CLI::RequiredError("--db or DEZOR_DB");
    });
    return command;
}

/// The options of every command that calls the module.
void add_run_options(CLI::App& command, Options& options, bool required) {
    // Only open passes false here: the unattended commands cannot go without a payroll and a
    // period.
    command.add_option("--payroll", options.payroll, "The payroll, such as QN/01")
        ->type_name("TYPE/CLASS")
        ->check(codes({4, 4}, "TYPE/CLASS"))
        ->required(required);
    command.add_option("--period", options.period, "Its period, such as 2026/03/2")
        ->type_name("YEAR/MONTH/PERIOD")
        ->check(codes({4, 2, 2}, "YEAR/MONTH/PERIOD"))
        ->required(required);
    command.add_option("--company", options.company, "The user's company")->type_name("CODE");
    command.add_option("--trace", options.trace, "The trace log")->type_name("FILE")->capture_default_str();
}

CLI::Option* add_shipment_option(CLI::App& command, Options& options) {
    // The option is returned so that each command sets its own count: generate demands at least
    // one and takes several, open takes one at most.
    return command.add_option("--shipment", options.shipments, "Shipment kind")
        ->type_name("CODE")
        ->check(codes({2}, "a code of one or two characters"));
}

void add_init(CLI::App& app, Options& options, Outcome& outcome) {
    CLI::App& init = add_command(app, "init", "Create the tables and columns that are missing", options);
    init.add_flag("--demo", options.demo, "Load the demo payroll into an empty database");
    init.callback([&] { outcome = init_command(options); });
}

void add_clock_file_option(CLI::App& command, Options& options) {
    command.add_option("--clock-file", options.clock_file, "The attendance clock's file")->type_name("FILE");
}

void check_window(const Options& options) {
    // No procedure means the menu, so there is nothing to check. Past this point open_command
    // dereferences the item and copies the arguments without looking again, so an unknown name or
    // too many arguments must stop here. Fewer are fine, as the item's defaults fill the rest.
    if (options.procedure.empty()) return;
    const MenuItem* item = find_menu_item(options.procedure);
    if (!item) throw CLI::ValidationError(options.procedure, "there is no such window");
    if (options.arguments.size() > item->arguments.size()) {
        throw CLI::ValidationError(options.procedure, fmt::format("takes {} arguments", item->arguments.size()));
    }
}

void add_open(CLI::App& app, Options& options, Outcome& outcome) {
    CLI::App& open = add_command(app, "open", "Show the menu of windows, or one window", options);
    open.add_option("procedure", options.procedure, "A window's exported name, such as ZTGEN:WINNOVEDADES");
    open.add_option("arguments", options.arguments, "Its parameters");
    add_run_options(open, options, false);
    // Without this limit the option would go on taking words: in "--shipment 01
    // ZTGEN:WINNOVEDADES" the window's name would be read as a second shipment.
    add_shipment_option(open, options)->expected(1)->allow_extra_args(false);
    open.add_option("--module", options.module, "The module whose obligations go to treasury")->type_name("CODE");
    // The console and the batch run the clock's shipments on the file that the host names.
    add_clock_file_option(open, options);
    // check_window throws CLI11's own error type from inside the parse, so run reports it as a
    // usage error.
    open.callback([&] {
        check_window(options);
        outcome = open_command(options);
    });
}

void add_generate(CLI::App& app, Options& options, Outcome& outcome) {
    CLI::App& generate = add_command(app, "generate", "Generate shipments, unattended", options);
    add_run_options(generate, options, true);
    add_shipment_option(generate, options)->required();
    generate.add_option("--severance", options.severance, "Payment kind A/P/C, what to pay A/C/I, payment form")
        ->type_name("OPTIONS")
        ->check(codes({3}, "up to three letters"))
        ->capture_default_str();
    // IsMember with ignore_case also replaces what was typed by the listed member, so "c" reaches
    // the options as "C".
    generate.add_option("--loans", options.loans, "C complete, S commitments only, D disbursements only")
        ->type_name("KIND")
        ->check(CLI::IsMember({"C", "S", "D"}, CLI::ignore_case).description(""))
        ->capture_default_str();
    add_clock_file_option(generate, options);
    generate.add_flag("--agreements", options.agreements, "Charge novelties to their agreements");
    generate.callback([&] { outcome = generate_command(options); });
}

void add_vacations(CLI::App& app, Options& options, Outcome& outcome) {
    CLI::App& vacations = add_command(app, "vacations", "Pass a period's vacations to payroll, unattended", options);
    add_run_options(vacations, options, true);
    vacations.add_flag("--undo", options.undo, "Take them back");
    vacations.callback([&] { outcome = vacations_command(options); });
}

/// An argument that was not understood is quoted back, and may be a server's address.
std::string without_credentials(const std::string& message) {
    // Errs on the side of hiding: the whole message is dropped, so even an innocent argument with
    // an "@" in it loses its explanation.
    const bool may_hold_password =
        message.find('@') != std::string::npos || message.find("password") != std::string::npos;
    return may_hold_password ? "an argument was not understood; see dezor --help" : message;
}

/// What a command line that names no command lacks: the word that was no command, if one came first.
std::string without_command(const std::vector<std::string>& given) {
    constexpr std::string_view commands = "the commands are init, generate, vacations and open; see dezor --help";
    // The first entry is the program's name. "dezor generat" is told that "generat" is no command,
    // while "dezor --trace x" is told that none was given.
    if (given.size() < 2 || given[1].starts_with('-')) return fmt::format("no command was given; {}", commands);
    return fmt::format("\"{}\" is no command; {}", given[1], commands);
}

/// Puts an address back where the launcher blanked it, without its password. Tells whether it had one.
bool put_back(char* place, std::string_view address) {
    // The place must have room for the whole address. The text is cut to that length, so the write
    // never runs past it.
    const std::string shown = without_password(address);
    const std::size_t kept = std::min(shown.size(), address.size());
    // Zeros cover what is left over: an address of 40 characters shown in 33 is followed by 7 of
    // them, so no tail of the old text remains.
    std::memset(std::copy_n(shown.data(), kept, place), 0, address.size() - kept);
    return shown != address;
}

/// Every user sees a process's arguments, so the launcher took each address out of them before it loaded the host;
/// here each is put back without its password. Returns the arguments as they were given.
std::vector<std::string> hiding_passwords(const DezorStarted& started) {
    char** const argv = started.argv;
    // Where no separate copy was handed over, argv itself is read.
    char** const given = started.given ? started.given : argv;
    bool hidden = false;
    for (int at = 1; at < started.argc; ++at) {
        const char* address = address_in(given, started.argc, at);
        // The address may begin partway through its argument, so its offset there is applied to
        // argv. It is copied into a string first because put_back compares with it after writing,
        // perhaps over the same memory. The call stands before "|| hidden": the other way round,
        // the first password found would keep later ones from being dealt with.
        if (address) hidden = put_back(argv[at] + (address - given[at]), std::string(address)) || hidden;
    }
    if (hidden) {
        fmt::print(stderr,
                   "dezor: a password on the command line is there for every user to see; keep it in ~/.pgpass or in "
                   "the file that PGPASSFILE names\n");
    }
    return {given, given + started.argc};
}

/// DEZOR_DB as it was given, left in the environment without its password.
std::optional<std::string> address_in_environment(const DezorStarted& started) {
    if (!started.variable_given) {
        const char* variable = std::getenv("DEZOR_DB");
        return variable ? std::optional<std::string>(variable) : std::nullopt;
    }
    // Copied before put_back writes, so the caller gets the full address whatever is left in the
    // environment.
    std::string address(started.variable_given);
    put_back(started.variable, address);
    return address;
}

int run(const DezorStarted& started) {
    const std::vector<std::string> given = hiding_passwords(started);
    // These pointers borrow from the strings in given, which must stay unchanged until the parse
    // is over.
    std::vector<const char*> arguments;
    arguments.reserve(given.size());
    for (const std::string& argument : given) arguments.push_back(argument.c_str());

    CLI::App app("Turns what a payroll suite has recorded into the novelties of one payroll run.", "dezor");
    app.require_subcommand(1);
    app.set_version_flag("--version", fmt::format("dezor {}", DEZOR_RELEASE), "Say which release this is");
    Options options;
    // Set before the parse, so that a --db on the command line replaces it.
    if (const std::optional<std::string> address = address_in_environment(started)) options.db = *address;
    Outcome outcome = Outcome::done;
    add_init(app, options, outcome);
    add_open(app, options, outcome);
    add_generate(app, options, outcome);
    add_vacations(app, options, outcome);

    try {
        app.parse(static_cast<int>(arguments.size()), arguments.data());
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for help and version as well, with exit code zero; exit prints what was
        // asked for.
        if (error.get_exit_code() == 0) return app.exit(error);
        // Holds the command that was recognised before the error, if any, so that the message can
        // point to its own help.
        const std::vector<CLI::App*> command = app.get_subcommands();
        const std::string said =
            command.empty() ? without_command(given)
                            : fmt::format("{}; see dezor {} --help", error.what(), command.front()->get_name());
        fmt::print(stderr, "dezor: {}\n", visible(without_credentials(said)));
        return bad_usage;
    }
    return static_cast<int>(outcome);
}

}  // namespace
}  // namespace dezor

int dezor_host_main(const DezorStarted* started) {
    try {
        // Handlers are tried in order, so Refused comes before the general one: a command that
        // could not begin exits with another code than one that failed on the way.
        return dezor::run(*started);
    } catch (const dezor::Refused& refusal) {
        std::fprintf(stderr, "dezor: %s\n", dezor::visible(refusal.what()).c_str());
        return static_cast<int>(dezor::Outcome::refused);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "dezor: %s\n", dezor::visible(failure.what()).c_str());
        return static_cast<int>(dezor::Outcome::failed);
    }
}

// Times each workload beside its floor: what the engine alone takes to copy the rows that were read and written.

#include <chrono>
#include <filesystem>
#include <fstream>

#include <malloc.h>

#include "frame/console/generation.h"
#include "host/demo_script.h"
#include "platform/database/connect.h"
#include "platform/database/definition.h"
#include "platform/dictionary/schema.h"
#include "support/recorded_prompts.h"
#include "support/scratch.h"
#include "workload.h"

namespace dezor::bench {

// The list is a local static, built on the first call, so code that runs while the globals of
// other files are being constructed can already use it.
std::vector<Workload>& workloads() {
    static std::vector<Workload> listed;
    return listed;
}

namespace {

// Every workload runs in the same fortnight, and only the shipment differs. The action and the
// floor both take their key from here, so the floor copies the novelties stored under the key the
// action ran with.
RunKey key_of(const Workload& workload) {
    return {"QN", "01", "2026", "03", "2", workload.shipment};
}

double seconds_for(const std::function<void()>& work) {
    // A steady clock is not moved by changes to the system time, which could otherwise distort a
    // long measurement.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void forget_peak_memory() {
    // Freed heap goes back to the system first. Writing 5 then restarts the peak from what is
    // resident now, so memory kept from populating would otherwise count against the action.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peak_megabytes() {
    const std::string status = contents_of("/proc/self/status");
    // Six characters skip the label, and the number after it is in kilobytes: 204800 becomes 200.
    return std::strtod(status.c_str() + status.find("VmHWM:") + 6, nullptr) / 1024;
}

// Clones employee 1001 under new numbers, so the demo script must have been loaded before.
void add_staff(const Payroll& payroll) {
    Emp emp = payroll.db.find<Emp>("1001").value();
    for (Whole number = 0; number < payroll.employees; ++number) {
        emp.empleado = emp.docto_ident = emp.nrocontrato = payroll.employee(number);
        emp.org.ccosto = fmt::format("CC{}", number % 200);
        // Each employee takes two salary numbers, the even one for 2025 and the odd one for 2026:
        // 1000 and 1001, then 1002 and 1003, without collisions.
        emp.cnshsl = 1001 + 2 * number;
        payroll.db.insert(emp);

        // Salaries go from 900,000 to 2,397,000 in steps of 3,000 and repeat after 500 employees.
        const auto salary = static_cast<double>(900'000 + number % 500 * 3'000);
        payroll.db.insert(Hsl{emp.cnshsl - 1, emp.empleado, Date(2025, 1, 1), salary - 60'000, 0, "", "", "N"});
        payroll.db.insert(Hsl{emp.cnshsl, emp.empleado, Date(2026, 1, 1), salary, 0, "", "", "N"});
    }
}

/// Leaves the engine nothing owed from earlier work, so that none of it lands inside what is timed next, and more of it
/// at four times the rows: PostgreSQL's dead rows, stale statistics and gigabytes of dirty pages, or SQLite's log.
void settle(Database& db) {
    if (db.engine().name().starts_with("postgres")) {
        db.engine().run_script("VACUUM ANALYZE");
        db.engine().run_script("CHECKPOINT");
    } else {
        db.engine().run_script("ANALYZE");
        db.engine().run_script("PRAGMA wal_checkpoint(TRUNCATE)");
    }
}

// Builds the whole input in one transaction: the demo data, then the staff cloned from it, then
// the workload's own rows. At scale 1 that is 50,000 employees and 200,000 rows.
void populate(const std::string& address, const Workload& workload, double scale) {
    Database db(connect(address));
    const Payroll payroll{db, truncated(50'000 * scale), truncated(200'000 * scale)};
    Transaction transaction(db);
    load_script(db, demo_script());
    add_staff(payroll);
    workload.populate(payroll);
    transaction.commit();
    // This has to follow the commit, since PostgreSQL refuses to vacuum inside a transaction.
    settle(db);
}

// Connecting, setting the run's key and the workload's preparation all happen before the clock
// starts, so only the action itself is timed.
double seconds_of_action(const std::string& address, const Workload& workload) {
    Shared globals;
    Database db(connect(address));
    TraceLog trace("RRU.txt");
    RecordedPrompts prompts;
    Suite suite(globals, db, trace, prompts);
    key_of(workload).put_into(suite.glo);
    suite.glo.ciausr = "01";
    suite.qrt.proceso_web = unattended_launcher;
    if (workload.prepare) workload.prepare(suite);

    return seconds_for([&] {
        // A workload without an action of its own gets the ordinary unattended generation. An
        // outcome other than done throws, so that an unfinished run never appears as a fast one.
        const Outcome outcome = workload.action ? workload.action(suite) : generate_unattended(suite, "AAE", "C");
        if (outcome != Outcome::done) throw Failure(workload.name + " did not finish its work");
    });
}

struct Floor {
    double seconds = 0;
    Whole rows = 0;
};

/// A line of a source file, as the floor stores it.
#define COPY_LINES_COLUMNS(X) \
    X(cns, Whole)             \
    X(line, Text<200>)
DEZOR_TABLE(Copy_lines, COPY_LINES_COLUMNS, .key = "CNS", .numbered = true);

/// Reading a source file counts as loading each of its lines as a row.
Whole load_lines(Database& db, const std::string& path) {
    std::ifstream file(path);
    Whole rows = 0;
    for (std::string line; std::getline(file, line); ++rows) db.insert(Copy_lines{.line = line});
    return rows;
}

// Must run after the action, because it also copies the rows the action wrote. Target tables and
// statements are prepared first, so the timing covers only loading, copying and the commit.
Floor floor_of(const std::string& address, const Workload& workload) {
    Database db(connect(address));
    std::vector<Sql> statements;
    // The target is created from the source's own definition, so SELECT * matches column by
    // column. The two prefixes let one table be copied twice: OGEN_DEST copies its novelties as
    // read and as written.
    const auto copy_into = [&](const Sql& prefix, const Copied& copied) {
        const Sql table(*copied.table);
        const Sql target = prefix + table;
        db.engine().run_script(definition_of(*copied.table, target.text(), db.engine()));
        statements.push_back(Sql("INSERT INTO ") + target + Sql(" SELECT * FROM ") + table + Sql(" WHERE ") +
                             copied.condition);
    };
    for (const Copied& copied : workload.floor) {
        copy_into(Sql("COPY_"), copied);
        // A table that is stored back costs a read and a write, so 200,000 such rows add 400,000
        // to the count.
        if (copied.stored_back) copy_into(Sql("WRITTEN_"), copied);
    }
    // The novelties stored under the run's key count for every workload, so a workload need not
    // list them.
    copy_into(Sql("WRITTEN_"), {&Nvn::table(), key_of(workload).condition_on(Nvn::table())});
    if (!workload.source_file.empty())
        db.engine().run_script(definition_of(Copy_lines::table(), "COPY_LINES", db.engine()));

    settle(db);
    Floor floor;
    floor.seconds = seconds_for([&] {
        Transaction transaction(db);
        if (!workload.source_file.empty()) floor.rows += load_lines(db, workload.source_file);
        for (const Sql& statement : statements) floor.rows += db.execute(statement);
        transaction.commit();
    });
    return floor;
}

/// Every row of every table, sorted, as a file that a later build must reproduce byte for byte: a change made for
/// speed must leave what the run wrote exactly as it was.
void dump_rows(const std::string& address, const std::filesystem::path& path) {
    Database db(connect(address));
    std::ofstream file(path);
    for (const Table* table : all_tables()) {
        const std::unique_ptr<Cursor> cursor =
            db.engine().query(Sql("SELECT * FROM ") + Sql(*table), Engine::Size::any);
        // The query asks for no order and engines may return rows differently, so the lines are
        // collected and sorted before they are written.
        std::vector<std::string> lines;
        while (cursor->next()) {
            std::string line;
            for (int column = 0; column < cursor->width(); ++column) {
                line += column == 0 ? "" : "|";
                line += cursor->text(column);
            }
            lines.push_back(std::move(line));
        }
        std::ranges::sort(lines);
        file << "# " << Sql(*table).text() << " " << lines.size() << "\n";
        for (const std::string& line : lines) file << line << "\n";
    }
    // A dump that was never written would compare as a change to nothing, hours later.
    file.close();
    if (!file) throw Failure(fmt::format("could not write {}", path.string()));
}

// Each call gets a folder and a database of its own, so no workload sees the rows of another.
void measure(const Workload& workload, const std::string& server, double scale, const std::string& dump_folder) {
    const ScratchFolder folder;
    const ScratchDatabase database(server);
    populate(database.address(), workload, scale);

    forget_peak_memory();
    const double seconds = seconds_of_action(database.address(), workload);
    // The peak is read before the dump, which holds whole tables in memory, and before the floor.
    // The dump in turn comes before the floor adds its copies.
    const double megabytes = peak_megabytes();
    if (!dump_folder.empty()) {
        dump_rows(database.address(),
                  std::filesystem::path(dump_folder) /
                      fmt::format("{}-{}-{}.txt", workload.name, server.empty() ? "sqlite" : "postgresql", scale));
    }
    const Floor floor = floor_of(database.address(), workload);
    // The ratio is the action's time over the floor's: 6 seconds against 1.5 is 4.0.
    fmt::print("| {:<14} | {:<10} | {:>5} | {:>9} | {:>6.2f} | {:>7.2f} | {:>5.1f} | {:>7.0f} |\n", workload.name,
               server.empty() ? "SQLite" : "PostgreSQL", scale, grouped(static_cast<double>(floor.rows), 0), seconds,
               floor.seconds, seconds / floor.seconds, megabytes);
    // Flushed so that each line shows as soon as it is measured, even when output goes to a file.
    std::fflush(stdout);
}

std::string usage() {
    std::string text =
        "usage: dezor_bench [--scale FACTOR] [--dump FOLDER] [WORKLOAD...]\n"
        "Times each workload, or those named, beside the engine's own floor, on SQLite and, where\n"
        "DEZOR_SERVER names one, on PostgreSQL. --dump writes every table's rows after each action into\n"
        "an absolute FOLDER, one file a workload and engine, to compare between builds. Workloads:";
    std::ranges::sort(workloads(), {}, &Workload::name);
    for (const Workload& workload : workloads()) text += " " + workload.name;
    return text;
}

void print_table(std::vector<std::string> arguments) {
    double scale = 1;
    std::string dump_folder;
    // Options come in pairs ahead of the workload names, and a repeated one replaces the earlier
    // value. An option without its value stays in the list and fails the name check below.
    while (arguments.size() >= 2 && (arguments[0] == "--scale" || arguments[0] == "--dump")) {
        if (arguments[0] == "--scale")
            scale = to_number(arguments[1]);
        else
            dump_folder = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    // The smallest scale still gives 50 employees and 200 rows. Much lower, the staff would
    // truncate to zero, and several workloads divide by it.
    if (scale < 0.001 || (!dump_folder.empty() && !std::filesystem::path(dump_folder).is_absolute()))
        throw Failure(usage());
    if (!dump_folder.empty()) std::filesystem::create_directories(dump_folder);
    for (const std::string& argument : arguments) {
        // An option it does not know, or a workload it does not have, would otherwise start hours of work.
        if (std::ranges::find(workloads(), argument, &Workload::name) == workloads().end()) throw Failure(usage());
    }

    fmt::print("| workload       | engine     | scale |      rows | time s | floor s | ratio | peak MB |\n");
    fmt::print("|----------------|------------|------:|----------:|-------:|--------:|------:|--------:|\n");
    std::ranges::sort(workloads(), {}, &Workload::name);
    for (const Workload& workload : workloads()) {
        // With no names given, every workload runs.
        if (!arguments.empty() && std::ranges::find(arguments, workload.name) == arguments.end()) continue;
        measure(workload, "", scale, dump_folder);
        if (!server_address().empty()) measure(workload, server_address(), scale, dump_folder);
    }
}

}  // namespace
}  // namespace dezor::bench

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help is recognised only as the sole argument and counts as success. Usage shown for a wrong
    // argument goes to the error stream with status 1.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::puts(dezor::bench::usage().c_str());
        return 0;
    }
    try {
        dezor::bench::print_table(arguments);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "dezor_bench: %s\n", failure.what());
        return 1;
    }
}

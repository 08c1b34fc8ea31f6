#include "platform/suite/kept_files.h"

#include <climits>
#include <set>

#include <unistd.h>

#include "platform/dictionary/files.h"

namespace dezor {
namespace {

/// The files go into this machine's folders, so only this machine may put them in place.
std::string this_machine() {
    std::array<char, HOST_NAME_MAX + 1> name{};
    gethostname(name.data(), name.size() - 1);
    return name.data();
}

std::string from_the_root(const std::filesystem::path& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

/// Only a name that an output file gives itself beside its path is ever put in place, whatever the row says.
bool waits_beside_its_path(const Arp& arp) {
    const std::string_view aside = arp.aparte;
    return aside.starts_with(arp.ruta.str() + '.') && aside.ends_with(".part");
}

/// Puts a kept file in place from the name it waits under. None there: the process renamed it before it died.
void put_in_place(Suite& suite, const Arp& arp) {
    Database& db = suite.db;
    Transaction turn(db, file_lock(arp.ruta.str()));
    // Another command may have put it in place meanwhile.
    if (db.execute(Sql("DELETE FROM ARP WHERE CNSARP = ?", arp.cnsarp)) != 1) return;
    const bool waiting = waits_beside_its_path(arp) && std::filesystem::is_regular_file(arp.aparte.str());
    if (waiting && std::rename(arp.aparte.str().c_str(), arp.ruta.str().c_str()) != 0)
        throw FileError(arp.ruta.str(), errno);
    turn.commit();
    if (waiting) {
        suite.trace.write(
            fmt::format("Archivo {} puesto en su lugar: el proceso que lo grabo termino antes", arp.ruta));
    }
}

}  // namespace

std::string file_lock(const std::filesystem::path& path) {
    // Not this machine's alone: a folder that several workstations share holds one file for all of them, and where
    // two paths of different machines only look alike, the cost is a wait.
    return "file " + from_the_root(path);
}

void keep_until_in_place(Database& db, OutputFile& file) {
    file.keep_aside();
    const std::string machine = this_machine();
    const std::string path = from_the_root(file.path());
    db.execute(Sql("DELETE FROM ARP WHERE EQUIPO = ? AND RUTA = ?", machine, path));
    db.insert(Arp{.equipo = machine, .ruta = path, .aparte = from_the_root(file.aside())});
}

void put_in_place(Database& db, OutputFile& file) {
    // Committed: whatever happens from here, the next command finds the file under its name aside.
    file.leave_aside();
    Transaction turn(db, file_lock(file.path()));
    const Sql kept("DELETE FROM ARP WHERE EQUIPO = ? AND APARTE = ?", this_machine(), from_the_root(file.aside()));
    if (db.execute(kept) == 1) file.publish();
    turn.commit();
}

void finish_files_left(Suite& suite) {
    Database& db = suite.db;
    // One that init has not brought up to date has kept nothing, and fails the first action that would.
    if (!db.engine().has_table(Arp::table().name)) return;
    const Sql left = select_all<Arp>() + Sql(" WHERE EQUIPO = ? ORDER BY CNSARP", this_machine());
    for (const Arp& arp : db.all<Arp>(left)) suite.reporting_failure([&] { put_in_place(suite, arp); });
    suite.trace.flush();

    // A process killed after its file took its name aside but before its commit left that name, and nothing else.
    std::set<std::string> waiting;
    for (const Arp& arp : db.all<Arp>(left)) waiting.insert(arp.aparte.str());
    remove_partial_files_left_in(
        ".", [&](const std::filesystem::path& aside) { return waiting.contains(aside.lexically_normal().string()); });
}

}  // namespace dezor

#include "platform/suite/kept_files.h"

#include <map>
#include <mutex>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dictionary/files.h"
#include "platform/files/machine.h"

namespace dezor {
namespace {

std::string from_the_root(const std::filesystem::path& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

bool is_from_the_root(const std::filesystem::path& path) {
    return path.is_absolute() && path.lexically_normal() == path && path.has_filename();
}

bool is_same_file(const std::filesystem::path& path, const std::filesystem::path& other) {
    struct stat one {};
    struct stat two {};
    if (lstat(path.c_str(), &one) != 0 || lstat(other.c_str(), &two) != 0)
        return from_the_root(path) == from_the_root(other);
    return one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

struct Checks {
    std::mutex guard;
    std::map<std::string, ReplacementCheck, std::less<>> named;
};

Checks& checks() {
    static Checks all;
    return all;
}

std::optional<ReplacementCheck> check_named(std::string_view name) {
    Checks& all = checks();
    const std::lock_guard held(all.guard);
    const auto found = all.named.find(name);
    if (found == all.named.end()) return std::nullopt;
    return found->second;
}

/// What the check named `name` objects to in the file at `path`, read through `descriptor`; nothing for no name.
std::string objection_of(Database& db, std::string_view name, const std::filesystem::path& path, int descriptor,
                         std::string_view facts) {
    if (name.empty()) return "";
    const std::optional<ReplacementCheck> check = check_named(name);
    // Never met unless a program that lacks the check writes the file: replaced unread, its file could be lost.
    if (!check) return fmt::format("no se sabe revisarlo ({})", name);
    return (*check)(db, path, descriptor, facts);
}

/// Whether a row of this machine keeps the file under `aside`. Its row may name it by another path to the same
/// folder (a link, or a folder mounted twice): the name aside, of its own process, tells the file, and where the row's
/// path no longer leads anywhere the file stays, since removing a committed file cannot be undone.
bool is_claimed(Database& db, const std::filesystem::path& aside) {
    for (const Arp& arp : db.all<Arp>(select_all<Arp>() + Sql(" WHERE EQUIPO = ?", this_machine()))) {
        const std::filesystem::path kept = arp.aparte.str();
        struct stat found {};
        if (kept.filename() != aside.filename()) continue;
        if (lstat(kept.c_str(), &found) != 0 || is_same_file(kept, aside)) return true;
    }
    return false;
}

/// Why the file that `arp` names aside is not one that this program left aside for the row, or may not go where the
/// row says; empty when it may. `found` is what is under that name.
std::string objection_to(Suite& suite, const Arp& arp, const struct stat& found) {
    const std::filesystem::path path = arp.ruta.str();
    const std::filesystem::path aside = arp.aparte.str();
    const std::optional<NameAside> name = name_aside(aside);
    if (!is_from_the_root(path) || !is_from_the_root(aside) || !name || name->output != path ||
        name->writer != writer_on(arp.equipo.str(), suite.db.engine().identity())) {
        return "el nombre aparte no es uno que este programa le diera";
    }
    if (!S_ISREG(found.st_mode)) return "lo que espera aparte no es un archivo";
    if (found.st_uid != geteuid()) return "lo que espera aparte es de otro usuario";
    if (found.st_nlink != 1) return "lo que espera aparte tiene otros nombres";

    struct stat replaced {};
    if (lstat(path.c_str(), &replaced) == 0 && S_ISLNK(replaced.st_mode)) return "su lugar es un enlace";
    if (is_same_file(path, suite.trace.path())) return "su lugar es el registro de seguimiento";
    try {
        ensure_not_the_database(path);
    } catch (const FileError& error) {
        return error.reason;
    }
    return "";
}

/// Whether the file `there` was written after the file `kept`, which took that time as its action committed. Another
/// database's commit, whose rows this one cannot see, may have written the same file later: the later commit's file
/// stays. A time of writing after the file's own last change was set by a program or another machine's clock, and
/// would keep every later file out until then.
bool is_written_after(const struct stat& there, const struct stat& kept) {
    const auto written = std::tie(there.st_mtim.tv_sec, there.st_mtim.tv_nsec);
    return S_ISREG(there.st_mode) && written > std::tie(kept.st_mtim.tv_sec, kept.st_mtim.tv_nsec) &&
           written <= std::tie(there.st_ctim.tv_sec, there.st_ctim.tv_nsec);
}

/// Renames the file kept under `aside`, as `kept` found it, to `path`, unless a file written after it is there, or
/// `objecting` objects to the one there (the reason then in `objection`): then false. Writers through other databases
/// take turns at the file that is there, and where there is none, one puts its own there only while there is still
/// none; else the older of two could go in last, over the later.
bool place_unless_a_later_is_there(const std::filesystem::path& aside, const std::filesystem::path& path,
                                   const struct stat& kept,
                                   const std::function<std::string(int descriptor)>& objecting = {},
                                   std::string* objection = nullptr) {
    for (;;) {
        const TurnAtFile turn(path);
        struct stat there {};
        if (lstat(path.c_str(), &there) == 0) {
            if (objecting && objection) *objection = objecting(turn.descriptor());
            if ((objection && !objection->empty()) || is_written_after(there, kept)) return false;
        } else if (renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
            return true;
        } else if (errno == EEXIST) {
            continue;
        } else if (errno != EINVAL && errno != ENOSYS) {
            // A file system that cannot rename only where there is no file renames as it can.
            throw FileError(path, errno);
        }
        if (std::rename(aside.c_str(), path.c_str()) != 0) throw FileError(path, errno);
        return true;
    }
}

/// Drops the file kept under `aside` that `kept` claims, once what keeps it from its place has been said: a process
/// that ends before the word leaves it kept, and the next command finds the same and says it.
void give_up(Database& db, const std::filesystem::path& path, const Sql& kept, const std::filesystem::path& aside) {
    Transaction turn(db, file_lock(path));
    db.execute(kept);
    turn.commit();
    std::error_code gone;
    std::filesystem::remove(aside, gone);
}

/// Puts a kept file in place from the name it waits under. None there: the process renamed it before it died. What the
/// file's check objects to in the one there is given back, the file still kept.
std::string place_kept(Suite& suite, const Arp& arp) {
    Database& db = suite.db;
    Transaction turn(db, file_lock(arp.ruta.str()));
    // Another command may have put it in place meanwhile.
    if (!db.exists(select_all<Arp>() + Sql(" WHERE CNSARP = ?", arp.cnsarp))) return "";
    const Sql done("DELETE FROM ARP WHERE CNSARP = ?", arp.cnsarp);

    struct stat found {};
    if (lstat(arp.aparte.str().c_str(), &found) != 0) {
        if (errno != ENOENT) throw FileError(arp.aparte.str(), errno);
        db.execute(done);
        turn.commit();
        return "";
    }
    // A row that anyone who can write to the database may have planted moves nothing, and stays for whoever looks.
    if (const std::string objection = objection_to(suite, arp, found); !objection.empty()) {
        suite.trace.write(
            fmt::format("Archivo {} no puesto en su lugar desde {}: {}", arp.ruta, arp.aparte, objection));
        return "";
    }
    // The file that another database's action put there meanwhile is read as the process would have read it; a command
    // that lacks the check leaves the file kept for one that has it.
    if (!arp.revisa.blank() && !check_named(arp.revisa.str())) return "";
    db.execute(done);
    const auto objecting = [&](int descriptor) {
        return objection_of(db, arp.revisa.str(), arp.ruta.str(), descriptor, arp.hechos.str());
    };
    std::string objection;
    if (!place_unless_a_later_is_there(arp.aparte.str(), arp.ruta.str(), found, objecting, &objection)) {
        if (!objection.empty()) return objection;
        turn.commit();
        std::error_code gone;
        std::filesystem::remove(arp.aparte.str(), gone);
        suite.trace.write(not_in_place_under_a_later(arp.ruta.str()));
        return "";
    }
    turn.commit();
    suite.trace.write(fmt::format("Archivo {} puesto en su lugar: el proceso que lo grabo termino antes", arp.ruta));
    return "";
}

void put_in_place(Suite& suite, const Arp& arp) {
    const std::string objection = place_kept(suite, arp);
    if (objection.empty()) return;
    suite.stop(fmt::format("Proceso hecho antes, pero el archivo {} no se reemplazo: {}", arp.ruta, objection));
    suite.trace.flush();
    give_up(suite.db, arp.ruta.str(), Sql("DELETE FROM ARP WHERE CNSARP = ?", arp.cnsarp), arp.aparte.str());
}

/// Whether `arp`, kept by another workstation for `path`, waits in a folder that this machine sees too: then both
/// name one file, and the file of the later commit goes there.
bool waits_in_this_folder(const Arp& arp, const std::filesystem::path& path) {
    const std::optional<NameAside> name = name_aside(arp.aparte.str());
    struct stat found {};
    return name && name->output == path && lstat(arp.aparte.str().c_str(), &found) == 0;
}

}  // namespace

void check_replacements(const std::string& name, ReplacementCheck check) {
    Checks& all = checks();
    const std::lock_guard held(all.guard);
    all.named.insert_or_assign(name, std::move(check));
}

std::string file_lock(const std::filesystem::path& path) {
    // Not this machine's alone: a folder that several workstations share holds one file for all of them, and where
    // two paths of different machines only look alike, the cost is a wait.
    return "file " + from_the_root(path);
}

std::string kept_files_writer(Database& db) {
    return writer_on_this_machine(db.engine().identity());
}

void remove_names_left_beside(Database& db, const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    remove_names_left(
        folder, kept_files_writer(db), [&](const NameAside&, const auto& aside) { return is_claimed(db, aside); },
        path);
}

void keep_until_in_place(Database& db, OutputFile& file) {
    file.keep_aside();
    const std::string machine = this_machine();
    const std::string path = from_the_root(file.path());
    // This file replaces what was kept for its path and not yet put there: on this machine, and on another that shares
    // the folder.
    for (const Arp& kept : db.all<Arp>(select_all<Arp>() + Sql(" WHERE RUTA = ?", path))) {
        if (kept.equipo == machine || waits_in_this_folder(kept, path)) {
            db.execute(Sql("DELETE FROM ARP WHERE CNSARP = ?", kept.cnsarp));
        }
    }
    db.insert(Arp{.equipo = machine,
                  .ruta = path,
                  .aparte = from_the_root(file.aside()),
                  .revisa = file.replacement_check(),
                  .hechos = file.replacement_facts()});
}

std::string not_in_place_under_a_later(const std::filesystem::path& path) {
    return fmt::format("Archivo {} no puesto en su lugar: ya esta alli uno grabado despues", path.string());
}

bool put_in_place(Database& db, OutputFile& file) {
    // Committed: whatever happens from here, the next command finds the file under its name aside.
    file.leave_aside();
    Transaction turn(db, file_lock(file.path()));
    const Sql kept("DELETE FROM ARP WHERE EQUIPO = ? AND APARTE = ?", this_machine(), from_the_root(file.aside()));
    struct stat aside {};
    const bool still_kept = db.execute(kept) == 1;
    // With no row, either the next command put it in place or a later commit of another workstation replaced it.
    const bool waits = lstat(file.aside().c_str(), &aside) == 0;
    if (still_kept && !waits) throw FileError(file.aside(), errno);
    const std::string facts = file.replacement_facts();
    const auto objecting = [&](int descriptor) {
        return objection_of(db, file.replacement_check(), file.path(), descriptor, facts);
    };
    std::string objection;
    const bool published =
        still_kept && place_unless_a_later_is_there(file.aside(), file.path(), aside, objecting, &objection);
    // Still kept, the file is given up once that is said.
    if (!objection.empty()) throw FileNotReplaced(objection);
    turn.commit();
    // The name is this process's, and no row claims it.
    std::error_code gone;
    if (!published) std::filesystem::remove(file.aside(), gone);
    return published || !waits;
}

void give_up(Database& db, OutputFile& file) {
    give_up(db, file.path(),
            Sql("DELETE FROM ARP WHERE EQUIPO = ? AND APARTE = ?", this_machine(), from_the_root(file.aside())),
            file.aside());
}

void finish_files_left(Suite& suite) {
    Database& db = suite.db;
    // One that init has not brought up to date has kept nothing, and fails the first action that would.
    if (!db.engine().has_table(Arp::table().name)) return;
    // Another workstation's, which it committed and did not live to put in place, waits for it alone unless the file
    // waits in a folder that this machine shares: its process, should it still live, takes the same turn, and finds
    // the file in place as if its own next command had put it there. Else a workstation that runs nothing more would
    // leave its run's file aside for good, without a word.
    const std::string machine = this_machine();
    for (const Arp& arp : db.all<Arp>(select_all<Arp>() + Sql(" ORDER BY CNSARP"))) {
        struct stat found {};
        if (arp.equipo != machine && lstat(arp.aparte.str().c_str(), &found) != 0) continue;
        suite.reporting_failure([&] { put_in_place(suite, arp); });
    }
    suite.trace.flush();

    // A process killed after its file took its name aside but before its commit left that name. Once the turn on its
    // path is free, the process's transaction has ended on the server too, and whether it committed is in the rows.
    remove_names_left(".", kept_files_writer(db), [&](const NameAside& name, const auto& aside) {
        Transaction turn(db, file_lock(name.output));
        const bool claimed = is_claimed(db, aside);
        turn.commit();
        return claimed;
    });
}

}  // namespace dezor

#include "platform/suite/kept_files.h"

#include <climits>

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

std::string in_hexadecimal(std::string_view bytes) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

std::string from_hexadecimal(std::string_view text) {
    const auto value = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; };
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
        bytes += static_cast<char>(value(text[at]) << 4 | value(text[at + 1]));
    }
    return bytes;
}

/// Only a name that an output file gives itself beside its path is ever removed, whatever the row says.
void remove_name_left_aside(const Arp& arp) {
    const std::string_view aside = arp.aparte;
    if (!aside.starts_with(arp.ruta.str() + '.') || !aside.ends_with(".part")) return;
    std::error_code absent;
    std::filesystem::remove(arp.aparte.str(), absent);
}

/// Puts a kept file in place from its copy.
void put_in_place(Suite& suite, const Arp& arp) {
    Database& db = suite.db;
    Transaction turn(db, file_lock(arp.ruta.str()));
    // Another command may have put it in place meanwhile.
    if (db.execute(Sql("DELETE FROM ARP WHERE CNSARP = ?", arp.cnsarp)) != 1) return;
    OutputFile file(arp.ruta.str());
    file.write(from_hexadecimal(arp.contenido));
    file.publish();
    remove_name_left_aside(arp);
    turn.commit();
    suite.trace.write(fmt::format("Archivo {} puesto en su lugar: el proceso que lo grabo termino antes", arp.ruta));
}

}  // namespace

std::string file_lock(const std::filesystem::path& path) {
    // Not this machine's alone: a folder that several workstations share holds one file for all of them, and where
    // two paths of different machines only look alike, the cost is a wait.
    return "file " + from_the_root(path);
}

void keep_until_in_place(Database& db, OutputFile& file) {
    const std::string bytes = file.contents();
    if (bytes.size() > max_kept_file) throw FileError(file.path(), EFBIG);

    const std::string machine = this_machine();
    const std::string path = from_the_root(file.path());
    db.execute(Sql("DELETE FROM ARP WHERE EQUIPO = ? AND RUTA = ?", machine, path));
    db.insert(Arp{
        .equipo = machine, .ruta = path, .aparte = from_the_root(file.aside()), .contenido = in_hexadecimal(bytes)});
}

void put_in_place(Database& db, OutputFile& file) {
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
}

}  // namespace dezor

/*
 * Gives a test a working folder and a database of its own and clears them away afterwards. Without
 * a server the database is a file built table by table; with one it is a copy of a template that
 * the first caller to find it missing builds.
 */
#include "support/scratch.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/database/connect.h"
#include "platform/dictionary/schema.h"

namespace dezor {
namespace {

void create_schema(const std::string& address) {
    Database db(connect(address, IfMissing::create));
    Transaction transaction(db);
    create_missing_tables(db);
    transaction.commit();
}

/// Copying a database is much quicker than creating its tables again.
void copy_template(const std::string& server, const std::string& name) {
    Database admin(connect(server + "/postgres"));
    // The lock belongs to the session and holds across processes, so two tests starting together
    // cannot both find the template missing and create it.
    admin.number(Sql("SELECT pg_advisory_lock(1)"));
    if (!admin.exists(Sql("SELECT 1 FROM pg_database WHERE datname = 'dezor_template'"))) {
        admin.engine().run_script("CREATE DATABASE dezor_template");
        // Its connection closes on return; PostgreSQL refuses to copy a template that other
        // sessions are using.
        create_schema(server + "/dezor_template");
    }
    admin.number(Sql("SELECT pg_advisory_unlock(1)"));
    admin.engine().run_script(fmt::format("CREATE DATABASE {} TEMPLATE dezor_template", name));
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "dezor.XXXXXX";
    // mkdtemp writes the name it chose over the X's, so the pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw Failure("no scratch folder could be made");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Steps out before deleting; error codes keep the destructor from throwing.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string server_address() {
    const char* server = std::getenv("DEZOR_SERVER");
    return server ? server : "";
}

ScratchDatabase::ScratchDatabase(std::string server) : server_(std::move(server)) {
    static int made = 0;
    // Process and counter keep names apart: the second database of process 4711 is dezor_4711_2.
    name_ = fmt::format("dezor_{}_{}", getpid(), ++made);
    address_ = server_.empty() ? std::filesystem::absolute(name_ + ".db").string() : server_ + '/' + name_;
    server_.empty() ? create_schema(address_) : copy_template(server_, name_);
}

ScratchDatabase::~ScratchDatabase() {
    if (server_.empty()) return;
    try {
        // FORCE ends sessions still open on the database, which would otherwise block the drop.
        connect(server_ + "/postgres")->run_script(fmt::format("DROP DATABASE {} WITH (FORCE)", name_));
    } catch (const Failure&) {
        // It goes with the server.
    }
}

std::filesystem::path build_folder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::string contents_of(const std::filesystem::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace dezor

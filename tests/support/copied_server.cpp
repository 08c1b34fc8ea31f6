#include "support/copied_server.h"

#include <cstdlib>
#include <random>

#include <fmt/core.h>
#include <unistd.h>

#include "platform/database/connect.h"
#include "support/scratch.h"

namespace dezor {
namespace {

constexpr std::string_view server_programs = "/usr/lib/postgresql/15/bin";

/// A server refuses to run as root: then its files and programs are those of the user postgres, as on Debian.
std::string as_the_server(const std::string& command) {
    return geteuid() == 0 ? "cd / && setpriv --reuid postgres --regid postgres --clear-groups " + command : command;
}

/// Where the host and port of the server that `address` names begin and end in it.
std::pair<std::size_t, std::size_t> host_and_port_in(const std::string& address) {
    const std::size_t authority = address.find("://") + 3;
    const std::size_t end = std::min(address.find('/', authority), address.size());
    const std::size_t user = address.rfind('@', end);
    return {user == std::string::npos || user < authority ? authority : user + 1, end};
}

int port_of(const std::string& address) {
    const auto [start, end] = host_and_port_in(address);
    const std::size_t colon = address.rfind(':', end);
    if (colon == std::string::npos || colon < start) throw Failure("the server's address names no port: " + address);
    return std::stoi(address.substr(colon + 1, end - colon - 1));
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw Failure("the copy of the server failed at: " + command);
}

}  // namespace

CopiedServer::CopiedServer(Where where) {
    std::string pattern = std::filesystem::temp_directory_path() / "dezor-copy.XXXXXX";
    if (!mkdtemp(pattern.data())) throw Failure("no folder for the copy of the server could be made");
    folder_ = pattern;
    try {
        start(where);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

void CopiedServer::start(Where where) {
    const std::string cluster = (folder_ / "cluster").string();
    const std::string messages = (folder_ / "copy.log").string();
    // Tests running beside this one write much: the log is streamed beside the files, on a slot of its own, so that the
    // server recycles none of it before the copy has it; a copy cut all the same is taken again.
    const std::string copy = fmt::format("{}/pg_basebackup --checkpoint=fast -X stream -d '{}' -D '{}' >'{}' 2>&1",
                                         server_programs, server_address(), cluster, messages);
    for (int attempt = 1; std::system(copy.c_str()) != 0; ++attempt) {
        std::error_code ignored;
        std::filesystem::remove_all(cluster, ignored);
        if (attempt == 5) throw Failure("the copy of the server failed: " + contents_of(messages));
    }
    // The copy is the test's own: it lets in whoever comes from this machine, under any of its addresses.
    write_file(folder_ / "cluster" / "pg_hba.conf", "host all all 127.0.0.1/32 trust\n");
    if (geteuid() == 0) run(fmt::format("chown -R postgres '{}'", folder_.string()));

    // Another machine's loopback address stands for that machine's own.
    host_ = where == Where::another_host ? "127.0.0.2" : "127.0.0.1";
    std::mt19937 ports(std::random_device{}());
    for (int attempt = 1;; ++attempt) {
        port_ = where == Where::another_host ? port_of(server_address()) : 30000 + static_cast<int>(ports() % 10000);
        const std::string start = as_the_server(fmt::format(
            "{}/pg_ctl -D '{}' -l '{}' -o '-p {} -c listen_addresses={} -c unix_socket_directories= -c fsync=off' "
            "-w start >/dev/null",
            server_programs, cluster, (folder_ / "log").string(), port_, host_));
        if (std::system(start.c_str()) == 0) return;
        if (attempt == 5 || where == Where::another_host) {
            port_ = 0;
            throw Failure("the copy of the server did not start: " + contents_of(folder_ / "log"));
        }
    }
}

CopiedServer::~CopiedServer() {
    const std::string stop = as_the_server(fmt::format("{}/pg_ctl -D '{}' -m immediate stop >/dev/null 2>&1",
                                                       server_programs, (folder_ / "cluster").string()));
    [[maybe_unused]] const int stopped = std::system(stop.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string CopiedServer::address_of(const std::string& address) const {
    const auto [start, end] = host_and_port_in(address);
    return fmt::format("{}{}:{}{}", address.substr(0, start), host_, port_, address.substr(end));
}

}  // namespace dezor

/*
 * Forwards bytes between database clients and a server on loopback, and breaks the exchange at a
 * chosen COMMIT. A single thread runs forward(), which polls the listener, a stop pipe and both
 * ends of each connection. The test's thread steers it only through atomics, and the destructor
 * through the pipe. A cut is armed once and disarms itself when its COMMIT comes by; from then on
 * the connection is either dropped at the server's answer or left hanging in silence.
 */
#include "support/loopback_proxy.h"

#include <array>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dezor {
namespace {

sockaddr_in loopback(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)},
            .sin_zero = {}};
}

/// The port of "postgresql://user@127.0.0.1:PORT/...".
int port_of(const std::string& address) {
    const std::size_t colon = address.find(':', address.find('@'));
    if (colon == std::string::npos) throw std::invalid_argument("no port in " + address);
    return std::stoi(address.substr(colon + 1));
}

/// One client's connection and the proxy's own to the server.
struct Pair {
    int client;
    int server;
    bool committing = false;  ///< the client's COMMIT went through, and its answer is awaited
};

}  // namespace

LoopbackProxy::LoopbackProxy(const std::string& server) : server_port_(port_of(server)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free one, which getsockname() then reads back into `address`.
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || pipe(stop_) != 0) {
        throw std::runtime_error("the proxy cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, since forward() uses the listener and the pipe at once.
    forwarder_ = std::thread([this] { forward(); });
}

LoopbackProxy::~LoopbackProxy() {
    const char stop = 0;
    // The byte wakes poll() in forward(). Without it join() would wait for ever, so a failed write
    // ends the program.
    if (::write(stop_[1], &stop, 1) != 1) std::terminate();
    forwarder_.join();
    for (const int descriptor : {listener_, stop_[0], stop_[1]}) close(descriptor);
}

std::string LoopbackProxy::address_of(const std::string& database_address) const {
    const std::size_t colon = database_address.find(':', database_address.find('@'));
    const std::size_t path = database_address.find('/', colon);
    // Only the port changes. Encryption is turned off because forward() has to find the word
    // COMMIT in the bytes; `database_address` must bring no query of its own, as one is appended.
    return fmt::format("{}:{}{}?sslmode=disable", database_address.substr(0, colon), port_,
                       database_address.substr(path));
}

void LoopbackProxy::forward() {
    std::vector<Pair> pairs;
    std::array<char, 65536> buffer{};
    const auto end = [](const Pair& pair) {
        close(pair.client);
        close(pair.server);
    };
    // Clients taken during silence are kept open until the end: closing them would tell them that
    // something is wrong.
    std::vector<int> unanswered;
    for (;;) {
        // The stop pipe is at 0 and the listener at 1, so the pair numbered `at` has its client at
        // 2 + 2 * at and its server right after it.
        std::vector<pollfd> waiting{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        // The open pairs are neither read nor closed here, so their clients just wait.
        if (silent_) {
            poll(waiting.data(), waiting.size(), 100);
            if (waiting[0].revents) break;
            if (waiting[1].revents) unanswered.push_back(accept(listener_, nullptr, nullptr));
            continue;
        }
        for (const Pair& pair : pairs) {
            waiting.push_back({pair.client, POLLIN, 0});
            waiting.push_back({pair.server, POLLIN, 0});
        }
        // The timeout of 100 ms lets the loop notice a silence that another thread asked for while
        // no bytes came.
        poll(waiting.data(), waiting.size(), 100);
        if (waiting[0].revents) break;
        // Silence may have begun during the poll: what has arrived since must not go through.
        if (silent_) continue;
        const std::size_t polled = pairs.size();  // a pair accepted now has no place in `waiting` yet
        if (waiting[1].revents) {
            const int client = accept(listener_, nullptr, nullptr);
            const int server = socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in address = loopback(server_port_);
            // Refusal begins only after a cut has happened, so the connection to be cut can still
            // be made.
            if (refusing_after_cut_ && has_cut_) {
                close(client);
                close(server);
            } else if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                pairs.push_back({client, server});
            }
        }
        std::vector<Pair> still_open;
        for (std::size_t at = 0; at < pairs.size(); ++at) {
            Pair pair = pairs[at];
            bool open = true;
            for (const bool from_client : {true, false}) {
                // With one pair polled, `waiting` has four entries; a pair accepted in this round
                // would look at the fifth and sixth, beyond its end.
                if (!open || at >= polled || !waiting[2 + 2 * at + (from_client ? 0 : 1)].revents) continue;
                const int from = from_client ? pair.client : pair.server;
                const ssize_t got = read(from, buffer.data(), buffer.size());
                if (got <= 0 || (!from_client && pair.committing)) {
                    // The server has answered the COMMIT, so it has committed: the client never hears of it.
                    has_cut_ = has_cut_ || pair.committing;
                    open = false;
                    continue;
                }
                const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
                if (from_client && cut_ == Cut::at_the_commit &&
                    bytes.find(std::string_view("COMMIT\0", 7)) != std::string_view::npos) {
                    silent_ = true;
                    cut_ = Cut::never;
                    // The bytes are dropped and the pair stays open, so the server never sees the
                    // COMMIT.
                    continue;
                }
                if (from_client && cut_ == Cut::after_the_commit &&
                    bytes.find(std::string_view("COMMIT\0", 7)) != std::string_view::npos) {
                    // The COMMIT is still forwarded below. The next bytes from the server then
                    // close the pair instead of reaching the client.
                    pair.committing = true;
                    cut_ = Cut::never;
                }
                const int to = from_client ? pair.server : pair.client;
                if (::write(to, bytes.data(), bytes.size()) != got) open = false;
            }
            open ? still_open.push_back(pair) : end(pair);
        }
        pairs = std::move(still_open);
    }
    for (const Pair& pair : pairs) end(pair);
    for (const int client : unanswered) close(client);
}

}  // namespace dezor

#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace dezor {

/// Stands between the program and a PostgreSQL server on loopback, to cut a connection at the worst moment.
class LoopbackProxy {
public:
    enum class Cut {
        never,
        after_the_commit,  ///< the server's answer to a COMMIT is lost, and so is the connection
        at_the_commit,     ///< the proxy falls silent as a COMMIT comes, which never reaches the server
    };

    /// `server` is a postgresql:// address on 127.0.0.1; the proxy forwards to its port.
    explicit LoopbackProxy(const std::string& server);
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;
    ~LoopbackProxy();

    /// The same database, through the proxy.
    std::string address_of(const std::string& database_address) const;

    /// What to do to the next COMMIT that comes through. `then_refuse` turns later connections away.
    void arm(Cut cut, bool then_refuse = false) {
        refusing_after_cut_ = then_refuse;
        cut_ = cut;
    }

    bool has_cut() const { return has_cut_; }

    /// From now on nothing goes through, and new connections are taken but never answered, as over a network that
    /// has gone silent: the machines still acknowledge what they receive.
    void fall_silent() { silent_ = true; }

private:
    void forward();

    int listener_ = -1;
    int port_ = 0;
    int server_port_ = 0;
    int stop_[2] = {-1, -1};
    std::atomic<Cut> cut_ = Cut::never;
    std::atomic<bool> refusing_after_cut_ = false;
    std::atomic<bool> has_cut_ = false;
    std::atomic<bool> silent_ = false;
    std::thread forwarder_;
};

}  // namespace dezor

#pragma once

#include <filesystem>
#include <string>

namespace dezor {

/// A second PostgreSQL server started from a copy of the files of the one in DEZOR_SERVER, as a site sets up a trial
/// installation from a backup of its server: its databases begin as those of the first, under the same names. Stopped
/// and removed with this object.
class CopiedServer {
public:
    enum class Where {
        another_port,  ///< on the first one's machine
        another_host,  ///< on a machine of its own, at the first one's port
    };

    explicit CopiedServer(Where where);
    CopiedServer(const CopiedServer&) = delete;
    CopiedServer& operator=(const CopiedServer&) = delete;
    ~CopiedServer();

    /// The address, on this server, of the database that `address` names on the first.
    std::string address_of(const std::string& address) const;

private:
    void start(Where where);

    std::filesystem::path folder_;
    std::string host_;
    int port_ = 0;
};

}  // namespace dezor

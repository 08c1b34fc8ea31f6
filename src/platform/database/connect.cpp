#include "platform/database/connect.h"

#include "platform/database/address.h"
#include "platform/database/postgresql/postgresql_engine.h"
#include "platform/database/sqlite/sqlite_engine.h"

namespace dezor {

std::unique_ptr<Engine> connect(const std::string& address, IfMissing if_missing) {
    if (is_server_address(address)) return open_postgresql(address);

    // Reported as a missing file, a mistyped server address would show its password.
    if (address.find(":/") != std::string::npos || address.find("password=") != std::string::npos) {
        throw Failure("the database is neither a file nor a postgresql:// address");
    }
    return open_sqlite(address, if_missing == IfMissing::create);
}

}  // namespace dezor

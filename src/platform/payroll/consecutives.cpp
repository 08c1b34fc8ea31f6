#include "platform/payroll/consecutives.h"

#include <map>

#include "platform/dictionary/settings.h"

namespace dezor {
namespace {

/// The counters that one action has locked. Nobody else can move them, so they are counted in memory.
class Counters {
public:
    explicit Counters(Tables& tables) : db_(tables.db) {}

    Whole next(const Text<20>& module) {
        auto counter = locked_.find(module);
        if (counter == locked_.end()) counter = locked_.emplace(module, lock(module)).first;
        Cns& cns = counter->second;
        ++cns.consecutivo;
        db_.update(cns, cns.consecutivo);
        return cns.consecutivo;
    }

private:
    /// Writing the row, unchanged, waits for whoever holds it; it works too when both find it missing. A counter that
    /// another program left holding no number, or one below nothing, would hand out numbers already given.
    Cns lock(const Text<20>& module) {
        db_.execute(
            Sql("INSERT INTO CNS (MODULO) VALUES (?) "
                "ON CONFLICT (MODULO) DO UPDATE SET CONSECUTIVO = CNS.CONSECUTIVO",
                module));
        Rows<Cns> rows = db_.select<Cns>(Sql("SELECT * FROM CNS WHERE MODULO = ?", module));
        Cns cns = *rows.next();
        if (!rows.is_sound()) throw Failure(fmt::format("Consecutivo {}: {}", clipped(module), rows.fault()));
        return cns;
    }

    Database& db_;
    std::map<Text<20>, Cns> locked_;
};

}  // namespace

Whole ogencns(Tables& tables, std::string_view module) {
    return tables.cached<Counters>().next(module);
}

std::string ogengcss(Tables& tables, std::string_view prefix) {
    return fmt::format("{}{:08}", clipped(prefix), ogencns(tables, prefix));
}

}  // namespace dezor

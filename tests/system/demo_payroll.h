#pragma once

#include <map>
#include <set>

#include "platform/dictionary/novelties.h"
#include "platform/suite/suite.h"
#include "support/recorded_prompts.h"
#include "system/watched_engine.h"

namespace dezor {

void load_demo_into(const std::string& address);

/// One user's connection to a database that holds the demo payroll, on its fortnight.
class DemoSeat {
public:
    explicit DemoSeat(const std::string& address);

    Database db;
    WatchedEngine& engine;
    Shared globals;
    TraceLog trace{"RRU.txt"};
    RecordedPrompts prompts;
    Suite suite{globals, db, trace, prompts};
};

/// Something a user does to the demo payroll that must happen wholly or not at all.
struct DemoAction {
    std::string name;
    std::function<Outcome(Suite&)> perform;
    std::function<void(Suite&)> prepare = [](Suite&) {};
};

inline void PrintTo(const DemoAction& action, std::ostream* out) {
    *out << action.name;
}

/// Every generator, then the actions of the windows.
std::vector<DemoAction> demo_actions();

/// The tables that the action reads.
std::set<const Table*> tables_read_by(DemoSeat& seat, const DemoAction& action);

/// A novelty as text, without the consecutive and the sequence number that a row left out moves on.
std::string compared_text(Nvn nvn);

/// The rows of every table as text, by table name.
using Contents = std::map<std::string, std::string>;

enum class Clock { included, left_out };
Contents table_contents(Database& db, Clock clock = Clock::included);

/// The files of the working folder, other than the database and the trace log, by name.
Contents file_contents();

}  // namespace dezor

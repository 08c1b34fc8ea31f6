#pragma once

#include <map>
#include <unordered_map>

#include "platform/database/engine.h"
#include "platform/database/postgresql/connection.h"

namespace dezor::postgresql {

std::string type_of(const Column& column);

/// The writes to one table that wait to be sent together: inserts as one COPY, and the updates or removals of each
/// plan as one statement over arrays. The table ends up as if each had been sent on its own, in order.
class PendingWrites {
public:
    explicit PendingWrites(Connection& connection) : connection_(connection) {}

    void add(const WritePlan& plan, const void* row, const Sender& sender);
    void send();

private:
    struct Batch {
        const WritePlan* plan = nullptr;
        FailureForm form;
        std::vector<std::string> subjects;  ///< one for each row

        Connection::OnFailure on_failure();
    };
    struct Inserts : Batch {
        std::string rows;
    };
    struct Changes : Batch {
        std::vector<std::vector<std::string>> rows;  ///< array elements: the plan's columns, then the key
    };
    struct Place {
        const WritePlan* plan;
        std::size_t row;
    };

    void add_insert(const WritePlan& plan, const void* row, const Sender& sender);
    void add_change(const WritePlan& plan, const void* row, const Sender& sender);
    void send_inserts();
    void send_changes(Changes& changes);

    Connection& connection_;
    Inserts inserts_;
    std::map<const WritePlan*, Changes> changes_;
    std::unordered_map<std::string, Place> changed_keys_;
};

}  // namespace dezor::postgresql

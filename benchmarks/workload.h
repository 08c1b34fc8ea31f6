#pragma once

#include <functional>

#include "frame/run/run.h"

namespace dezor::bench {

/// The demo's company, periods, concepts and settings, with a large staff added to its payroll QN/01. The run is the
/// demo's too: 2026/03/2, from the 16th to the 30th of March.
struct Payroll {
    Database& db;
    Whole employees;  ///< 50,000 at scale 1, each with two plain salaries, the later since 1 January 2026
    Whole rows;       ///< how many source rows a workload should add: four for each employee

    /// The code of the employee to whom source row `row` belongs.
    std::string employee(Whole row) const { return fmt::format("B{:07}", row % employees); }
};

/// Rows that the engine copies to find the floor.
struct Copied {
    const Table* table;
    Sql condition{"1 = 1"};
    bool stored_back = false;  ///< these source rows are also among those written, so they are copied once as each
};

struct Workload {
    std::string name{};
    Text<2> shipment{};  ///< becomes GLO:ENVIO

    /// Adds the source rows, inside a transaction; files go into the working folder.
    std::function<void(const Payroll&)> populate{};

    /// The source rows and whatever was written beside the shipment's novelties, which always count.
    std::vector<Copied> floor{};

    /// A file that the workload reads its source from; the floor loads its lines as rows.
    std::string source_file{};

    /// Sets globals before the clock starts.
    std::function<void(Suite&)> prepare{};

    /// What is timed, when it is not the unattended console.
    std::function<Outcome(Suite&)> action{};
};

std::vector<Workload>& workloads();

/// Declaring one adds its workload to the table.
struct Listed {
    Listed(Workload workload) { workloads().push_back(std::move(workload)); }
};

}  // namespace dezor::bench

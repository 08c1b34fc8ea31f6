#pragma once

#include <unordered_set>

#include "platform/database/keyed_values.h"
#include "windows/treasury/batch.h"
#include "windows/treasury/commitment_queue.h"

namespace dezor::treasury {

/// Which rows of a source table are due. That they are the batch's active employees' is told in memory, from the
/// employees' codes, which are read anyway.
struct DueRows {
    const Table& table;
    Sql columns;
    Sql conditions;
    Sql order;
    bool by_surname = false;  ///< the employee's surname comes before `order`
    FailureForm failure;
};

/// What the three readers share: their statement, the lookups that report what is missing, and the queue they fill.
class Reading {
public:
    Reading(Action& action, const Batch& read_batch, Debug debug_lines);

    /// Streams the rows; with debugging on, the statement is traced first.
    template <class Row>
    Rows<Row> select(const DueRows& due) {
        if (debug) trace.write(shown(due));
        return db.select<Row>(statement(due));
    }

    /// The selection as the join that it amounts to, for whoever wants to run it by hand.
    std::string shown(const DueRows& due) const;

    /// A payroll period takes rows of any date.
    bool takes_date(Date date) const;

    /// The employee's codes; null for an employee whose rows the batch does not take.
    const Organisation* employee(const Text<20>& empleado);

    /// Names a row that is due but whose code names no employee at all: no batch nor run could ever pay it. Rows of
    /// employees that this batch leaves out (retired, of another payroll) are another batch's.
    void name_if_of_no_one(const Text<20>& empleado);

    /// Books the amount, unless the third party (with a trace line) or the concept does not exist: false for a concept
    /// of no row, which the caller names by the column that gave it.
    [[nodiscard]] bool owe(const Text<20>& idtercero, const Text<4>& concepto, const Organisation& org, double valor,
                           std::string_view cnsmodulo);

    Suite& suite;
    Database& db;
    Tables& tables;
    TraceLog& trace;
    const Batch& batch;
    const Debug debug;
    CommitmentQueue queue;

private:
    Sql employee_conditions() const;
    Sql statement(const DueRows& due) const;

    /// Read at the first row; a map of nodes read three places far apart at each look-up, most of what a batch of
    /// a large payroll spent on its rows.
    std::optional<KeyedValues<Organisation>> employees_;
    std::optional<std::unordered_set<Text<20>>> everyone_;  ///< read at the first row of no one
};

}  // namespace dezor::treasury

#pragma once

#include "platform/database/database.h"

namespace dezor {

/// The rows of a large selection, handed out one employee at a time: one statement, and only that employee's rows in
/// memory. The selection must be ordered by EMPLEADO, and employees must be asked for in that order.
template <class Row>
class EmployeeRows {
public:
    EmployeeRows(Database& db, Sql selection) : db_(db), selection_(std::move(selection)) {}

    /// They last until another employee is asked for. Nothing is read before the first call.
    const std::vector<Row>& of(const Text<20>& employee) {
        if (!rows_) {
            has_ahead_ = rows_.emplace(db_.select<Row>(selection_)).next_into(ahead_);
        } else if (employee == employee_) {
            return held_;
        }
        if (employee < employee_) throw std::logic_error("employees asked for out of order");

        employee_ = employee;
        held_.clear();
        for (; has_ahead_ && ahead_.empleado <= employee; has_ahead_ = rows_->next_into(ahead_)) {
            if (ahead_.empleado == employee) held_.push_back(std::move(ahead_));
        }
        return held_;
    }

private:
    Database& db_;
    Sql selection_;
    std::optional<Rows<Row>> rows_;
    Row ahead_{};  ///< the first row not handed out yet, when there is one
    bool has_ahead_ = false;
    Text<20> employee_;
    std::vector<Row> held_;
};

}  // namespace dezor

#pragma once

#include "platform/database/database.h"

namespace dezor {

/// The rows of a large selection, handed out one employee at a time: one statement, and only that employee's rows in
/// memory. The selection must be ordered by EMPLEADO, and employees must be asked for in that order.
template <class Row>
class EmployeeRows {
public:
    EmployeeRows(Database& db, Sql selection) : db_(db), selection_(std::move(selection)) {}

    /// For a selection of some columns of `table_name`, whose bad data is named as of that table.
    EmployeeRows(Database& db, Sql selection, std::string table_name)
        : db_(db), selection_(std::move(selection)), table_name_(std::move(table_name)) {}

    /// Also hands out, after each employee's rows of `selection`, those of `undated` whose `date_column` reads as no
    /// day: a selection bounded by days never chooses them, and so they would be lost without a word rather than named
    /// as the rows are whose date it cannot read. `undated` must be ordered by EMPLEADO too.
    EmployeeRows(Database& db, Sql selection, Sql undated, const Column& date_column)
        : db_(db),
          selection_(std::move(selection)),
          undated_(Undated{std::move(undated), &date_column, std::nullopt, {}, {}, nullptr, false}) {}

    /// They last until another employee is asked for. Nothing is read before the first call.
    const std::vector<Row>& of(const Text<20>& employee) {
        if (!rows_) {
            rows_.emplace(db_.select<Row>(selection_));
            read_ahead();
            if (undated_) {
                undated_->rows.emplace(db_.select<Row>(undated_->selection));
                read_undated_ahead();
            }
        } else if (employee == employee_) {
            return held_;
        }
        if (employee < employee_) throw std::logic_error("employees asked for out of order");

        employee_ = employee;
        held_.clear();
        held_faults_.clear();
        held_faulty_.clear();
        for (; has_ahead_ && ahead_.empleado <= employee; read_ahead()) {
            if (ahead_.empleado != employee) continue;
            held_.push_back(std::move(ahead_));
            held_faults_.push_back(std::move(ahead_fault_));
            held_faulty_.push_back(ahead_faulty_);
        }
        if (undated_) {
            for (Undated& undated = *undated_; undated.has_ahead && undated.ahead.empleado <= employee;
                 read_undated_ahead()) {
                if (undated.ahead.empleado != employee) continue;
                held_.push_back(std::move(undated.ahead));
                held_faults_.push_back(std::move(undated.ahead_fault));
                held_faulty_.push_back(undated.ahead_faulty);
            }
        }
        return held_;
    }

    /// Throws BadData naming the column when `row`, one of those handed out, holds bad data.
    void check(const Row& row) const {
        if (!is_sound(row)) throw BadData(held_faults_[static_cast<std::size_t>(&row - held_.data())]);
    }

    /// Whether `row`, one of those handed out, holds no bad data.
    bool is_sound(const Row& row) const {
        const auto at = static_cast<std::size_t>(&row - held_.data());
        return at >= held_faults_.size() || held_faults_[at].empty();
    }

    /// The first column of `row`, one of those handed out, that holds bad data; null for a sound row.
    const Column* faulty(const Row& row) const {
        const auto at = static_cast<std::size_t>(&row - held_.data());
        return at < held_faulty_.size() ? held_faulty_[at] : nullptr;
    }

private:
    void read_ahead() {
        has_ahead_ = rows_->next_into(ahead_);
        ahead_fault_ = has_ahead_ ? rows_->fault(table_name_) : std::string();
        ahead_faulty_ = has_ahead_ ? rows_->faulty() : nullptr;
    }

    /// The next row whose date reads as no day; one stored with a time after its day is that day, and is not one.
    void read_undated_ahead() {
        Undated& undated = *undated_;
        while ((undated.has_ahead = undated.rows->next_into(undated.ahead))) {
            undated.ahead_fault = undated.rows->fault(table_name_);
            undated.ahead_faulty = undated.rows->faulty();
            if (!undated.date_column->template in<Date>(&undated.ahead).is_set()) return;
        }
        undated.ahead_fault.clear();
        undated.ahead_faulty = nullptr;
    }

    struct Undated {
        Sql selection;
        const Column* date_column;
        std::optional<Rows<Row>> rows;
        Row ahead{};
        std::string ahead_fault;
        const Column* ahead_faulty = nullptr;
        bool has_ahead = false;
    };

    Database& db_;
    Sql selection_;
    std::string table_name_;  ///< blank: the row's own table
    std::optional<Undated> undated_;
    std::optional<Rows<Row>> rows_;
    Row ahead_{};  ///< the first row not handed out yet, when there is one
    std::string ahead_fault_;
    const Column* ahead_faulty_ = nullptr;
    bool has_ahead_ = false;
    Text<20> employee_;
    std::vector<Row> held_;
    std::vector<std::string> held_faults_;    ///< for each held row, what bad data it holds, if any
    std::vector<const Column*> held_faulty_;  ///< for each held row, the first column that holds it
};

}  // namespace dezor

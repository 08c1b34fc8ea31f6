#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "frame/run/day_type.h"
#include "generators/events/replacements/options.h"
#include "platform/database/employee_rows.h"
#include "platform/dictionary/replacements.h"
#include "platform/dictionary/times.h"
#include "platform/payroll/calendar.h"

namespace dezor::replacements {

/// A post's salary and its non-salary components are compared with the employee's, and paid, apart.
enum class PayPart { salary, non_salary };

/// One part of the pay of one replacement.
struct Pass {
    PayPart part;
    Rates rates;
    DateRange window;
    bool in_general_office;
};

/// Writes the novelties of a run's replacements. Employees must come in the order of their codes.
/// Names each direct row of the period typed under a code that names no one: it could be paid to no one, and the run
/// reads the direct rows substitute by substitute, so never meets it.
void name_direct_strangers(Run& run);

/// Names each direct row of the period, with something to pay, of an active employee of the run's payroll who is
/// none of `paid`: the direct rows are paid only beside a replacement, so such a row would wait unpaid unseen.
void name_direct_rows_without_replacement(Run& run, const std::set<std::string>& paid);

class RowWriter {
public:
    RowWriter(Run& run, const Options& options);

    /// The difference in pay: from the time lines or day by day, as the rule says. The rows wait for
    /// `write_replacement`, so that a replacement whose data turns out bad halfway pays none of its days.
    void procesa_reem(const Emp& emp, const Pass& pass);

    /// Begins a substitute. From time lines, takes those of the employee that carry their day and hold no bad data,
    /// and names each other once, however many replacements it could belong to.
    void start_substitute(const Emp& emp);

    /// Begins a replacement, dropping what one left out for bad data had held.
    void start_replacement(const Ree& ree) {
        held_.clear();
        replacement_ = &ree;
    }

    /// Writes the rows that the replacement's passes held, but for days that an earlier replacement of the substitute
    /// has paid: one employee covers one post on a day. Names the replacement whose days those were.
    void write_replacement();

    /// The basic salary of every day of the period, whatever its class.
    void write_basic_complement(const Emp& emp, double bas_hr);

    /// The pay items that were typed in for the period.
    void write_direct_rows(const Emp& emp, double bas_hr);

private:
    struct Item {
        Text<4> concepto;
        Date date;
        double hours;
        double value;
    };

    void cargar_ptlq(const Emp& emp, const Pass& pass);
    void write_day_rows(const Emp& emp, const Pass& pass, int days);
    int days_of(DateRange window) const;
    const DayType& day_type(const Emp& emp, Date day);
    std::optional<Text<4>> concept_of_day(const DayType& type, const Text<4>& ordinary);
    void hold(const Emp& emp, const Item& item, Date current_day);
    bool write(const Emp& emp, const Item& item, Date current_day);

    Run& run_;
    const Options& options_;
    const Debug& debug_;
    const Nrt nrt_;
    EmployeeRows<Ptlq> time_lines_;
    std::vector<Ptlq> kept_lines_;
    std::span<const Ptlq> lines_;  ///< of the substitute begun, that can be counted on their day
    EmployeeRows<Nre> direct_items_;
    std::map<std::pair<Text<4>, Date>, DayType> tab_d_;  ///< by calendar class and date
    struct Held {
        const Emp* emp;
        Item item;
        Date current_day;
    };
    std::vector<Held> held_;
    const Ree* replacement_ = nullptr;  ///< begun
    std::map<Date, Whole> paid_days_;   ///< of the substitute begun, by the replacement that paid them
};

}  // namespace dezor::replacements

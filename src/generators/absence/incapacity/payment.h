#pragma once

#include "generators/absence/incapacity/day_vector.h"
#include "generators/absence/incapacity/opening_days.h"
#include "generators/absence/incapacity/pay_part.h"
#include "generators/absence/incapacity/salary.h"

namespace dezor::incapacity {

/// Of the type's concept, the cap in days of its remaining days; of the bonus concept, that of the bonus.
inline constexpr ConceptVariable tope_dias{.key = "Ine:TopeDias"};
/// The hourly salary of the days past that cap and of the bonus: "C" not below the basic one, "I" the basic one.
inline constexpr ConceptVariable tip_sal{.key = "Ine:TipSal"};

/// What the report shows of an episode's rows: each amount is what all the rows of its kind paid, so that the report,
/// the export file and the stored episode add up to the novelties.
struct Reported {
    double daily_salary = 0;
    double days = 0;
    double pay = 0;
    double first_days = 0;
    double bonus = 0;
    double adjustment = 0;
};

/// One episode's pay while it is being worked out. Nothing of it reaches the database before it is complete.
struct Payment {
    const Episode& episode;
    const Salary salary;
    const OpeningDays opening;
    const Chain chain;
    const double w_hrstt;  ///< the episode's hours in this run, and its chain's where a table adjusts them together
    DayVector& inev;       ///< the employee's

    double w_hrs;     ///< the hours that the opening days have not taken
    DateRange dates;  ///< the days that the first days have not taken
    double w_sal_hr =
        salary.w_sal_hr;  ///< the salary that adjustments name as their base: an average, once one is taken

    std::vector<PayPart> rows{};
    Whole numnov = 0;                  ///< how many parts have been paid
    PayPart last_part{};               ///< whose terms the rows that are no part follow
    bool run_hours_had_bonus = false;  ///< a part has had the bonus of all the episode's hours (modes "T" and "P")
    Reported reported{};

    /// Adds the row of a part, as against a bonus or an adjustment, and gives its value.
    double add_part(const PayPart& part) {
        rows.push_back(last_part = part);
        return part.valor_i;
    }

    /// Adds a bonus or an adjustment, which the report adds up with the others of its kind.
    void add_extra(const PayPart& row, double Reported::*amount) {
        rows.push_back(row);
        reported.*amount += row.valor_i;
    }
};

}  // namespace dezor::incapacity

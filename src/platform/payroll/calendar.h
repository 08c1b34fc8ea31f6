#pragma once

#include "platform/database/tables.h"
#include "platform/dictionary/payrolls.h"

// Payroll counts on a commercial calendar, in which every month has 30 days: a 31st earns nothing, and February is
// credited with the days it lacks. Each generator says under which settings it applies these rules.

namespace dezor {

/// The days from `first` to `last`, both included.
struct DateRange {
    Date first{};
    Date last{};

    bool contains(Date day) const { return first <= day && day <= last; }
    auto operator<=>(const DateRange&) const = default;
};

/// The days from one date to a later one on 30-day months, with the day numbers as they stand: a 31st is day 31.
int difference_360(Date from, Date to);

/// The same with both ends counted: 15 January to 14 February is 30 days.
int dias360(Date first, Date last);

/// The days that the month of `day` lacks to reach 30: 2 in February, 1 in a leap year's, otherwise 0.
int february_credit(Date day);

/// That credit, for a span that includes the last day of that month.
int february_credit(Date day, DateRange span);

/// For the 28th or 29th of February, the days from it to a 30th; otherwise 0.
int february_excess(Date day);

/// How many 31sts a span includes.
int count_31sts(DateRange span);

/// A 31st read as the 30th; any other day as it is.
Date commercial_day(Date day);

/// The calendar month before that of `day`, without its 31st.
DateRange previous_commercial_month(Date day);

/// The number of the last day of the month.
int o_lastday(Date day);

/// The date so many days later on 30-day months. A day that February lacks becomes its last.
Date o_fchcomercial(Date date, Whole days);

/// A period's dates on the commercial calendar.
DateRange o_prdact(const Cpr& cpr);

/// The latest end, up to `date`, of a closed period of the payroll; no date when there is none. Throws BadData when a
/// closed period of the payroll has no last day, or one that is no date.
Date o_prdult(Tables& tables, const Nom& nom, Date date);

/// Whether items under a conditioner, 1 to 10, apply in the period. Under 0 they always do.
bool o_conper(const Cpr& cpr, Whole conditioner);

}  // namespace dezor

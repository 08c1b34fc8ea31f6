#pragma once

#include "generators/absence/incapacity/payment.h"

// The bonus is a percentage that the employer adds to incapacity pay, on a concept of its own.

namespace dezor::incapacity {

enum class BonusMode {
    row_hours,           ///< the row's hours; of a row longer than the cap, only the days beyond it
    run_hours,           ///< "T": the same on all the episode's hours in the run
    up_to_cap,           ///< "A": the row's hours, until the illness reaches the cap
    up_to_average,       ///< "P": what the salary lacks of an average, once an unbroken illness reaches the cap
    at_end_on_basic,     ///< "M": after the employee's last episode, on the basic salary
    at_end_from_set_day  ///< "I": then too, from the day of the illness that the concept names
};

BonusMode bonus_mode_of(const Episode& episode);

/// What a row's pay is to be made up to. Only the table of long chains ever pays it, after its last range.
struct TopUp {
    double valorbon;  ///< the bonus on the average salary
    double w_horas;
    double b102;  ///< what the row was paid
};

struct Bonus {
    double wvlrbnf = 0;  ///< the value of the last row added
    std::optional<TopUp> top_up{};
};

/// Adds the bonus of a row, at the type's percentage or at that of the row's range. The modes that pay at the end
/// only leave their terms in the day vector.
Bonus verbonificacion(Payment& payment, const PayPart& row, double porc_bonf);

/// The bonus row that follows `row`.
PayPart finbonificacion(const Episode& episode, const DayVector& inev, const PayPart& row, double hours,
                        double valorbon);

}  // namespace dezor::incapacity

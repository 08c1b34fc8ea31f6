#pragma once

#include "generators/absence/incapacity/episode.h"

namespace dezor::incapacity {

/// Some hours of an episode at a percentage of an hourly salary: one novelty row.
struct PayPart {
    Text<4> concepto{};
    double w_horas = 0;
    double porc = 0;      ///< percent
    double w_sal_ic = 0;  ///< hourly salary
    double valor_i = 0;
    double base = 0;  ///< the monthly salary that the row says it was paid on
    DateRange dates{};
    Whole cnsine = 0;  ///< the episode, as the row's document

    bool of_range = false;    ///< its percentage is from the table of long chains
    bool at_minimum = false;  ///< its value was raised to the minimum salary

    double unrounded_value() const { return w_sal_ic * w_horas * porc / 100; }

    /// A row that goes with this one, and so shows its percentage and its dates.
    PayPart companion(const Text<4>& its_concept, double hours, double value, double its_base) const {
        return {its_concept, hours, porc, w_sal_ic, value, its_base, dates, cnsine, of_range};
    }
};

/// The part with its value worked out and rounded.
inline PayPart valued(const Episode& episode, PayPart part) {
    part.valor_i = episode.rounded_value(part.unrounded_value());
    return part;
}

}  // namespace dezor::incapacity

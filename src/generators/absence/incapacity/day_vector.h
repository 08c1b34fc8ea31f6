#pragma once

#include "generators/absence/incapacity/chain.h"

namespace dezor::incapacity {

/// An employee's first 90 days of incapacity, and the terms of the bonus that is paid on them after the last episode.
struct DayVector {
    static constexpr std::size_t capacity = 90;

    struct Day {
        Date fecha{};
        bool of_extension = false;
        Whole cns = 0;    ///< its episode
        Whole diast = 0;  ///< the length of that episode, or of the chain up to it
    };

    std::vector<Day> days{};

    Text<4> cpto_bonf{};
    Whole cnsine = 0;           ///< the episode that set these terms
    Whole topedias = 0;         ///< the days of incapacity that earn the bonus
    Whole diasapartir = 0;      ///< the first day that it is paid for, in mode "I"
    double salariohorainc = 0;  ///< the bonus of an hour

    /// Enters each of the dates that it does not hold yet, as a day like `model`.
    void llena_vecinev(DateRange dates, Day model, const Debug& debug);
};

/// A vector that holds nothing but the chain, whose first episode then counts as one more extension. An episode of the
/// chain that was left out paid none of its days, so none of them earns the bonus paid on the vector.
DayVector day_vector_of(const Chain& chain, const Employee& employee, const Debug& debug);

}  // namespace dezor::incapacity

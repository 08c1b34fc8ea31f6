#pragma once

#include "loans/computations/loan.h"

// How many instalments a loan has, and the level instalment that repays it.

namespace dezor::loans {

/// The term after its grace, in instalments and their fraction; a term of none counts one. Throws BadData for a loan
/// with no days between its instalments.
double instalments_in_term(const Msp& msp);

/// How many instalments fit in so many days; none for a loan with no days between them.
double instalments_in(const Msp& msp, Whole days);

inline double at_least_some(double instalments) {
    return instalments > 0 ? instalments : 1;
}

/// The rate of one interest interval, as a fraction.
double rate_per_instalment(const Loan& loan);

struct Annuity {
    double factor = 0;
    double cuota = 0;  ///< in whole units
};

enum class Factor { exact, to_8_places };

/// The instalment that repays `vlr_ini` with its interest in `n_r_k` periods at the rate `wint`.
Annuity annuity(double vlr_ini, double wint, double n_r_k, Factor precision = Factor::exact);

}  // namespace dezor::loans

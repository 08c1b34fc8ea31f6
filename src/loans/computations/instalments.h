#pragma once

#include "loans/computations/loan.h"

// How many instalments a loan has, and the level instalment that repays it.

namespace dezor::loans {

/// The term after its grace, in instalments and their fraction; a term of none counts one. Throws BadData for a loan
/// with no days between its instalments, or with a term, an interval or a grace below nothing.
double instalments_in_term(const Msp& msp);

/// The term after its grace, as `instalments_in_term`. A grace as long as the term or longer leaves none to spread the
/// loan over: it falls due at once, with a line saying so, rather than store an instalment below nothing, which every
/// later run refuses, or none, which would charge no capital ever.
double instalments_in_term_or_one(const Loan& loan);

/// How many instalments fit in so many days. Throws BadData for a loan with no days between them: a term of one
/// would charge its whole balance at once. So it does too for a term, an interval or a grace below nothing.
double instalments_in(const Msp& msp, Whole days);

/// `MSP:CUOTAS_PAG`; none when blank. Throws BadData for a text that is no number, which could be any count, or for a
/// count below nothing.
double instalments_paid(const Msp& msp);

inline double at_least_some(double instalments) {
    return instalments > 0 ? instalments : 1;
}

/// The ways in which the policies count the instalments that a loan has left of its term after the grace.
enum class Left {
    /// The term, of at least one instalment, less those recorded as paid (`MSP:CUOTAS_PAG`). None or fewer left:
    /// nothing more is due.
    unpaid,
    /// The term exactly as stated (`instalments_in_term`), less those recorded as paid.
    unpaid_of_stated_term,
    /// The term less those that fell due from the loan's start to a reference date, if the caller gives one. At least
    /// one is always left.
    not_yet_due,
};

struct InstalmentsLeft {
    double count = 0;
    Whole elapsed = 0;  ///< those that fell due by the reference date, in whole instalments
};

/// `as_of` is the reference date of `Left::not_yet_due`; without one, none has fallen due.
InstalmentsLeft instalments_left(const Msp& msp, Left rule, std::optional<Date> as_of = std::nullopt);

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

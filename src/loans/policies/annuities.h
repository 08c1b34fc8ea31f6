#pragma once

#include "loans/computations/instalments.h"
#include "loans/computations/interest.h"

// What PGANS and PGANU have in common.

namespace dezor::loans {

/// What the annuity and its interest are worked out from.
enum class Generation {
    normal,      ///< the loan as it was granted
    on_balance,  ///< what is still owed and the instalments left, with no regard to dates or to an exempt part
};

Answer gen_nomina(const Loan& loan);
Generation generation_of(const Loan& loan);

bool annuities_are_traced(const Loan& loan);

/// Whether the instalment is missing, or the amortization type has it worked out in every run.
bool needs_annuity(const Loan& loan);

struct Principal {
    double vlr_ini = 0;
    double n_r_k = 0;
};

Principal principal_of(const Loan& loan, Generation generation);

/// Makes the annuity the loan's instalment, which a projection does not store. Returns its factor.
double renew_instalment(Loan& loan, const Principal& principal, double wint);

/// The balance on which interest is charged.
double annuity_interest_base(const Loan& loan, Generation generation);

Rate annuity_rate(const Loan& loan, Generation generation, Whole dia_int);
Interest annuity_interest(const Loan& loan, Generation generation, const Rate& rate);

void trace_capital(const Debug& debug, const Loan& loan, const Interest& interest);

/// A month of interest on what is overdue. A series with no rate for the month charges none.
Charge annuity_arrears(const Loan& loan, const Debug& debug);

}  // namespace dezor::loans

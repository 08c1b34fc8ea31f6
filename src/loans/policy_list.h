#pragma once

#include <string_view>

// The amortization policies, each named once. A loan's amortization type calls a policy by its name, which is also
// the name it is exported by; its function, in loans/policies, is the list of the steps it takes. The last column
// says which of the process settings that several policies share it reads, so that the settings viewer lists them.
// A new policy takes its own file, its test and a line here.

namespace dezor::loans {

/// The process settings that several policies read, each declared in the computation that reads it.
struct Reads {
    enum : unsigned {
        none = 0,
        tp_calc_int = 1,        ///< MSP:TpCalcInt, the installation's form of interest
        mspdebugint = 2,        ///< MSPDEBUGINT, interest not yet due
        mspdebugint_pganu = 4,  ///< the same, as the annuities describe it
    };
};

/// `first`, then the name of every policy that reads the shared setting, as the settings viewer lists its readers.
std::string_view read_by(std::string_view first, unsigned shared_setting);

}  // namespace dezor::loans

// clang-format off
#define DEZOR_LOAN_POLICIES(X) \
    /* A level instalment that the policy works out, interest included. */ \
    X(PGANS, pgans, Reads::mspdebugint_pganu) /* with life and property insurance, and interest on overdue amounts */ \
    X(PGANU, pganu, Reads::none) /* with a payment control, and interest on overdue amounts */ \
    X(PGFIN, pgfin, Reads::tp_calc_int) /* on what the commitments will not repay */ \
    X(PGDTA, pgdta, Reads::none) /* at the index of the loan's first day plus a spread */ \
    /* An agreed instalment, interest included. */ \
    X(PGFGE, pgfge, Reads::none) /* uncapped; interest that it does not cover is booked apart */ \
    X(PGDTF, pgdtf, Reads::none) /* the same at the class's rate */ \
    X(PGKSI, pgksi, Reads::tp_calc_int) /* capped by the balance and the commitments */ \
    X(PGTKP, pgtkp, Reads::tp_calc_int | Reads::mspdebugint) /* the same, due on the commercial calendar */ \
    /* An instalment of capital, with interest on top. */ \
    X(PGCCT, pgcct, Reads::tp_calc_int) /* overdue instalments at once; the interest may be included instead */ \
    X(PGCUN, pgcun, Reads::mspdebugint) /* the interest concept chooses the form of interest */ \
    X(PGFHC, pgfhc, Reads::tp_calc_int | Reads::mspdebugint_pganu) /* with a due check, and a compound rate */ \
    X(PGFHN, pgfhn, Reads::tp_calc_int) /* the same without any check of dates */ \
    X(PGIGU, pgigu, Reads::tp_calc_int) /* equal parts of the loan */ \
    X(PGPPG, pgppg, Reads::tp_calc_int | Reads::mspdebugint) /* from the loan's payment plan */ \
    X(PGMCI, pgmci, Reads::none) /* interest is a percentage of the instalment */ \
    /* The balance spread over the instalments left, with interest that follows a series. */ \
    X(PGDTV, pgdtv, Reads::none) /* of yearly rates, quoted quarterly in advance */ \
    X(PGIPC, pgipc, Reads::none) /* of monthly rates */ \
    /* A share of the salary. */ \
    X(PGPSI, pgpsi, Reads::tp_calc_int) /* with every form of interest, and insurance */ \
    X(PGP96, pgp96, Reads::none) /* interest is only what is paid beyond the loan */ \
    X(PGVIV, pgviv, Reads::none) /* housing: part of the loan has a lower rate */ \
    /* No capital: interest and insurance only. */ \
    X(PGSCM, pgscm, Reads::none) /* set by concept */ \
    X(PGPVR, pgpvr, Reads::tp_calc_int | Reads::mspdebugint) /* set for the installation */
// clang-format on

namespace dezor::loans {

#define DEZOR_ONE_MORE(NAME, function, reads) +1
inline constexpr int policy_count = 0 DEZOR_LOAN_POLICIES(DEZOR_ONE_MORE);
#undef DEZOR_ONE_MORE

}  // namespace dezor::loans

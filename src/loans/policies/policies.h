#pragma once

#include "loans/computations/loan.h"

// The amortization policies. Each is a short list of the steps in loans/computations, and names the variant it takes.

namespace dezor::loans {

// A level instalment that the policy works out, interest included.
Charges pgans(Loan& loan);  ///< with life and property insurance, and interest on overdue amounts
Charges pganu(Loan& loan);  ///< with a payment control, and interest on overdue amounts
Charges pgfin(Loan& loan);  ///< on what the commitments will not repay
Charges pgdta(Loan& loan);  ///< at the index of the loan's first day plus a spread

// An agreed instalment, interest included.
Charges pgfge(Loan& loan);  ///< uncapped; interest that it does not cover is booked apart
Charges pgdtf(Loan& loan);  ///< the same at the class's rate
Charges pgksi(Loan& loan);  ///< capped by the balance and the commitments
Charges pgtkp(Loan& loan);  ///< the same, due on the commercial calendar

// An instalment of capital, with interest on top.
Charges pgcct(Loan& loan);  ///< overdue instalments at once; the interest may be included instead
Charges pgcun(Loan& loan);  ///< the interest concept chooses the form of interest
Charges pgfhc(Loan& loan);  ///< with a due check, and a compound rate
Charges pgfhn(Loan& loan);  ///< the same without any check of dates
Charges pgigu(Loan& loan);  ///< equal parts of the loan
Charges pgppg(Loan& loan);  ///< from the loan's payment plan
Charges pgmci(Loan& loan);  ///< interest is a percentage of the instalment

// The balance spread over the instalments left, with interest that follows a series.
Charges pgdtv(Loan& loan);  ///< of yearly rates, quoted quarterly in advance
Charges pgipc(Loan& loan);  ///< of monthly rates

// A share of the salary.
Charges pgpsi(Loan& loan);  ///< with every form of interest, and insurance
Charges pgp96(Loan& loan);  ///< interest is only what is paid beyond the loan
Charges pgviv(Loan& loan);  ///< housing: part of the loan has a lower rate

// No capital: interest and insurance only.
Charges pgscm(Loan& loan);  ///< set by concept
Charges pgpvr(Loan& loan);  ///< set for the installation

/// The policy of that name, in any case; null when there is none.
Policy find_policy(std::string_view name);

}  // namespace dezor::loans

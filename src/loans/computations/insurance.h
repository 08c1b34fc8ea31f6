#pragma once

#include "loans/computations/loan.h"

namespace dezor::loans {

/// Whether a loan of exactly the class's minimum is insured.
enum class Threshold { exceeded, included };

bool is_insured(const Loan& loan, Threshold threshold = Threshold::exceeded);

/// MSP:TASA_SEG is a monthly percentage for each thousand insured; this is its share for the period, not rounded.
double premium_on(const Loan& loan, double insured_amount);

enum class Insured {
    loan_value,
    balance_if_set,  ///< the balance when "Seguro" of the insurance concept says so
};

/// The standard insurance, charged while anything is owed.
Charge insurance(const Loan& loan, Insured insured = Insured::loan_value);

/// A yearly percentage as the factor of one month.
inline double monthly_factor(double yearly_percent) {
    return rounded(yearly_percent / 1200, Unit{6});
}

/// CMP:FCT_SEG, the class's yearly insurance percentage on the balance, as the factor of one month. Throws BadData
/// for one below nothing.
double insurance_factor(const Cmp& cmp);

}  // namespace dezor::loans

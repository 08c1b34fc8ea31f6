#include "loans/computations/insurance.h"

#include "loans/computations/day_basis.h"

namespace dezor::loans {
namespace {

/// "S" on the insurance concept: a policy that allows it insures the balance instead of the loan's value.
constexpr ConceptVariable seguro{.key = "Seguro"};

}  // namespace

bool is_insured(const Loan& loan, Threshold threshold) {
    // A rate below nothing, a stored fault, left the insurance uncharged.
    if (!loan.cmp.cpto_s.blank() && loan.msp.tasa_seg < 0) throw BadData("MSP:TASA_SEG es negativo");
    const double minimum = loan.cmp.vlr_min_seg;
    const bool large_enough = threshold == Threshold::included ? loan.msp.valor >= minimum : loan.msp.valor > minimum;
    return !loan.cmp.cpto_s.blank() && loan.msp.tasa_seg > 0 && large_enough;
}

double premium_on(const Loan& loan, double insured_amount) {
    const auto days = static_cast<double>(period_days(loan));
    return quotient(loan.msp.tasa_seg / 100 * insured_amount * days * loan.tnm.hrs_dia, loan.tnm.hors_por_mes * 1000,
                    "TNM:HORS_POR_MES");
}

double insurance_factor(const Cmp& cmp) {
    // Below nothing, a stored fault, the premium came out below nothing and went uncharged.
    if (!cmp.cpto_s.blank() && cmp.fct_seg < 0) throw BadData("CMP:FCT_SEG es negativo");
    return monthly_factor(cmp.fct_seg);
}

Charge insurance(const Loan& loan, Insured insured) {
    if (!is_insured(loan) || loan.balance() <= 0) return {};
    const bool on_balance = insured == Insured::balance_if_set && loan.insurance_variable(seguro).is("S");
    return {loan.cmp.cpto_s, premium_on(loan, on_balance ? loan.balance() : loan.msp.valor)};
}

}  // namespace dezor::loans

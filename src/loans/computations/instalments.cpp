#include "loans/computations/instalments.h"

#include "loans/computations/day_basis.h"

namespace dezor::loans {
namespace {

/// A term or an interval below nothing can only be a stored fault: the balance spread over it would fall due at
/// once, or never. So can a grace below nothing, which would lengthen the term and charge each instalment too little.
void check_term(const Msp& msp) {
    if (msp.plazo < 0) throw BadData("MSP:PLAZO es negativo");
    if (msp.amortizacion < 0) throw BadData("MSP:AMORTIZACION es negativo");
    if (msp.per_gr_k < 0) throw BadData("MSP:PER_GR_K es negativo");
}

}  // namespace

double instalments_in_term(const Msp& msp) {
    check_term(msp);
    const double instalments = quotient(static_cast<double>(msp.plazo - msp.per_gr_k),
                                        static_cast<double>(msp.amortizacion), "MSP:AMORTIZACION");
    return instalments == 0 ? 1 : instalments;
}

double instalments_in_term_or_one(const Loan& loan) {
    const Msp& msp = loan.msp;
    const double instalments = instalments_in_term(msp);
    if (instalments > 0) return instalments;
    loan.suite.trace(
        " Prestamo {} EMPLEADO {} n_r_k$ {} MSP:Plazo {} MSP:Per_Gr_K {} Sin cuotas pendientes: se cobra en una cuota",
        msp.n_prestamo, msp.empleado, instalments, msp.plazo, msp.per_gr_k);
    return 1;
}

double instalments_in(const Msp& msp, Whole days) {
    check_term(msp);
    return quotient(static_cast<double>(days), static_cast<double>(msp.amortizacion), "MSP:AMORTIZACION");
}

double instalments_paid(const Msp& msp) {
    if (msp.cuotas_pag.blank()) return 0;
    const std::optional<double> paid = number_in(msp.cuotas_pag);
    if (!paid) throw BadData("MSP:CUOTAS_PAG no es un numero");
    // Fewer than none paid would leave more instalments than the term holds, and charge each of them too little.
    if (*paid < 0) throw BadData("MSP:CUOTAS_PAG es negativo");
    return *paid;
}

InstalmentsLeft instalments_left(const Msp& msp, Left rule, std::optional<Date> as_of) {
    const double term = instalments_in(msp, msp.plazo - msp.per_gr_k);
    switch (rule) {
        case Left::unpaid: return {at_least_some(term) - instalments_paid(msp)};
        case Left::unpaid_of_stated_term: return {instalments_in_term(msp) - instalments_paid(msp)};
        case Left::not_yet_due: {
            const Whole elapsed = as_of ? truncated(instalments_in(msp, *as_of - msp.f_inicio)) : 0;
            return {at_least_some(term - static_cast<double>(elapsed)), elapsed};
        }
    }
    return {};
}

double rate_per_instalment(const Loan& loan) {
    const double year = days_of_year(YearLength::days_365, loan);
    return to_8_places(rate_of_loan(loan.msp) * static_cast<double>(loan.msp.per_i) / (year * 100));
}

Annuity annuity(double vlr_ini, double wint, double n_r_k, Factor precision) {
    if (wint == 0) return {1 / n_r_k, in_units(vlr_ini / n_r_k)};

    // wInt (1 + wInt)^n / ((1 + wInt)^n - 1), in the form that keeps a small rate's last digits: an instalment
    // that is an exact half must not come out a little short of it.
    const double exact = wint / -compounded_less_one(wint, -n_r_k);
    const double factor = precision == Factor::exact ? exact : to_8_places(exact);
    return {factor, in_units(vlr_ini * factor)};
}

}  // namespace dezor::loans

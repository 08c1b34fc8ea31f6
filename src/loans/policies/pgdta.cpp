#include <algorithm>
#include <cmath>

#include "loans/computations/due_check.h"
#include "loans/computations/index_rate.h"
#include "loans/computations/instalments.h"
#include "loans/policies/policies.h"

namespace dezor::loans {
namespace {

/// Non-zero: the debug lines of PGDTA.
constexpr ConceptVariable msp_debug_pgdta{.key = "Msp:DebugPgdta"};

/// The yearly effective index of the loan's first day, compounded with the spread, as a monthly percentage. A class
/// that follows no series states that percentage itself.
double monthly_percent(const Loan& loan, const Debug& debug) {
    const ClassRate rate = ClassRate::of_interest(loan.cmp);
    if (!rate.follows_series) return rate.fixed;

    const double index = index_of_day(loan, rate.series, loan.msp.f_inicio).value_or(rate.fixed);
    debug(" LOC:TASA {}  msp:f_inicio {}", index, loan.msp.f_inicio);
    if (index <= 0) return index;
    debug(" LOC:TASA {}", index / 100);

    constexpr double one_month = 1.0 / 12;
    const double yearly = ((1 + rate.points / 100) * (1 + index / 100) - 1) * 100;
    const double tasa = (std::pow(yearly / 100 + 1, one_month) - 1) * 100;
    debug(" LOC:TASA {0} EXP$ {1} A$ {2} b$ {0}", tasa, one_month, yearly);
    return tasa;
}

/// The whole term, unless the caller asks as of a date: it is then told how many instalments have passed.
double remaining(const Loan& loan, const Debug& debug) {
    const Msp& msp = loan.msp;
    Glo& glo = loan.suite.glo;
    const std::optional<Date> as_of = loan.mode.compute_only ? std::optional(glo.f_id) : std::nullopt;
    const auto [n_r_k, elapsed] = instalments_left(msp, Left::not_yet_due, as_of);
    if (loan.mode.compute_only) glo.numero = elapsed;
    debug(" SldTtl$ {} MSP:N_PRESTAMO {} n_r_k$ {} MSP:Plazo {} MSP:Amortizacion {} ncuotaspag# {}", loan.balance(),
          msp.n_prestamo, n_r_k, msp.plazo, msp.amortizacion, elapsed);
    return n_r_k;
}

struct Instalment {
    double cuota = 0;
    double tasa = 0;  ///< percent for one instalment
};

/// The annuity that repays the present balance, not rounded.
Instalment computed_instalment(const Loan& loan, const Debug& debug) {
    const double tasa = monthly_percent(loan, debug);
    if (tasa <= 0) {
        // With no instalment the loan is not charged at all, so the line is written whatever the debug switch says.
        loan.suite.trace(" Prestamo{} EMPLEADO {} Tasa No Generada {} CMP:MONEDAINT {}", loan.msp.n_prestamo,
                         loan.msp.empleado, loan.msp.f_inicio, loan.cmp.monedaint);
        return {};
    }
    const double n_r_k = remaining(loan, debug);
    const double growth = std::pow(1 + tasa / 100, n_r_k);
    const double discount = 1 / growth;
    const double value_of_one = (1 - discount) / (tasa / 100);
    const double cuota = loan.balance() / value_of_one;
    debug(" SldTtl$ {} n_r_k$ {} loc:tasa {} fACTOR$ {} factor2$ {} factor3$ {} Cuota$ {}", loan.balance(), n_r_k, tasa,
          growth, discount, value_of_one, cuota);
    return {cuota, tasa};
}

}  // namespace

Charges pgdta(Loan& loan) {
    Msp& msp = loan.msp;
    const Cmp& cmp = loan.cmp;
    const Debug debug = loan.debug_if(is_on(loan.capital_variable(msp_debug_pgdta)));
    debug(" INICIA PGDTa{} EMPLEADO {}  msp:f_inicio {}", msp.n_prestamo, msp.empleado, msp.f_inicio);
    if (!passes_control(loan, Control::plain_days, debug)) return {};

    const bool recomputes = msp.cuota <= 0 || loan.mode.compute_only;
    const auto [cuota, tasa] = recomputes ? computed_instalment(loan, debug) : Instalment{msp.cuota, rate_of_loan(msp)};
    if (cuota <= 0) return {};

    const double interest = tasa / 100 * loan.balance();
    // A balance below the instalment, as after a payment made apart, is the last one: no more capital than is owed.
    const double capital = std::min(cuota - interest, loan.balance());
    debug(" SldTtl$ {0} loc:tasa {1} Vlr$ {2} CMP:Cpto_i {3} CuotaInt$ {2}", loan.balance(), tasa, interest,
          cmp.cpto_i);
    debug(" Cuota$ {0} CuotaInt$ {1} Cuotak$ {2} Vlr$ {2} CMP:Cpto_k {3}", cuota, interest, capital, cmp.cpto_k);

    msp.i = tasa;
    loan.store_instalment(cuota);
    if (loan.mode.compute_only) return {};
    return {{cmp.cpto_i, interest}, {cmp.cpto_k, capital}};
}

}  // namespace dezor::loans

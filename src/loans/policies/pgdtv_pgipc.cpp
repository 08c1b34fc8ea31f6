#include "loans/computations/index_rate.h"
#include "loans/computations/instalments.h"
#include "loans/computations/insurance.h"
#include "loans/policies/policies.h"
#include "platform/payroll/calendar.h"

namespace dezor::loans {
namespace {

const Setting msp_debugpgdtv{"Tnp:Tp_nv PGDTV", "MSP:DEBUGPGDTV", "Visualizar Generacion PGDTV", Setting::numeric, "0"};
const Setting msp_debugpgdtvpre{"Tnp:Tp_nv PGDTV", "MSP:DEBUGPGDTVPRE",
                                "Visualizar Generacion PGDTV PARA UN SOLO PRESTAMO", Setting::alphanumeric, "0"};
const Setting msp_debugpgipc{"Tnp:Tp_nv PGIPC", "MSP:DEBUGPGIPC", "", Setting::numeric};

/// The part of the month that is charged.
struct Share {
    double factor = 1;
    Whole days = 0;
};

struct Shares {
    Share capital;  ///< also of the insurance and of the interest on overdue amounts
    Share interest;
};

/// A loan last charged within the calling process's own period pays only from that day to the month's 30th.
Share share_since(const Loan& loan, Date last_charge) {
    const Pcpr& pcpr = loan.suite.buffers.of<Pcpr>();
    const bool within = last_charge.is_set() && DateRange{pcpr.f_ini, pcpr.f_fin}.contains(last_charge);
    if (loan.mode.projection || !within) return {};

    const Whole run = month_of_run(loan.suite.glo);
    const auto [year, month, day] = last_charge.parts();
    const Whole days = (run / 100 - year) * 360 + (run % 100 - month) * 30 + 30 - day + 1;
    return {static_cast<double>(days) / 30, days};
}

Shares shares_of(const Loan& loan) {
    return {share_since(loan, loan.msp.f_ult_dscto), share_since(loan, loan.msp.f_ult_int)};
}

void trace_shares(const Debug& debug, const Shares& shares) {
    debug(" fACTOR$ {} dIAS$ {} fACTORi$ {} dIASI$ {}", shares.capital.factor, shares.capital.days,
          shares.interest.factor, shares.interest.days);
}

void report_shares(const Loan& loan, const Shares& shares) {
    const Msp& msp = loan.msp;
    const Whole run = month_of_run(loan.suite.glo);
    const Date month_end(run / 100, run % 100, 30);
    if (shares.capital.factor != 1) {
        loan.suite.trace(" Prestamo{} EMPLEADO {} EL Factor {} para Fecha {} Msp:F_ULT_DSCTO {} dias {}",
                         msp.n_prestamo, msp.empleado, shares.capital.factor, month_end, msp.f_ult_dscto,
                         shares.capital.days);
    }
    if (shares.interest.factor != 1) {
        loan.suite.trace(" Prestamo{} EMPLEADO {} EL Factor de Intereses {} para Fecha {} Msp:F_ULT_INT {} diasi {}",
                         msp.n_prestamo, msp.empleado, shares.interest.factor, month_end, msp.f_ult_int,
                         shares.interest.days);
    }
}

/// A month that the series lacks takes the class's fixed rate as its index.
double interest_index(const Loan& loan, const ClassRate& rate) {
    return loan.mode.rate_given ? loan.suite.glo.tasa : index_of_month(loan, rate.series).value_or(rate.fixed);
}

struct YearlyRate {
    double tasa;  ///< as quoted, with its points
    double wint;  ///< as charged: the class's fixed rate where the quoted one is of no use
};

YearlyRate yearly_rate(const Loan& loan, const Debug& debug) {
    const ClassRate rate = ClassRate::of_interest(loan.cmp);
    if (!rate.follows_series) return {rate.fixed, rate.fixed};

    const double index = interest_index(loan, rate);
    if (index == 0) return {0, rate.fixed};
    debug(" LOC:TASA {} FECHACTL$ {}", index, month_of_run(loan.suite.glo));

    const double tasa = index + rate.points;
    if (tasa <= 0) return {tasa, rate.fixed};
    debug(" LOC:TASA {}", tasa);
    return {tasa, from_quarterly_in_advance(tasa, debug)};
}

/// The series gives the month's own rate; the points are yearly.
double rate_of_month(const Loan& loan, const Debug& debug) {
    const ClassRate rate = ClassRate::of_interest(loan.cmp);
    if (!rate.follows_series) return rate.fixed;

    const double index = interest_index(loan, rate);
    if (index == 0) return 0;
    debug(" LOC:TASA {}", index);
    const double tasa = index + rate.points / 12;
    debug(" LOC:TASA {}", tasa);
    return tasa;
}

/// A projection states how many are left. A term that is no whole number of instalments ends in a part of one: that
/// last instalment takes what is still owed, where spreading the balance over the part charged a multiple of it.
double remaining(const Loan& loan, const Debug& debug) {
    const Msp& msp = loan.msp;
    const Glo& glo = loan.suite.glo;
    if (!loan.mode.projection) {
        const double left = instalments_left(msp, Left::unpaid).count;
        return left > 0 && left < 1 ? 1 : left;
    }
    debug(" Prestamo{} n_r_k$ {} SldTtl$ {} ANO {} Mes {}", msp.n_prestamo, glo.numero, glo.valores, glo.ano, glo.mes);
    return static_cast<double>(glo.numero);
}

/// Once the instalments recorded as paid fill the term, nothing more is charged. A loan that still owes is named all
/// the same: its balance, its interest and its insurance would otherwise go uncharged without a word.
void report_none_left(const Loan& loan, double n_r_k) {
    const Msp& msp = loan.msp;
    if (loan.mode.projection || loan.balance() <= 0) return;
    loan.suite.trace(" Prestamo{} EMPLEADO {} n_r_k$ {} MSP:Cuotas_Pag {} saldo$ {} Sin cuotas pendientes: no se cobra",
                     msp.n_prestamo, msp.empleado, n_r_k, msp.cuotas_pag, loan.balance());
}

Charge capital_of(Loan& loan, double n_r_k, const Share& share, double traced_total, const Debug& debug) {
    const double sld_ttl = loan.projected_balance();
    const double capital = sld_ttl / n_r_k * share.factor;
    debug(" SldTtl$ {} n_r_k$ {} MSP:MONTO_T {} VlrT$ {} Vlr$ {} CMP:Cpto_k {}", sld_ttl, n_r_k, loan.msp.monto_t,
          traced_total, capital, loan.cmp.cpto_k);
    if (!loan.mode.projection) loan.store_instalment(std::max(capital, 0.0));
    return {loan.cmp.cpto_k, capital};
}

struct IndexedRate {
    double tasa;  ///< what the row shows
    double wint;  ///< what the debug line shows
    double wfact;
};

Charge interest_of(const Loan& loan, const IndexedRate& rate, const Share& share, const Debug& debug) {
    const double sld_ttl = loan.projected_balance();
    const double interest = sld_ttl * rate.wfact * share.factor;
    debug(" SldTtl$ {0} wiNT {1} wFact$ {2} Vlr$ {3} CMP:Cpto_i {4} SldInt$ {0}", sld_ttl, rate.wint, rate.wfact,
          interest, loan.cmp.cpto_i);
    return {loan.cmp.cpto_i, interest, loan.cmp.monedaint, rate.tasa};
}

Charge insurance_of(const Loan& loan, const Share& share, const Debug& debug) {
    const Cmp& cmp = loan.cmp;
    const double wfact = insurance_factor(cmp);
    const double premium = loan.projected_balance() * wfact * share.factor;
    debug(" SldTtl$ {} wFact {} wFact$ {} Vlr$ {} CMP:Cpto_S {}", loan.projected_balance(), cmp.fct_seg, wfact, premium,
          cmp.cpto_s);
    return {.concepto = cmp.cpto_s, .valor = premium, .tasa = cmp.fct_seg};
}

double yearly_arrears_rate(const Loan& loan, const Debug& debug) {
    const ClassRate rate = ClassRate::of_arrears(loan.cmp);
    if (!rate.follows_series) return fixed_arrears_rate(loan, rate);
    const std::optional<double> indexed =
        arrears_rate_from(index_of_month(loan, rate.series).value_or(rate.fixed), rate, debug);
    // A series with no rate for the month leaves the class's own, to be named as it is where it lies below nothing.
    return indexed ? *indexed : fixed_arrears_rate(loan, rate);
}

Charge arrears_of(const Loan& loan, const Share& share, const Debug& debug) {
    if (loan.mode.projection) return {};
    const double yearly = yearly_arrears_rate(loan, debug);
    const double overdue = yearly > 0 ? arrears_balance(loan) : 0;
    if (overdue <= 0) return {};

    const MonthlyRate rate(yearly);
    const double vlr_mora = overdue * rate.wfact * share.factor;
    debug(" SldTtl$ {} wiNT {} wFact$ {} Vlr$ {} CMP:Cpto_iM {}", overdue, rate.wint, rate.wfact, vlr_mora,
          loan.cmp.cpto_im);
    return {loan.cmp.cpto_im, vlr_mora, loan.cmp.monedaintm, yearly};
}

Charges charges_with(const Charge& capital, const Loan& loan, const IndexedRate& rate, const Shares& shares,
                     const Debug& debug) {
    return {capital, interest_of(loan, rate, shares.interest, debug), insurance_of(loan, shares.capital, debug),
            arrears_of(loan, shares.capital, debug)};
}

}  // namespace

Charges pgdtv(Loan& loan) {
    const Msp& msp = loan.msp;
    const Glo& glo = loan.suite.glo;
    const Debug debug =
        loan.debug_if(is_on(loan.setting(msp_debugpgdtv)) || loan.setting(msp_debugpgdtvpre).is(msp.n_prestamo));
    debug(" INICIA PGDTV{} EMPLEADO {} loc:tpProceso {} Ano {} Mes {}", msp.n_prestamo, msp.empleado, loan.mode.letter,
          glo.ano, glo.mes);
    const Shares shares = shares_of(loan);
    report_shares(loan, shares);
    trace_shares(debug, shares);

    const YearlyRate yearly = yearly_rate(loan, debug);
    if (yearly.tasa <= 0) {
        loan.suite.trace(" Prestamo{} EMPLEADO {} Tasa Errada  {} Para Periodo {} Mes {}", msp.n_prestamo, msp.empleado,
                         yearly.tasa, glo.ano, glo.mes);
    }
    const double n_r_k = remaining(loan, debug);
    if (!loan.mode.projection) debug(" SldTtl$ {} MSP:N_PRESTAMO {}", loan.balance(), msp.n_prestamo);
    if (n_r_k <= 0) {
        report_none_left(loan, n_r_k);
        return {};
    }

    const MonthlyRate monthly(yearly.wint);
    const Charge capital = capital_of(loan, n_r_k, shares.capital, 0, debug);
    return charges_with(capital, loan, {yearly.wint, monthly.wint, monthly.wfact}, shares, debug);
}

Charges pgipc(Loan& loan) {
    const Msp& msp = loan.msp;
    const Glo& glo = loan.suite.glo;
    const Debug debug = loan.debug_if(is_on(loan.setting(msp_debugpgipc)));
    debug(" INICIA PGIPC {} EMPLEADO {} loc:tpProceso {} Ano {} Mes {}", msp.n_prestamo, msp.empleado, loan.mode.letter,
          glo.ano, glo.mes);
    const Shares shares = shares_of(loan);
    trace_shares(debug, shares);

    const double tasa = rate_of_month(loan, debug);
    if (tasa <= 0) {
        // The loan is not charged at all this month, so the line is written whatever the debug switch says, as
        // PGDTV's line for a rate in error is.
        loan.suite.trace(" Prestamo{} EMPLEADO {} Tasa No Generada para Ano {} Mes {}", msp.n_prestamo, msp.empleado,
                         glo.ano, glo.mes);
        return {};
    }
    const double n_r_k = remaining(loan, debug);
    if (!loan.mode.projection) {
        debug(" SldTtl$ {} MSP:N_PRESTAMO {} n_r_k$ {} NroCuotasC$ 0", loan.balance(), msp.n_prestamo, n_r_k);
    }
    if (n_r_k <= 0) {
        report_none_left(loan, n_r_k);
        return {};
    }

    const Charge capital = capital_of(loan, n_r_k, shares.capital, loan.projected_balance() / n_r_k, debug);
    return charges_with(capital, loan, {tasa, tasa, rounded(tasa / 100, Unit{6})}, shares, debug);
}

}  // namespace dezor::loans

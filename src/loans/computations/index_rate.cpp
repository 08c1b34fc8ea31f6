#include "loans/computations/index_rate.h"

#include <cmath>

#include "loans/computations/capital.h"
#include "loans/computations/insurance.h"
#include "platform/payroll/currencies.h"
#include "platform/payroll/loan_balance.h"

namespace dezor::loans {
namespace {

/// The first row of the series dated on or after `day`.
const Mndc* first_from(const Loan& loan, std::string_view series, Date day) {
    loan.tables.load<Mndc>({.prompt = "{error} MNDC {detail}"});
    const auto rows = series_of(loan.tables, series);
    const auto found = std::ranges::lower_bound(rows, day, {}, &Mndc::fecha);
    return found == rows.end() ? nullptr : *found;
}

}  // namespace

ClassRate ClassRate::of_interest(const Cmp& cmp) {
    return {cmp.tasa_i, cmp.tipint.is("Moneda"), cmp.monedaint, cmp.ind_puntos.is("S") ? cmp.puntos : 0};
}

ClassRate ClassRate::of_arrears(const Cmp& cmp) {
    return {cmp.tasa_im, cmp.tipint_im.is("Moneda"), cmp.monedaintm, cmp.ind_puntos_im.is("S") ? cmp.puntos_im : 0};
}

Whole month_of_run(const Glo& glo) {
    return truncated(to_number(glo.ano) * 100 + to_number(glo.mes));
}

std::optional<double> index_of_month(const Loan& loan, std::string_view series) {
    const Whole month = month_of_run(loan.suite.glo);
    const Date first_day(month / 100, month % 100, 1);
    const Mndc* mndc = first_from(loan, series, first_day);
    if (!mndc || mndc->fecha > first_day.month_end()) return std::nullopt;
    return loan.mode.projection ? mndc->valor_proy : mndc->valor;
}

std::optional<double> index_of_day(const Loan& loan, std::string_view series, Date day) {
    const Mndc* mndc = first_from(loan, series, day);
    return mndc && mndc->fecha == day ? std::optional(mndc->valor) : std::nullopt;
}

double from_quarterly_in_advance(double tasa, const Debug& debug) {
    constexpr double one_month = 1.0 / 12;
    const double div_tasa = tasa / 400;
    const double div_tota = 1 - div_tasa;
    const double expo4 = std::pow(1 / div_tota, 4);
    const double expo12 = std::pow(expo4, one_month);
    const double wint = (expo12 - 1) * 12 * 100;
    debug(" LOC:TASA {} EXPO4$ {} DivTasa$ {} DivTota$ {} EXPO12$ {} Exp$ {} wiNT {}", tasa, expo4, div_tasa, div_tota,
          expo12, one_month, wint);
    return wint;
}

std::optional<double> arrears_rate_from(double index, const ClassRate& rate, const Debug& debug) {
    if (index <= 0 || index + rate.points <= 0) return std::nullopt;
    return from_quarterly_in_advance(index + rate.points, debug);
}

MonthlyRate::MonthlyRate(double yearly_percent) : wint(rounded(yearly_percent, Unit{4})), wfact(monthly_factor(wint)) {}

double arrears_balance(const Loan& loan) {
    return overdue_balance(commitments_of(loan), loan.cpr.f_ini);
}

double fixed_arrears_rate(const Loan& loan, const ClassRate& rate) {
    // Below nothing, a stored fault of the class, the arrears of an overdue instalment went uncharged.
    if (rate.fixed < 0 && !loan.cmp.cpto_im.blank() && arrears_balance(loan) > 0) {
        throw BadData("CMP:TASA_IM es negativo");
    }
    return rate.fixed;
}

}  // namespace dezor::loans

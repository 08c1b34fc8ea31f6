/*
 * Works out a loan's interest for a payroll period, either for a given number of days or for the
 * days since interest was last charged. calcular_int picks the route; both turn the loan's terms
 * into a Rate through rate_of, apply it to interest_base and return an Interest that carries the
 * charge with its working figures. The by-days route starts with verificaper, which fills blanks
 * in the loan itself, so it has to run before the last charge date is used.
 */
#include "loans/computations/interest.h"

#include "loans/policy_list.h"
#include "platform/payroll/calendar.h"

namespace dezor::loans {
namespace {

// is_per_period tests this answer for "N" alone, so any other value sends calcular_int to the
// by-days route.
const Setting msp_tp_calc_int{read_by("Tnp:Tp_nv", Reads::tp_calc_int), "MSP:TpCalcInt",
                              "Tipo de Calculo De Interses N-Normal , D-Dias", "Afanumerica", "N"};

/// The loan's letters are capitals; one typed in small letters by hand means the same.
bool pays_in_arrears(const Msp& msp) {
    return msp.pag_interes.is("V");
}

// The simple rate comes first so that the days and the year length are kept for every form; the
// other forms then replace prc_int. A compound rate ignores the days: 21 % in 2 periods gives
// 1.21^(1/2) - 1 = 0.10.
Rate rate_of(const Msp& msp, const RateTerms& terms, double dia_ano, Whole dia_int) {
    // A rate given for the period stands in for the yearly one, which then plays no part.
    const double yearly = terms.form == RateForm::given ? msp.i : rate_of_loan(msp);
    Rate rate = simple_rate(yearly, dia_ano, dia_int);
    rate.nper = terms.nper;
    if (terms.form == RateForm::flat) rate.prc_int = yearly / 100;
    if (terms.form == RateForm::given) rate.prc_int = periodic_rate_of_loan(msp);
    if (terms.form == RateForm::compound) {
        rate.nper = terms.nper > 0 ? terms.nper : 2;
        rate.wint = to_8_places(yearly / 100);
        rate.prc_int = compounded_less_one(rate.wint, 1 / rate.nper);
    }
    return rate;
}

// With 1000 owed, an instalment of 100 and a rate of 0.01, a loan in arrears is charged 9, not 10.
// An instalment above the balance makes the base negative, which plain_interest turns into a
// charge of nothing.
Interest by_days_style(const Loan& loan, double sld_ttl, const Rate& rate, double cuota_k) {
    return plain_interest(pays_in_arrears(loan.msp) ? sld_ttl - cuota_k : sld_ttl, rate, cuota_k);
}

}  // namespace

bool bears_interest(const Loan& loan) {
    return !loan.cmp.cpto_i.blank() && (loan.msp.pag_interes.is("A") || pays_in_arrears(loan.msp));
}

double interest_base(const Loan& loan) {
    // A part exempt from interest below nothing, a stored fault of the class, charged interest on more than is owed.
    if (loan.cmp.vlr_i_exc < 0) throw BadData("CMP:VLR_I_EXC es negativo");
    // An exempt part larger than the balance gives a negative base; plain_interest then charges
    // nothing.
    return in_units(loan.balance() - loan.cmp.vlr_i_exc);
}

InterestPeriod verificaper(Loan& loan) {
    Msp& msp = loan.msp;
    const Cpr& cpr = loan.cpr;
    InterestPeriod period{.dia_prd = period_days(loan), .dias_exc = february_excess(cpr.f_fin)};
    // Both defaults are written to the loan and must be set before next_charge is added up from
    // them. If the start is blank too, the date stays unset and `undated` reports it.
    if (!msp.f_ult_int.is_set()) msp.f_ult_int = msp.f_inicio;
    if (msp.per_i == 0) msp.per_i = period.dia_prd;

    period.next_charge = msp.f_ult_int + msp.per_i;
    period.limit = cpr.f_fin + period.dias_exc;
    // The excess keeps a short February from putting off the charge. Last charged on 30 January
    // with an interval of 30, the next charge falls on 1 March of a common year; 28 February alone
    // would miss it, but with an excess of 2 the limit is 2 March.
    period.due = period.limit >= period.next_charge;
    // For a period of 1 to 31 January counted as 30 days, the span ends on the 30th.
    period.fch_fnl_int = std::min(cpr.f_fin, cpr.f_ini + period.dia_prd - 1);
    period.days = period.fch_fnl_int - msp.f_ult_int;
    period.undated = !msp.f_ult_int.is_set();
    return period;
}

void check_counted_from_a_date(const InterestPeriod& period) {
    // An undated loan that is not yet due passes, since no interest is counted for it.
    if (period.due && period.undated) throw BadData("MSP:F_INICIO sin fecha");
}

RateTerms rate_terms_of_concept(const Loan& loan, YearLength year) {
    const Text<1> form = loan.interest_variable(msp_tip_int);
    const Answer nper = loan.interest_variable(msp_nper);
    // Only a compound rate is worked from the periods; any other form shows them in its trace lines alone.
    RateTerms terms{.year = year, .nper = form.is("A") ? setting_number(msp_nper.key, nper) : to_number(nper)};
    if (form.is("A")) terms.form = RateForm::compound;
    if (form.is("E")) terms.form = RateForm::given;
    return terms;
}

Rate simple_rate(double yearly_percent, double dia_ano, Whole dia_int) {
    return {yearly_percent / 100 / dia_ano * static_cast<double>(dia_int), dia_int, dia_ano};
}

Rate rate_for(const Loan& loan, const RateTerms& terms, Whole dia_int) {
    return rate_of(loan.msp, terms, days_of_year(terms.year, loan), dia_int);
}

// The balance here still includes the exempt part, and `period.due` keeps its default of true, so
// the result doesn't read as a charge put off.
Interest no_interest(const Loan& loan, double cuota_k) {
    return {.cuota_k = cuota_k, .sld_ttl = loan.balance()};
}

Interest not_yet_due(const Loan& loan, const InterestPeriod& period, double cuota_k) {
    return {.cuota_k = cuota_k, .sld_ttl = interest_base(loan), .period = period};
}

Interest plain_interest(double sld_ttl, const Rate& rate, double cuota_k) {
    const double accrued = in_units(sld_ttl * rate.prc_int);
    // The charge stops at nothing, while `accrued` keeps its sign for the trace lines.
    return {std::max(accrued, 0.0), cuota_k, sld_ttl, accrued, rate};
}

Interest per_period_style(const Loan& loan, double sld_ttl, const Rate& rate, double cuota_k, InArrears in_arrears) {
    Interest interest = plain_interest(sld_ttl, rate, cuota_k);
    // The cap comes before the reduction, which works on the capital actually repaid. With 1000
    // owed at 0.01 and an instalment of 110, interest is 10 and capital 100, so arrears take off 1
    // and charge 9. An instalment of 2000 is cut to 1010, its capital is the whole 1000, and the
    // interest drops to 0.
    interest.cuota_k = std::min(cuota_k, sld_ttl + interest.vlr_int);
    // Without an instalment the capital part would be negative, and taking off its interest would
    // raise the charge.
    if (in_arrears == InArrears::reduced && pays_in_arrears(loan.msp) && interest.cuota_k > 0) {
        interest.vlr_int -= in_units(interest.capital_part() * rate.prc_int);
    }
    return interest;
}

Interest interest_per_period(const Loan& loan, const RateTerms& terms, Whole dia_prd, double cuota_k,
                             InArrears in_arrears) {
    return per_period_style(loan, interest_base(loan), rate_for(loan, terms, dia_prd), cuota_k, in_arrears);
}

Interest interest_by_days(Loan& loan, const RateTerms& terms, double cuota_k, const ByDaysTerms& by_days) {
    const InterestPeriod period = verificaper(loan);
    if (!period.due) return not_yet_due(loan, period, cuota_k);
    check_counted_from_a_date(period);

    const bool on_actual_days = by_days.small_j_is_actual_days ? loan.msp.calendar.is("J") : loan.on_actual_days();
    // The same day count must serve the year and the span, or the fraction would mix two
    // calendars. `period.days` remains a plain difference of dates and can differ from the rate's
    // days.
    const Rate rate = rate_of(loan.msp, terms, days_of_year(terms.year, loan.cpr, on_actual_days),
                              days_between(loan.msp.f_ult_int, period.fch_fnl_int, on_actual_days));
    Interest interest = by_days.style == Style::by_days ? by_days_style(loan, interest_base(loan), rate, cuota_k)
                                                        : per_period_style(loan, interest_base(loan), rate, cuota_k);
    interest.period = period;
    return interest;
}

Answer calculation_type(const Loan& loan) {
    return loan.setting(msp_tp_calc_int);
}

Interest calcular_int(Loan& loan, const Answer& tp_calc_int, const RateTerms& terms, double cuota_k,
                      const ByDaysTerms& by_days) {
    return is_per_period(tp_calc_int) ? interest_per_period(loan, terms, period_days(loan), cuota_k)
                                      : interest_by_days(loan, terms, cuota_k, by_days);
}

Whole days_of_instalment_or(const Loan& loan, Whole dia_prd) {
    return loan.capital_variable(msp_per_int).is("P") ? loan.msp.amortizacion : dia_prd;
}

}  // namespace dezor::loans

#pragma once

#include "loans/computations/day_basis.h"

// Interest is a rate for a span of days, applied to a balance in one of two styles. The structs keep the working
// figures too, for the policies' debug lines.

namespace dezor::loans {

/// "P" on the capital concept: interest per period runs for the loan's own interval instead of the period's days.
constexpr ConceptVariable msp_per_int{.key = "Msp:PerInt"};
/// On the interest concept, the form of the rate: "A" compound, "E" the rate given on the loan, else simple.
constexpr ConceptVariable msp_tip_int{.key = "MSP:TipInt"};
/// The periods in a year of a compound rate.
constexpr ConceptVariable msp_nper{.key = "MSP:NPer"};
/// The calculation type that some policies read on the interest concept in place of the installation's.
constexpr ConceptVariable msp_tp_calc_int_of_concept{.key = "MSP:TpCalcInt"};

/// Whether the class has an interest concept and the loan pays interest, in advance or in arrears.
bool bears_interest(const Loan& loan);

/// The balance without its exempt part, in whole units. Throws BadData for an exempt part below nothing.
double interest_base(const Loan& loan);

/// The span that interest has run since it was last charged.
struct InterestPeriod {
    bool due = true;  ///< a whole interest interval has passed
    Whole dia_prd = 0;
    int dias_exc = 0;
    Date next_charge{};
    Date limit{};          ///< the period's end, with the days that February lacks
    Date fch_fnl_int{};    ///< the last day of the span
    int days = 0;          ///< of the calendar, the first not counted
    bool undated = false;  ///< neither charged interest before nor started on any day: nothing to count from
};

/// A loan that was never charged interest counts from its start, and one without an interval takes the period's.
InterestPeriod verificaper(Loan& loan);

/// Interest counted from no date at all would run from the first day of the calendar, centuries of it: such a loan
/// is bad data.
void check_counted_from_a_date(const InterestPeriod& period);

enum class RateForm {
    simple,    ///< MSP:I, a yearly rate, for the days charged
    compound,  ///< the rate that compounds to MSP:I in `nper` periods, whatever the days
    given,     ///< MSP:I_R as it stands
    flat,      ///< MSP:I is the rate of one instalment
};

struct RateTerms {
    YearLength year = YearLength::actual;
    RateForm form = RateForm::simple;
    double nper = 0;  ///< 0 or less means half-years
};

/// The form that "MSP:TipInt" and "MSP:NPer" of the interest concept ask for.
RateTerms rate_terms_of_concept(const Loan& loan, YearLength year);

struct Rate {
    double prc_int = 0;  ///< for the whole span, as a fraction
    Whole dia_int = 0;
    double dia_ano = 0;
    double wint = 0;  ///< the yearly fraction that was compounded
    double nper = 0;
};

Rate simple_rate(double yearly_percent, double dia_ano, Whole dia_int);
Rate rate_for(const Loan& loan, const RateTerms& terms, Whole dia_int);

struct Interest {
    double vlr_int = 0;  ///< what is charged
    double cuota_k = 0;  ///< the instalment, lowered where it would overpay
    double sld_ttl = 0;  ///< the balance that was charged
    double accrued = 0;  ///< that balance at the rate, before anything is taken off
    Rate rate{};
    InterestPeriod period{};

    /// What is left of an instalment that includes its interest.
    double capital_part() const { return cuota_k - vlr_int; }

    /// What has accrued, but never less than nothing.
    double before_reduction() const { return std::max(accrued, 0.0); }
};

/// For a loan that bears none: the instalment and the balance stay as they are.
Interest no_interest(const Loan& loan, double cuota_k);

/// For a loan whose interest period is not yet due.
Interest not_yet_due(const Loan& loan, const InterestPeriod& period, double cuota_k);

/// The rate on a balance, in whole units and with no further rule.
Interest plain_interest(double sld_ttl, const Rate& rate, double cuota_k);

/// Whether a loan that pays in arrears is spared the interest on the capital that this instalment repays.
enum class InArrears { reduced, not_reduced };

/// The per-period style: the instalment stops at the balance and its interest.
Interest per_period_style(const Loan& loan, double sld_ttl, const Rate& rate, double cuota_k,
                          InArrears in_arrears = InArrears::reduced);

/// Interest for a period of `dia_prd` days, whenever it was last charged.
Interest interest_per_period(const Loan& loan, const RateTerms& terms, Whole dia_prd, double cuota_k,
                             InArrears in_arrears = InArrears::reduced);

/// The by-days style leaves the instalment alone, and in arrears charges the balance that will remain after it.
enum class Style { per_period, by_days };

struct ByDaysTerms {
    Style style = Style::by_days;
    bool small_j_is_actual_days = false;
};

/// Interest for the days since it was last charged, once a whole interval has passed.
Interest interest_by_days(Loan& loan, const RateTerms& terms, double cuota_k, const ByDaysTerms& by_days = {});

/// "MSP:TpCalcInt" of the installation. Some policies read the variable of that name on the interest concept.
Answer calculation_type(const Loan& loan);

inline bool is_per_period(const Answer& tp_calc_int) {
    return tp_calc_int.is("N");
}

/// The usual choice between the two, with the period's own days.
Interest calcular_int(Loan& loan, const Answer& tp_calc_int, const RateTerms& terms, double cuota_k,
                      const ByDaysTerms& by_days = {});

/// The days of per-period interest where "Msp:PerInt" may put the loan's own interval in place of `dia_prd`.
Whole days_of_instalment_or(const Loan& loan, Whole dia_prd);

}  // namespace dezor::loans

#include "generators/absence/incapacity/adjustment.h"

#include "generators/absence/incapacity/adjustment_days.h"
#include "generators/absence/incapacity/averages.h"

namespace dezor::incapacity {
namespace {

/// "N": the adjustment concept pays nothing.
constexpr ConceptVariable pagar_ajus{.key = "PagarAjus", .fallback = "S"};
/// The salary that adjustment days are valued on: "I" the incapacity's, "P" an average, else the basic one.
constexpr ConceptVariable sal_ajus{.key = "SalAjus"};
/// "S": adjustment days are paid in full rather than made up.
constexpr ConceptVariable ajus_com{.key = "Ajus_Com"};
/// "S": the adjustment row keeps the hours of its part.
constexpr ConceptVariable grb_hrs_aju{.key = "GrbHrsAju"};

struct Adjustment {
    double value;
    double hourly_salary;  ///< that it makes the pay up to
};

bool is_adjusted(const Payment& payment, double paid) {
    const Episode& episode = payment.episode;
    if (!episode.inc.ajuste_b.is("S") || Text<1>(adjustment_variable(episode, pagar_ajus)).is("N")) return false;
    if (!episode.has_controlled_chain() || episode.inc.paga_ajuste == 1) return true;

    // "C" follows the insurer: days that a long chain no longer pays are not adjusted either.
    const Answer with_chains = adjustment_variable(episode, pag_acon_ctlp);
    return with_chains.is("S") || (with_chains.is("C") && (payment.chain.pay == ExtensionPay::in_full || paid != 0));
}

std::optional<Adjustment> salary_difference(const Payment& payment, double hours, double paid) {
    const double w_hb = hours * payment.salary.w_sal_bh;
    if (!exceeds(w_hb, paid)) return std::nullopt;
    return Adjustment{w_hb - paid, payment.salary.w_sal_bh};
}

/// The hours that a day count adjusts, and those over which it spreads the row's value.
struct Share {
    double adjusted;
    double paid_over;
};

/// Most counts spread the value over the whole run, whose hours then stay in force for the rest of the episode.
Share share_of(Payment& payment, DayCount count, double row_hours, double diasaju) {
    const bool keeps_hours = count == DayCount::remaining_days_alone || count == DayCount::under_ceiling;
    if (count == DayCount::whole_run) {
        if (payment.w_hrs <= 0) payment.w_hrs = payment.w_hrstt;
        return {payment.w_hrstt, payment.w_hrs};
    }
    if (!keeps_hours && payment.w_hrs > 0) payment.w_hrs = payment.w_hrstt;
    return {payment.episode.tnm.hrs_dia * diasaju, count == DayCount::less_first_days ? row_hours : payment.w_hrs};
}

std::optional<Adjustment> by_days(Payment& payment, double row_hours, double paid) {
    const Episode& episode = payment.episode;
    const DayCount count = day_count_of(episode);
    const double diasaju = adjustment_days(payment, count, row_hours);
    episode.debug(" VerAjuste loc:diasAju {} W_HRS$ {} W_HRSTT$ {}", diasaju, payment.w_hrs, payment.w_hrstt);
    if (diasaju <= 0) return std::nullopt;

    const Share share = share_of(payment, count, row_hours, diasaju);
    double salajbas = payment.salary.w_sal_bh * share.adjusted;
    std::optional<double> salajibc;
    if (share.paid_over > 0) salajibc = paid / share.paid_over * share.adjusted;

    const Answer salajus = adjustment_variable(episode, sal_ajus);
    if (salajus.is("I")) {
        salajbas = payment.salary.w_sal_hr * episode.tnm.hrs_dia * diasaju;
        salajibc = paid;
    } else if (salajus.is("P")) {
        payment.w_sal_hr = opromsal(episode, episode.inc.cpto_b, episode.ine.f_ini);
        salajbas = payment.w_sal_hr * episode.tnm.hrs_dia * diasaju;
    }

    if (adjustment_variable(episode, ajus_com).is("S")) return Adjustment{salajbas, payment.w_sal_hr};
    if (!salajibc || !exceeds(salajbas, *salajibc)) return std::nullopt;
    return Adjustment{salajbas - *salajibc, payment.w_sal_hr};
}

}  // namespace

void verajuste(Payment& payment, const PayPart& row, double wvlrbnf) {
    const Episode& episode = payment.episode;
    const double paid = row.valor_i + (episode.inc.tp_ajuste.is("R") ? wvlrbnf : 0);
    if (!is_adjusted(payment, paid)) return;

    const std::optional<Adjustment> adjustment =
        adjusts_by_days(episode) ? by_days(payment, row.w_horas, paid) : salary_difference(payment, row.w_horas, paid);
    if (!adjustment) return;

    const double hours = adjustment_variable(episode, grb_hrs_aju).is("S") ? row.w_horas : 0;
    payment.add_extra(row.companion(episode.inc.cpto_b, hours, episode.rounded_value(adjustment->value),
                                    episode.monthly(adjustment->hourly_salary)),
                      &Reported::adjustment);
}

}  // namespace dezor::incapacity

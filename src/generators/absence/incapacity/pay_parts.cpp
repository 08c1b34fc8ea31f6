#include "generators/absence/incapacity/pay_parts.h"

#include "generators/absence/incapacity/adjustment.h"
#include "generators/absence/incapacity/adjustment_days.h"
#include "generators/absence/incapacity/bonus.h"
#include "generators/absence/incapacity/contribution_base.h"
#include "generators/absence/incapacity/day_31.h"
#include "generators/absence/incapacity/extension_table.h"
#include "generators/absence/incapacity/floors.h"
#include "generators/absence/incapacity/hours.h"

namespace dezor::incapacity {
namespace {

/// Of the first days' concept: "S" gives them a second cap of so many hours, past which a row of that concept pays.
constexpr ConceptVariable ctl_otro_tope{.key = "Ine:CtlOtroTope"};
constexpr ConceptVariable hrs_otro_tope{.key = "Ine:HrsOtroTope"};
constexpr ConceptVariable cpt_otro_tope{.key = "Ine:CptOtroTope"};
/// The concept that pays a type's days past its cap.
constexpr ConceptVariable cpt_adc{.key = "Ine:CptAdc"};

/// Whether the employer's bonus and adjustment follow a part. They never follow the opening days.
enum class Extras { none, follow };

/// The road of every part: the cut of a long chain, the floor, its row, and the employer's extras. Gives its pay.
double nove_inc(Payment& payment, PayPart part, Extras extras) {
    const Episode& episode = payment.episode;
    payment.last_part = part;
    if (part.w_horas <= 0) return 0;
    ++payment.numnov;
    if (!payment.chain.links.empty()) payment.inev = day_vector_of(payment.chain, episode.employee, episode.debug);

    PaidByTable by_table;
    if (payment.chain.pay == ExtensionPay::reduced) part.valor_i *= episode.type.prcprorroga;
    if (payment.chain.pay == ExtensionPay::by_table) {
        by_table = tabla_impuesto_prorroga(payment, part);
        if (!by_table.left) return by_table.value;
        part = *by_table.left;
    }

    const PayPart row = ajuste_min(episode, part);
    payment.add_part(row);
    if (extras == Extras::follow && !by_table.has_ranges) {
        const Bonus bonus = verbonificacion(payment, row, episode.inc.porc_bonf);
        verajuste(payment, row, bonus.wvlrbnf);
    }
    return by_table.value + row.valor_i;
}

/// Some hours at one of the type's percentages.
PayPart part_of(const Payment& payment, const Text<4>& concepto, double hours, double percent, double hourly_salary) {
    const Episode& episode = payment.episode;
    return valued(episode, {.concepto = concepto,
                            .w_horas = hours,
                            .porc = percent / episode.settings.factor,
                            .w_sal_ic = hourly_salary,
                            .base = episode.monthly(hourly_salary),
                            .dates = payment.dates,
                            .cnsine = episode.ine.cnsine});
}

double salary_of_first_days(const Payment& payment) {
    const Text<1>& sal_prim = payment.episode.inc.sal_prim;
    const Salary& salary = payment.salary;
    if (sal_prim.is("B")) return salary.w_sal_bh;
    if (sal_prim.is("N")) return 0;
    return sal_prim.is("X") ? autol_mes(payment.episode, salary.w_sal_bh).value_or(salary.w_sal_hr) : salary.w_sal_hr;
}

/// Under a second cap the employer pays the first days at the full basic salary, and the hours beyond that cap also
/// get a row at the type's own terms. Gives the first days as they are then to be paid.
PayPart cltotrotope(Payment& payment, PayPart first_days) {
    const Episode& episode = payment.episode;
    const auto variable = [&](const ConceptVariable& name) {
        return episode.run.variable(episode.inc.cpto_prim, name);
    };
    if (!variable(ctl_otro_tope).is("S")) return first_days;
    PayPart beyond = first_days;
    beyond.concepto = variable(cpt_otro_tope);
    if (beyond.concepto.blank()) return first_days;
    const double cap = episode.run.number(episode.inc.cpto_prim, hrs_otro_tope);
    if (cap <= 0) return first_days;

    beyond.w_horas = hours_beyond(first_days.w_horas, cap);
    if (beyond.w_horas == 0) beyond.w_horas = std::min(payment.opening.first_hours_left_in_chain, cap);
    payment.reported.first_days += nove_inc(payment, valued(episode, beyond), Extras::none);

    first_days.porc = 100;
    first_days.w_sal_ic = payment.salary.w_sal_bh;
    return valued(episode, first_days);
}

void h_prim(Payment& payment, double hours) {
    const Episode& episode = payment.episode;
    const Inc& inc = episode.inc;
    PayPart part = part_of(payment, inc.cpto_prim, hours, inc.porc_prim, salary_of_first_days(payment));
    part = cltotrotope(payment, ctrol_min_pd(episode, part));
    part.dates.last = part.dates.first + truncated(hours / episode.counted_day_hours()) - 1;

    payment.reported.first_days += nove_inc(payment, part, Extras::none);
    payment.dates.first = part.dates.last + 1;
}

/// Of the rows from `first` on, what those on the unpaid days' concept are worth, where such rows are stored at 0.
double unvalued_since(const Payment& payment, std::size_t first) {
    const Episode& episode = payment.episode;
    if (episode.settings.values_unpaid_hours) return 0;
    double value = 0;
    for (const PayPart& row : std::span(payment.rows).subspan(first)) {
        if (row.concepto.is(episode.inc.cpto_npag)) value += row.valor_i;
    }
    return value;
}

/// The row records the hours. It has a value only if a floor gives it one and unpaid hours are valued; the report
/// then shows it with the first days, the other opening days. A range of the table may pay them on its own concept.
void h_npag(Payment& payment, double hours) {
    PayPart part = part_of(payment, payment.episode.inc.cpto_npag, hours, 0, 0);
    part.porc = 1;
    part.base = payment.last_part.base;
    const std::size_t first = payment.rows.size();
    const double paid = nove_inc(payment, part, Extras::none);
    payment.reported.first_days += paid - unvalued_since(payment, first);
}

void pay_opening_days(Payment& payment, double due, void (*pay)(Payment&, double hours)) {
    const double hours = std::min(due, payment.w_hrs);
    if (hours <= 0) return;
    const double left = hours_beyond(payment.w_hrs, hours);
    pay(payment, hours);
    payment.w_hrs = left;
}

PayPart remaining_days(const Payment& payment, double hours) {
    const Inc& inc = payment.episode.inc;
    return part_of(payment, inc.concepto, hours, inc.porcent, payment.salary.w_sal_hr);
}

/// The hours that go to the type's additional concept: those past its cap, once they make a whole day.
double hours_past_cap(const Episode& episode, double hours) {
    if (episode.variable(cpt_adc).blank()) return 0;
    const Whole topedias = truncated(episode.run.number(episode.inc.concepto, tope_dias));
    if (topedias <= 0) return 0;
    return truncated(hours / episode.day_hours()) > topedias ? hours - episode.hours_of(topedias) : 0;
}

double cpt_adic(Payment& payment, double w_horasad) {
    const Episode& episode = payment.episode;
    PayPart part = remaining_days(payment, w_horasad);
    part.concepto = episode.variable(cpt_adc);
    if (episode.variable(tip_sal).is("C") && part.w_sal_ic < payment.salary.w_sal_bh) {
        part.valor_i = episode.rounded_value(payment.salary.w_sal_bh * w_horasad * part.porc / 100);
    }
    return nove_inc(payment, part, Extras::follow);
}

void pay_remaining_days(Payment& payment) {
    const Episode& episode = payment.episode;
    const double w_horasad = hours_past_cap(episode, payment.w_hrs);
    const bool pays_31st_apart = episode.window.dia31 && episode.type.day31 == Day31::paid_apart;
    const double hours = hours_beyond(payment.w_hrs - w_horasad, pays_31st_apart ? episode.day_hours() : 0);

    payment.reported.daily_salary = payment.salary.w_sal_hr * episode.day_hours();
    payment.reported.pay += nove_inc(payment, remaining_days(payment, hours), Extras::follow);
    if (w_horasad > 0) payment.reported.pay += cpt_adic(payment, w_horasad);
}

/// An episode too short to get past its opening days may still be adjusted. A range has had its adjustment already.
void adjust_opening_days(Payment& payment) {
    PayPart last = payment.last_part;
    last.dates = payment.dates;
    if (payment.episode.settings.adjusts_first_days && payment.numnov > 0 && !last.of_range)
        verajuste(payment, last, 0);
}

/// The hours go to the first days, then to the unpaid days, and what is left to the remaining days.
void v_pago(Payment& payment) {
    pay_opening_days(payment, payment.opening.w_hprim, h_prim);
    pay_opening_days(payment, payment.opening.w_hnpag, h_npag);

    if (payment.episode.inc.porcent > 0) {
        payment.w_hrs > 0 ? pay_remaining_days(payment) : adjust_opening_days(payment);
    } else if (payment.episode.settings.writes_zero_pay && payment.w_hrs > 0) {
        payment.reported.pay += nove_inc(payment, remaining_days(payment, payment.w_hrs), Extras::follow);
    }
}

}  // namespace

Payment pay_episode(const Episode& episode, const Salary& salary, DayVector& inev) {
    const Stretch stretch = hrs_incapc(episode);
    const std::optional<Stretch> late = late_days(episode);
    const OpeningDays opening = tipo_inc(episode);
    const bool adds_chain = opening.w_hana > 0 && adjusts_whole_illness(episode);
    Payment payment{.episode = episode,
                    .salary = salary,
                    .opening = opening,
                    .chain = verprorroga(episode),
                    .w_hrstt = stretch.hours + (adds_chain ? opening.w_hana : 0),
                    .inev = inev,
                    .w_hrs = stretch.hours,
                    .dates = late.value_or(stretch).dates,
                    .reported = {.days = stretch.hours / episode.day_hours()}};

    if (late)
        payment.rows.push_back({.concepto = episode.type.cptincatra, .w_horas = late->hours, .dates = late->dates});
    if (is_first_episode(episode.ine) || is_extension(episode.ine)) v_pago(payment);
    // A 31st is a day of the illness, whether it is paid on top or taken out of the remaining days.
    if (const std::optional<PayPart> day_31 = row_of_31st(payment)) {
        payment.rows.push_back(*day_31);
        payment.reported.pay += day_31->valor_i;
    }
    return payment;
}

}  // namespace dezor::incapacity

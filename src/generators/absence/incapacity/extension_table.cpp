#include "generators/absence/incapacity/extension_table.h"

#include "generators/absence/incapacity/adjustment.h"
#include "generators/absence/incapacity/bonus.h"
#include "generators/absence/incapacity/floors.h"
#include "platform/payroll/ranges.h"

namespace dezor::incapacity {
namespace {

/// Of a part's concept: "S" pays all its days at the range of the chain's last day, "C" lets a range's first day
/// belong to it.
constexpr ConceptVariable paga_pro_lmt{.key = "INE:PagaProLmt"};
/// Of a range's concept that pays nothing: the concept and percentage on which the employer goes on paying.
constexpr ConceptVariable cpt_inc180{.key = "Ine:CptInc180"};
constexpr ConceptVariable porc_inc180{.key = "Ine:PorcInc180"};

struct DaysInRange {
    const Tim& range;
    double days;
};

/// The part is the end of its chain, so its days are shared out from the chain's last day backwards. Its concept may
/// ask for all of them at the last day's range ("S"), and says whether a range's very first day belongs to it ("C").
std::vector<DaysInRange> por_total_dias(const Payment& payment, const PayPart& part) {
    const Episode& episode = payment.episode;
    const Answer pagaprolmt = episode.run.variable(part.concepto, paga_pro_lmt);
    double diastabla = payment.chain.diastpine;
    double pagodias = part.w_horas / episode.tnm.hrs_dia;

    std::vector<DaysInRange> shares;
    while (exceeds(pagodias, 0) && diastabla > 0) {
        const Tim* range = o_tabimp(episode.run.tables, episode.inc.tim_prorroga, diastabla);
        if (!range) break;
        // The range table is shared with other uses, where a figure may be below nothing; a range's percent below
        // nothing would turn the days it pays into a deduction.
        if (range->var_imp_01 < 0) throw BadData("TIM:VAR_IMP_01 es negativo");
        if (diastabla == range->limite_inf && !pagaprolmt.is("S") && !pagaprolmt.is("C")) break;

        const double genere = pagaprolmt.is("S") ? pagodias : std::min(pagodias, diastabla - range->limite_inf + 1);
        shares.push_back({*range, genere});
        pagodias -= genere;
        diastabla -= genere;
    }
    return shares;
}

/// A range that pays nothing is not raised to the minimum. One marked "M", or "m", pays on the minimum salary.
PayPart row_of_range(const Episode& episode, PayPart part, const DaysInRange& share) {
    const Tim& range = share.range;
    if (!range.campo_imp_01.blank()) part.concepto = range.campo_imp_01;
    if (range.campo_imp_02.is("M")) part.w_sal_ic = episode.minimum_hourly();
    part.w_horas = share.days * episode.tnm.hrs_dia;
    part.porc = range.var_imp_01;
    part.valor_i = part.unrounded_value();
    part.of_range = true;
    if (part.porc > 0) part = ajuste_min(episode, part);
    part.base = 0;
    return part;
}

/// Where the insurer no longer pays, the employer may go on paying a percentage on another concept.
std::optional<PayPart> substitute_for(const Episode& episode, const PayPart& row) {
    if (row.porc != 0) return std::nullopt;
    const Text<4> cptinc180 = episode.run.variable(row.concepto, cpt_inc180);
    if (cptinc180.blank()) return std::nullopt;
    // The percentage is held in four characters, and read as they are.
    const Text<4> typed = episode.run.variable(row.concepto, porc_inc180);
    const double porcinc180 = setting_number(porc_inc180.key, Answer(typed.str()));
    if (porcinc180 <= 0) return std::nullopt;

    const double w_sal_i180a = rounded(row.w_horas * row.w_sal_ic * porcinc180 / 100, Unit::whole);
    return ajuste_min(episode, row.companion(cptinc180, row.w_horas, w_sal_i180a, 0));
}

/// Adds the rows of one range, and gives their pay.
double pay_range(Payment& payment, const PayPart& part, const DaysInRange& share, std::vector<TopUp>& qb322) {
    const PayPart row = row_of_range(payment.episode, part, share);
    payment.add_part(row);

    const Bonus bonus = verbonificacion(payment, row, share.range.var_imp_03);
    if (bonus.top_up) qb322.push_back(*bonus.top_up);
    verajuste(payment, row, bonus.wvlrbnf);

    const std::optional<PayPart> substitute = substitute_for(payment.episode, row);
    if (!substitute) return row.valor_i;
    payment.rows.push_back(*substitute);
    return substitute->valor_i;
}

/// Whichever part they are of, days outside the table are paid at the percentage of the type's remaining days.
std::optional<PayPart> outside_table(const Episode& episode, PayPart part, double hours_in_ranges) {
    part.w_horas = hours_beyond(part.w_horas, hours_in_ranges);
    part.valor_i = part.w_horas * part.w_sal_ic * episode.inc.porcent / episode.settings.factor / 100;
    return part.w_horas > 0 ? std::optional(part) : std::nullopt;
}

/// The top-ups make up for the days outside the table too, which are therefore paid here, without a floor.
void graba_qb322(Payment& payment, PaidByTable& paid, const std::vector<TopUp>& qb322) {
    const Episode& episode = payment.episode;
    const double w_valorb101 = paid.left ? paid.left->valor_i : 0;
    if (w_valorb101 > 0) {
        paid.left->valor_i = episode.rounded_value(w_valorb101);
        paid.value += payment.add_part(*paid.left);
    }
    paid.left.reset();

    for (const auto& [valorbon, w_horas, b102] : qb322) {
        const double missing = valorbon - (w_valorb101 + b102);
        payment.add_extra(finbonificacion(episode, payment.inev, payment.last_part, w_horas, missing),
                          &Reported::bonus);
    }
}

}  // namespace

PaidByTable tabla_impuesto_prorroga(Payment& payment, const PayPart& part) {
    PaidByTable paid;
    std::vector<TopUp> qb322;
    double hours_in_ranges = 0;
    for (const DaysInRange& share : por_total_dias(payment, part)) {
        paid.value += pay_range(payment, part, share, qb322);
        paid.has_ranges = true;
        hours_in_ranges += share.days * payment.episode.tnm.hrs_dia;
    }
    paid.left = outside_table(payment.episode, part, hours_in_ranges);
    if (!qb322.empty()) graba_qb322(payment, paid, qb322);
    return paid;
}

}  // namespace dezor::incapacity

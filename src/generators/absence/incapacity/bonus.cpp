#include "generators/absence/incapacity/bonus.h"

#include "generators/absence/incapacity/averages.h"

namespace dezor::incapacity {
namespace {

/// Of the bonus concept: which hours the bonus is on ("T", "A", "P", "M", "I" or else the row's).
constexpr ConceptVariable dias_pagar{.key = "Ine:DiasPagar"};
/// "S": no bonus for part-time employees.
constexpr ConceptVariable ctrol_par{.key = "INC:CTROL_PAR"};
/// The day of the chain from which mode "I" pays.
constexpr ConceptVariable dias_apartir{.key = "INE:DiasApartir"};
/// "S": mode "P" makes the row up to the bonus on the average salary.
constexpr ConceptVariable bon_ibc{.key = "INE:BonIBC"};

/// What the bonus concept asks for.
struct Terms {
    BonusMode mode;
    double percent;
    Whole topedias;  ///< the cap, in days
};

Answer bonus_variable(const Episode& episode, const ConceptVariable& variable) {
    return episode.run.variable(episode.inc.cpto_bonf, variable);
}

bool earns_bonus(const Episode& episode) {
    const Inc& inc = episode.inc;
    if (inc.porc_bonf <= 0 || inc.cpto_bonf.blank()) return false;
    if (episode.has_controlled_chain() && inc.paga_bonf != 1 && !bonus_variable(episode, pag_acon_ctlp).is("S")) {
        return false;
    }
    return episode.emp.jornada != "P" || !bonus_variable(episode, ctrol_par).is("S");
}

/// The hourly salary that the bonus is on: the row's, the basic one ("I") or the greater of the two ("C").
double sal_ic(const Payment& payment, const PayPart& row) {
    const Answer tipsal = bonus_variable(payment.episode, tip_sal);
    if (tipsal.is("I")) return payment.salary.w_sal_bh;
    return tipsal.is("C") ? std::max(row.w_sal_ic, payment.salary.w_sal_bh) : row.w_sal_ic;
}

/// Kinds "A" and "S" value the bonus on hours at an hourly salary; any other kind is a share of the row's value.
bool is_valued_on_hours(const Inc& inc) {
    return inc.tp_bonf.is("A") || inc.tp_bonf.is("S");
}

/// Kind "A" completes the salary, so a row that the floor has raised gets only what lies above the minimum.
double value_of(const Payment& payment, const PayPart& row, const Terms& terms, double hours) {
    const Text<1>& kind = payment.episode.inc.tp_bonf;
    if (kind.is("A") && row.at_minimum) return (sal_ic(payment, row) - payment.episode.minimum_hourly()) * hours;
    if (is_valued_on_hours(payment.episode.inc)) return sal_ic(payment, row) * hours * terms.percent / 100;
    return row.valor_i * terms.percent / 100;
}

double add_bonus(Payment& payment, const PayPart& row, double hours, double valorbon) {
    payment.add_extra(finbonificacion(payment.episode, payment.inev, row, hours, valorbon), &Reported::bonus);
    return payment.rows.back().valor_i;
}

Bonus beyond_cap(Payment& payment, const PayPart& row, const Terms& terms, double hours) {
    const double beyond = terms.topedias > 0 ? hours_beyond(hours, payment.episode.hours_of(terms.topedias)) : 0;
    return {add_bonus(payment, row, 0, value_of(payment, row, terms, beyond > 0 ? beyond : hours))};
}

/// The days of an extension's illness that come before its part, scaled as a chain's are: its first episode and the
/// extensions before it, whether closed or paid in this run, and its own days that earlier runs paid. The cap is the
/// illness's, so two extensions paid in one run share it.
double chain_days_before(const Episode& episode) {
    const Ine& ine = episode.ine;
    if (!is_extension(ine) || !ine.fecha_ant.is_set()) return 0;
    const Ine* first = episode.employee.episode_starting(ine.fecha_ant);
    if (!first || !is_first_episode(*first)) return 0;

    int days = is_never_paid(ine) ? 0 : std::max(episode.window.first - ine.f_ini, 0);
    for (const Ine& earlier : episode.employee.episodes) {
        const bool of_chain = &earlier == first ||
                              (is_extension(earlier) && earlier.fecha_ant == first->f_ini && earlier.f_ini < ine.f_ini);
        if (of_chain && !episode.employee.was_left_out(earlier)) days += days_held(earlier);
    }
    return days * episode.fct;
}

Bonus up_to_cap(Payment& payment, const PayPart& row, const Terms& terms) {
    const Episode& episode = payment.episode;
    const double horastope = episode.hours_of(terms.topedias);
    const double before = std::max(chain_days_before(episode), payment.chain.diasacuine) * episode.day_hours();
    const double wh_viene = before > 0 ? before : payment.opening.w_hant;
    if (exceeds(wh_viene, horastope)) return {};

    const double hours = row.of_range ? row.w_horas : std::min(row.w_horas, hours_beyond(horastope, wh_viene));
    return {add_bonus(payment, row, 0, value_of(payment, row, terms, hours))};
}

bool is_long_and_unbroken(const Payment& payment, const Terms& terms) {
    const Episode& episode = payment.episode;
    const double diasacuine = std::max(payment.chain.diasacuine, 0.0);
    const double diastope = episode.horasinc() / episode.day_hours() + diasacuine;
    if (!exceeds(static_cast<double>(terms.topedias), diastope)) return !verdiscontinuos(episode);

    episode.debug(" NO PAGAR BONIFICACION DiasTope$ {} Menores que Ine:TopeDias {} DiasAcuIne$ {} HorasInc$ {}",
                  diastope, terms.topedias, diasacuine, episode.horasinc());
    return false;
}

/// Takes the average that an episode begun on `f_ini` has, and gives the bonus of each hour that falls short of it.
double hourly_shortfall(Payment& payment, const PayPart& row, const Terms& terms, Date f_ini) {
    payment.w_sal_hr = opromsal(payment.episode, payment.episode.inc.cpto_bonf, f_ini);
    return exceeds(payment.w_sal_hr, row.w_sal_ic) ? (payment.w_sal_hr - row.w_sal_ic) * terms.percent / 100 : 0;
}

/// The extensions that were paid while the illness was still short of the cap get their bonus now, in one row.
std::optional<double> ajustar_prorrogas(Payment& payment, const PayPart& row, const Terms& terms) {
    const Episode& episode = payment.episode;
    const double diassolop = payment.chain.diassolop;
    if (diassolop <= 0 || diassolop >= static_cast<double>(terms.topedias)) return std::nullopt;

    double horasbontotal = 0;
    double valorbontotal = 0;
    for (const Ine* extension : episode.other_extensions()) {
        episode.debug(" ajustar_prorrogas QINEP:EMPLEADO {} QINEP:F_INI {}", extension->empleado, extension->f_ini);
        const double hours = days_of(*extension) * episode.tnm.hrs_dia;
        horasbontotal += hours;
        valorbontotal += hourly_shortfall(payment, row, terms, extension->f_ini) * hours;
    }
    if (valorbontotal <= 0) return std::nullopt;
    return add_bonus(payment, row, horasbontotal, valorbontotal);
}

Bonus up_to_average(Payment& payment, const PayPart& row, const Terms& terms) {
    const Episode& episode = payment.episode;
    if (!is_long_and_unbroken(payment, terms)) return {};
    // The top-up is on all the run's hours, and the earlier extensions catch up with it: once, with the first part
    // that gets this far. The days past the type's cap, which have a part of their own, are among those hours.
    if (!row.of_range) {
        if (payment.run_hours_had_bonus) return {};
        payment.run_hours_had_bonus = true;
    }

    Bonus bonus;
    const double hours = payment.w_hrstt;
    const double shortfall = hourly_shortfall(payment, row, terms, episode.ine.f_ini);
    if (bonus_variable(episode, bon_ibc).is("S")) {
        const double valorbon = payment.w_sal_hr * hours * terms.percent / 100;
        if (exceeds(valorbon, row.valor_i)) {
            episode.debug(" GUARDANDO QB322 Valorbon$ {} W_HORAS$ {} VALOR_I$ {}", valorbon, hours, row.valor_i);
            bonus.top_up = {valorbon, hours, row.valor_i};
        }
    } else if (exceeds(payment.w_sal_hr, row.w_sal_ic)) {
        bonus.wvlrbnf = add_bonus(payment, row, hours, shortfall * hours);
    }
    bonus.wvlrbnf = ajustar_prorrogas(payment, row, terms).value_or(bonus.wvlrbnf);
    return bonus;
}

Bonus leave_for_the_end(Payment& payment, const PayPart& row, const Terms& terms) {
    const double salary = terms.mode == BonusMode::at_end_on_basic ? payment.salary.w_sal_bh : sal_ic(payment, row);
    // Read before the employee's vector takes anything of this episode, which may yet be left out for it.
    const Whole diasapartir = truncated(payment.episode.run.number(payment.episode.inc.cpto_bonf, dias_apartir));
    DayVector& inev = payment.inev;
    inev.cpto_bonf = payment.episode.inc.cpto_bonf;
    inev.cnsine = payment.episode.ine.cnsine;
    inev.topedias = terms.topedias;
    inev.diasapartir = diasapartir;
    inev.salariohorainc = salary * terms.percent / 100;
    return {};
}

}  // namespace

BonusMode bonus_mode_of(const Episode& episode) {
    const Answer letter = bonus_variable(episode, dias_pagar);
    if (letter.is("T")) return BonusMode::run_hours;
    if (letter.is("A")) return BonusMode::up_to_cap;
    if (letter.is("P")) return BonusMode::up_to_average;
    if (letter.is("M")) return BonusMode::at_end_on_basic;
    if (letter.is("I")) return BonusMode::at_end_from_set_day;
    return BonusMode::row_hours;
}

Bonus verbonificacion(Payment& payment, const PayPart& row, double porc_bonf) {
    const Episode& episode = payment.episode;
    if (!earns_bonus(episode)) return {};
    if (porc_bonf <= 0) {
        episode.run.trace(
            " Porcentaje de Bonificacin en zero INC:PORC_BONF {} Revise o revise la tabla de Impuestos loc:PrcBonPror {}",
            porc_bonf, porc_bonf / 100);
    }

    const Terms terms{.mode = bonus_mode_of(episode),
                      .percent = porc_bonf / episode.settings.factor,
                      .topedias = truncated(episode.run.number(episode.inc.cpto_bonf, tope_dias))};
    if (terms.mode == BonusMode::row_hours) return beyond_cap(payment, row, terms, row.w_horas);
    if (terms.mode == BonusMode::run_hours) {
        // All the episode's hours have their bonus with its first part; the days past the type's cap, which have a
        // part of their own, are among them. A range of a long chain keeps the bonus at its own percentage, and a
        // bonus of a share of the row's value is on that part's own hours.
        if (is_valued_on_hours(episode.inc) && !row.of_range) {
            if (payment.run_hours_had_bonus) return {};
            payment.run_hours_had_bonus = true;
        }
        return beyond_cap(payment, row, terms, payment.w_hrstt);
    }

    if (terms.topedias <= 0) return {};
    if (terms.mode == BonusMode::up_to_cap) return up_to_cap(payment, row, terms);
    if (terms.mode == BonusMode::up_to_average) return up_to_average(payment, row, terms);
    return leave_for_the_end(payment, row, terms);
}

PayPart finbonificacion(const Episode& episode, const DayVector& inev, const PayPart& row, double hours,
                        double valorbon) {
    return row.companion(episode.inc.cpto_bonf, hours, episode.rounded_value(valorbon),
                         episode.monthly(inev.salariohorainc));
}

}  // namespace dezor::incapacity

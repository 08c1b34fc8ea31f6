/*
 * Works out how many days of an incapacity are adjusted, under the counting method that the
 * adjustment concept names. A caller first asks adjusts_by_days, then takes the method from
 * day_count_of and hands it to adjustment_days, which picks one of the counting functions. Those
 * functions read the payment's hours, chain and opening balances without changing them. A result
 * of zero or less means no adjustment: by_days in adjustment.cpp drops it, so the counts may go
 * negative.
 */
#include "generators/absence/incapacity/adjustment_days.h"

#include <cmath>

#include "platform/payroll/ranges.h"

namespace dezor::incapacity {
namespace {

/// "S": the adjustment pays days rather than the difference of salary, counted as "TipAjuDia" says.
constexpr ConceptVariable pag_aju_dia{.key = "PagAjuDia"};
constexpr ConceptVariable tip_aju_dia{.key = "TipAjuDia"};
/// The range table of the count "T".
constexpr ConceptVariable tab_aju{.key = "TabAju"};
/// The limits of the counts, in days: the ceiling of "P" and "C", the two limits of "E", those not adjusted by "C".
constexpr ConceptVariable tope_dias_ajus{.key = "Inc:TopeDiasAjus"};
constexpr ConceptVariable tope_dias_ajus_inf{.key = "Inc:TopeDiasAjusInf"};
constexpr ConceptVariable tope_dias_ajus_sup{.key = "Inc:TopeDiasAjusSup"};
constexpr ConceptVariable menos_ajus{.key = "Inc:MenosAjus"};
/// The seniority that the count "AN" asks for, and its ceiling; 180 and 30 days where none is stated.
constexpr ConceptVariable dias_antig{.key = "Inc:DiasAntig"};
constexpr ConceptVariable dias_tope{.key = "Inc:DiasTope"};

double limit(const Episode& episode, const ConceptVariable& name) {
    return episode.run.number(episode.inc.cpto_b, name);
}

// The fraction is cut before the test, so a stated 0.5 becomes 0 and gives way to the usual value,
// as do negative numbers.
double whole_limit_or(const Episode& episode, const ConceptVariable& name, double usual) {
    const double stated = std::trunc(limit(episode, name));
    return stated > 0 ? stated : usual;
}

/// Agreements state their limits in full days, so a part-time day weighs only its share.
double days_in(const Episode& episode, double hours) {
    // With an 8-hour day and a factor of 0.5, 40 hours are 5 days on the clock but weigh 2.5.
    return hours / episode.tnm.hrs_dia * episode.fct;
}

Text<2> tabaju(const Episode& episode) {
    return adjustment_variable(episode, tab_aju);
}

// The table's figure is divided by 100, so 250 stands for 2.5 days. A length of illness that no
// range covers gives 0.
double days_in_table(const Episode& episode, double days_of_illness) {
    const Tim* tim = o_tabimp(episode.run.tables, tabaju(episode), days_of_illness);
    return tim ? tim->var_imp_01 / 100 : 0;
}

// What the table already granted for the days before this run. The floor at 0 keeps a negative
// table figure from adding days when by_table subtracts it.
double d_ajus_ant(const Payment& payment) {
    if (payment.opening.diasant <= 0 || !adjusts_whole_illness(payment.episode)) return 0;
    return std::max(days_in_table(payment.episode, payment.opening.diasant), 0.0);
}

// The table is read for the whole run, not for the row. If it gives 5 days for the run and 2 for
// the earlier days, 3 are left to adjust.
double by_table(const Payment& payment) {
    const Episode& episode = payment.episode;
    if (tabaju(episode).blank()) return 0;
    return days_in_table(episode, days_in(episode, payment.w_hrstt)) - d_ajus_ant(payment);
}

// All or nothing: a chain exactly at the ceiling still adjusts the full row, and one past it
// adjusts none of it.
double under_ceiling(const Payment& payment, double row_days) {
    return payment.chain.diastpine <= limit(payment.episode, tope_dias_ajus) ? row_days : 0;
}

// Counts from the start of the incapacity to its end or the window's, whichever comes first,
// whatever the row's own hours. Twenty days at factor 1 with a lower limit of 3 give 17. Once the
// days before exceed the upper limit, nothing is adjusted.
double above_lower_limit(const Payment& payment) {
    const Episode& episode = payment.episode;
    const double days_before = payment.opening.w_hana / episode.day_hours();
    if (days_before > 0 && days_before > limit(episode, tope_dias_ajus_sup)) return 0;

    const DateRange so_far{episode.ine.f_ini, std::min(episode.ine.f_fin, episode.window.last)};
    return days_of(so_far) * episode.fct - limit(episode, tope_dias_ajus_inf);
}

// The deduction falls only on a new incapacity, since an extension or one in state "1" keeps its
// full row. A 5-day row with 2 days not adjusted gives 3; a negative limit counts as 0.
double less_first_days(const Episode& episode, double row_days) {
    const bool is_new = episode.ine.estado != "1" && !is_extension(episode.ine);
    return is_new ? row_days - std::max(limit(episode, menos_ajus), 0.0) : row_days;
}

// Type calendar "J" counts real days; any other counts on a 360-day year, with the window's last
// day first brought to its commercial equivalent.
int days_of_seniority(const Episode& episode) {
    const DateRange served{episode.emp.f_antiguedad, episode.window.last};
    return episode.type.calendario.is("J") ? days_of(served) : dias360(served.first, commercial_day(served.last));
}

double by_seniority(const Payment& payment, double row_days) {
    const Episode& episode = payment.episode;
    if (days_of_seniority(episode) < whole_limit_or(episode, dias_antig, 180)) return 0;

    const double diastope = whole_limit_or(episode, dias_tope, 30);
    const double diastpine = payment.chain.diastpine;
    // Without chain days, the length of the whole run is held against the ceiling instead, and the
    // row is adjusted in full or not at all.
    if (diastpine <= 0) return days_in(episode, payment.w_hrstt) > diastope ? 0 : row_days;
    if (diastpine > diastope) return 0;
    const double diaslim = diastpine + row_days;
    return diaslim > diastope ? diaslim - diastope + 1 : row_days;
}

}  // namespace

bool adjusts_by_days(const Episode& episode) {
    return Text<1>(adjustment_variable(episode, pag_aju_dia)).is("S");
}

// A blank or unknown code gives all_days, which counts the hours of the whole run.
DayCount day_count_of(const Episode& episode) {
    const Answer letters = adjustment_variable(episode, tip_aju_dia);
    if (letters.is("T")) return DayCount::by_table;
    if (letters.is("P")) return DayCount::under_ceiling;
    if (letters.is("E")) return DayCount::above_lower_limit;
    if (letters.is("C")) return DayCount::less_first_days;
    if (letters.is("I")) return DayCount::remaining_days;
    if (letters.is("A")) return DayCount::remaining_days_alone;
    if (letters.is("AN")) return DayCount::by_seniority;
    if (letters.is("DT")) return DayCount::whole_run;
    return DayCount::all_days;
}

bool adjusts_whole_illness(const Episode& episode) {
    return episode.inc.ajuste_b.is("S") && adjusts_by_days(episode) && day_count_of(episode) == DayCount::by_table &&
           !tabaju(episode).blank();
}

double adjustment_days(const Payment& payment, DayCount count, double row_hours) {
    const Episode& episode = payment.episode;
    const double row_days = days_in(episode, row_hours);
    switch (count) {
        case DayCount::by_table: return by_table(payment);
        case DayCount::under_ceiling: return under_ceiling(payment, row_days);
        case DayCount::above_lower_limit: return above_lower_limit(payment);
        case DayCount::less_first_days: return less_first_days(episode, row_days);
        case DayCount::remaining_days:
        // Both count the hours still in force. They part ways later, in share_of, where only
        // remaining_days puts the run's full hours back in force.
        case DayCount::remaining_days_alone: return days_in(episode, payment.w_hrs);
        case DayCount::by_seniority: return by_seniority(payment, row_days);
        case DayCount::whole_run:
        case DayCount::all_days: break;
    }
    return days_in(episode, payment.w_hrstt);
}

}  // namespace dezor::incapacity

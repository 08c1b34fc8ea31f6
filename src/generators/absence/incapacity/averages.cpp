#include "generators/absence/incapacity/averages.h"

#include "frame/run/source_dates.h"
#include "platform/payroll/salaries.h"

namespace dezor::incapacity {
namespace {

/// "S": the closed periods averaged include those of every period type.
constexpr ConceptVariable rev_tod_prd{.key = "O_salproRevTodPrd"};
/// "S": an extension is averaged up to the month before its illness began.
constexpr ConceptVariable mnj_prorroga{.key = "Ine:MnjProrroga"};
/// Whether the average ends on a closed period's end: "S", "P", "I" or "F" say at which date.
constexpr ConceptVariable ult_per_cer{.key = "Ine:UltPerCer"};

// What the payroll library's average is taken over. Its meanings are the library's; they are passed as stated.
constexpr ConceptVariable tip_cld{.key = "Ine:TipCld"};
constexpr ConceptVariable tipo_sal{.key = "INE:Tipo_Sal", .fallback = "B"};
constexpr ConceptVariable agrup_cpt_ac{.key = "INE:Agrup_Cpt_AC"};
constexpr ConceptVariable dias_acu_of{.key = "INE:Dias_Acu"};
constexpr ConceptVariable agrup_cpt_bh{.key = "INE:Agrup_Cpt_BH"};
constexpr ConceptVariable dias_chg_sal{.key = "INE:Dias_Chg_Sal"};
constexpr ConceptVariable agrup_cpt_bsv{.key = "INE:Agrup_Cpt_BsV"};
constexpr ConceptVariable dias_bsv{.key = "INE:DiasBsV"};
constexpr ConceptVariable ext_agrup{.key = "INE:Ext_Agrup"};
constexpr ConceptVariable ext_aplic{.key = "INE:Ext_APlic", .fallback = "B"};
constexpr ConceptVariable extf_fin_of{.key = "INE:ExtF_fin"};
constexpr ConceptVariable ext_dias{.key = "INE:Ext_dias"};
constexpr ConceptVariable ext_fte{.key = "INE:Ext_Fte", .fallback = "A"};
constexpr ConceptVariable ext_div{.key = "INE:Ext_Div"};
constexpr ConceptVariable tipo_prom{.key = "INE:Tipo_Prom"};
constexpr ConceptVariable fecha_bsv{.key = "INE:FechaBsV"};

/// An average over a grouping that takes in no concept finds nothing paid, and the episode would go at the basic
/// salary: it is named, and waits for the grouping.
double value_paid(const Episode& episode, DateRange window) {
    const Text<4>& grouping = episode.inc.agrup_cpt_v;
    if (!grouping.blank()) require_concepts_in(episode.run.tables, grouping, "INC:AGRUP_CPT_V");
    return o_salpro(episode.run.tables, grouping, episode.emp, window).value;
}

/// The hours that were really paid, for a type that divides by them rather than by its days. A grouping that finds
/// none, for want of any concept too, leaves the average over the type's days, which the value grouping still pays.
double hours_paid(const Episode& episode, DateRange window) {
    const Text<4>& grouping = episode.inc.agrup_cpt_h;
    if (grouping.blank()) return 0;
    return o_salpro(episode.run.tables, grouping, episode.emp, window).hours;
}

Date own_start(const Episode& episode) {
    return episode.settings.averages_from_real_dates ? Episode::real_start(episode.ine) : episode.ine.f_ini;
}

/// Months numbered straight through the years.
Whole month_number(Whole year, Whole month) {
    return year * 12 + month;
}

Whole month_number(const Cpr& cpr) {
    return month_number(truncated(column_number(cpr.ano, "CPR:ANO")), truncated(column_number(cpr.mes, "CPR:MES")));
}

struct Months {
    Whole first;
    Whole last;
};

/// Mode "M", in small letters too, takes the month before the run's; "D", and any extension, the months before the
/// illness began.
Months months_to_average(const Episode& episode) {
    const Ine& ine = episode.ine;
    if (episode.inc.sal_inc.is("M") && !is_extension(ine)) {
        const Whole previous = month_number(episode.run.cpr) - 1;
        return {previous, previous};
    }
    const Date start = !is_extension(ine) ? own_start(episode) : ine.fecha_ant.is_set() ? episode.onset() : Date();
    const Whole previous = month_number(start.year(), start.month()) - 1;
    return {previous - std::max<Whole>(episode.inc.n_dias / 30, 1) + 1, previous};
}

struct ClosedPeriods {
    ClosedPeriods(Tables& tables, const RunKey& key)
        : statement(Sql("SELECT * FROM CPR WHERE  CPR.TIPO_NOM = ? AND  CPR.CLASE_NOM = ? AND  CPR.ESTADO <> ?"
                        " ORDER BY CPR.ANO,CPR.MES,CPR.PERIODO",
                        key.tipo_nom, key.clase_nom, " ")
                        .failing_as(prompted_and_traced)) {
        for (const Cpr& cpr : tables.db.select<Cpr>(statement)) by_month.emplace(month_number(cpr), cpr);
    }

    Sql statement;
    std::multimap<Whole, Cpr> by_month;
};

/// From the start of the first closed period of those months to the latest end; none when none is closed.
std::optional<DateRange> perio_ant(const Episode& episode) {
    const auto& closed = episode.run.tables.cached<ClosedPeriods>(episode.run.key);
    episode.show(closed.statement);
    const bool takes_special_periods = episode.variable(rev_tod_prd).is("S");
    const Months months = months_to_average(episode);

    std::optional<DateRange> window;
    const auto end = closed.by_month.upper_bound(months.last);
    for (auto period = closed.by_month.lower_bound(months.first); period != end; ++period) {
        const Cpr& cpr = period->second;
        if (!cpr.tipoperiodo.blank() && !takes_special_periods) continue;
        // A closed period without its days would end the window early, or open it on no day, and change the average.
        if (!window) require_dates(cpr, cpr.f_ini);
        require_dates(cpr, cpr.f_fin);
        // Nor can one that ends before it begins: it cut the window short, or left none, and the base with it.
        if (cpr.f_fin < cpr.f_ini) throw BadData("CPR:F_FIN anterior a CPR:F_INI");
        window = window ? DateRange{window->first, std::max(window->last, cpr.f_fin)} : DateRange{cpr.f_ini, cpr.f_fin};
    }
    return window;
}

/// A window shorter than the type's days divides by its own, except February, which stands for a whole month.
Whole days_to_divide_by(const Episode& episode, DateRange window) {
    const Whole n_dias = episode.inc.n_dias;
    if (window.first.month() == 2 && window.last.month() == 2) return n_dias;
    const Whole diastinc =
        episode.settings.averages_30_day_months ? dias360(window.first, commercial_day(window.last)) : days_of(window);
    return diastinc > 0 ? std::min(diastinc, n_dias) : n_dias;
}

/// The end of the month before the episode, or of the last closed period at the date that the concept names.
Date end_of_average(const Episode& episode, const Text<4>& concepto, Date f_ini) {
    Run& run = episode.run;
    const Ine& ine = episode.ine;
    const Answer closed_at = run.variable(concepto, ult_per_cer);
    if (closed_at.is("P")) return o_prdult(run.tables, run.nom, ine.fecha_ant);
    if (closed_at.is("I")) return o_prdult(run.tables, run.nom, f_ini);

    // Only where the average ends by the episode's own start does it need the real one: an episode without it is
    // still paid when the average ends by the episode it extends, or at a closed period of another day.
    const bool by_extended =
        is_extension(ine) && ine.fecha_ant.is_set() && run.variable(concepto, mnj_prorroga).is("S");
    const Date start = by_extended                            ? ine.fecha_ant
                       : episode.settings.bases_on_real_dates ? Episode::real_start(ine)
                                                              : f_ini;
    const Date month_end = start.is_set() ? start.month_start() - 1 : Date();
    if (closed_at.is("S")) return o_prdult(run.tables, run.nom, month_end.month_start());
    if (closed_at.is("F")) return o_prdult(run.tables, run.nom, month_end);
    return month_end;
}

}  // namespace

double average_before_episode(const Episode& episode) {
    const Whole n_dias = episode.inc.n_dias;
    const Date inef_ini = own_start(episode);
    if (!inef_ini.is_set()) return 0;

    DateRange window{inef_ini - n_dias, inef_ini};
    if (episode.settings.averages_previous_month) {
        window.last = previous_commercial_month(inef_ini).last;
        window.first = window.last - n_dias + 1;
    }
    window.first = std::max(window.first, episode.emp.f_antiguedad);

    const double paid_hours = hours_paid(episode, window);
    const double hours = paid_hours > 0 ? paid_hours : static_cast<double>(n_dias) * episode.tnm.hrs_dia;
    return hours == 0 ? 0 : value_paid(episode, window) / hours;
}

double average_of_closed_periods(const Episode& episode) {
    std::optional<DateRange> window = perio_ant(episode);
    if (!window) return 0;
    if (window->contains(episode.emp.f_antiguedad)) window->first = episode.emp.f_antiguedad;

    const double w_vlr = value_paid(episode, *window);
    if (const double hours = hours_paid(episode, *window); hours > 0) {
        return episode.settings.part_time == PartTime::unscaled_average ? w_vlr / hours : w_vlr / hours / episode.fct;
    }
    if (episode.inc.n_dias <= 0) return episode.hourly(w_vlr) / episode.fct;
    return w_vlr / episode.hours_of(days_to_divide_by(episode, *window));
}

Prs prs_of(Run& run, const Text<4>& concepto, Date f_fin, const Text<4>& calendario, const Debug& debug) {
    const auto variable = [&](const ConceptVariable& name) { return run.variable(concepto, name); };
    const auto number = [&](const ConceptVariable& name) { return truncated(run.number(concepto, name)); };

    const Answer own_calendar = variable(tip_cld);
    const Text<1> tipcld = own_calendar.blank() ? calendario.str() : own_calendar.str();
    const Whole dias_acu = number(dias_acu_of);
    // A calendar of days in small letters too, as the episode's own calendar is read.
    const Whole diaslrprm = dias_acu > 0 ? dias_acu : (tipcld.is("J") ? 365 : 360);
    const Whole extf_fin = number(extf_fin_of);
    return {.cptpag = concepto,
            .tipo_sal = variable(tipo_sal),
            .agrup_cpt_ba = variable(agrup_cpt_ac),
            .f_fin = f_fin,
            .diaslrprm = diaslrprm,
            .agrup_cpt_bh = variable(agrup_cpt_bh),
            .tipcld = tipcld,
            .diaschgsal = number(dias_chg_sal),
            .agrup_cpt_bsv = variable(agrup_cpt_bsv),
            .diasbsv = number(dias_bsv),
            .agrup_cpt_pry = "0",
            .clasesal = "H",
            .ext_agrup = variable(ext_agrup),
            .ext_aplic = variable(ext_aplic),
            .extf_fin = extf_fin > 0 ? Date::from_number(extf_fin) : f_fin,
            .ext_dias = number(ext_dias),
            .ext_fte = variable(ext_fte),
            .ext_div = run.number(concepto, ext_div),
            .debug = debug ? std::uint8_t{1} : std::uint8_t{0},
            .tipo_prom = variable(tipo_prom),
            .fechabsv = number(fecha_bsv)};
}

/// An average over a grouping that takes in no concept, such as one typed in small letters, finds nothing paid: the
/// episode would go at the basic salary, and an adjustment up to it at nothing. It is named, and waits for the
/// grouping.
double opromsal(const Episode& episode, const Text<4>& concepto, Date f_ini) {
    const Prs prs =
        prs_of(episode.run, concepto, end_of_average(episode, concepto, f_ini), episode.type.calendario, episode.debug);
    if (!prs.agrup_cpt_ba.blank()) require_concepts_in(episode.run.tables, prs.agrup_cpt_ba, agrup_cpt_ac.key);
    return o_promsal(episode.run.tables, prs, episode.emp, episode.tnm);
}

}  // namespace dezor::incapacity

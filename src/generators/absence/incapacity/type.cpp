#include "generators/absence/incapacity/type.h"

namespace dezor::incapacity {
namespace {

/// What a type may state for itself in place of the run's settings of the same names.
constexpr ConceptVariable ausentismo{.key = "Ausentismo"};
constexpr ConceptVariable mes_febrero{.key = "Inc:MesFebrero"};
constexpr ConceptVariable calendario{.key = "INc:Calendario"};
constexpr ConceptVariable prc_prorroga{.key = "Kvic:PrcProrroga"};
/// The type's own monthly minimum, where the minimum is taken from the types.
constexpr ConceptVariable sal_min_legal{.key = "Inc:Sal_min_legal"};
/// How a 31st is paid: "S", "E", "R" or "T".
constexpr ConceptVariable paga31{.key = "Inc:Paga31"};
/// The concept that records the days of a certificate that came late.
constexpr ConceptVariable cpt_inc_atra{.key = "Ine:cptIncAtra"};

PeriodDays period_days_of(const Answer& word) {
    if (word.is("APLICAR")) return PeriodDays::counted_commercial;
    if (word.is("CALCULAR")) return PeriodDays::counted;
    return PeriodDays::of_payroll_type;
}

February february_of(const Answer& letter) {
    if (letter.is("A")) return February::all;
    if (letter.is("S")) return February::running_on;
    if (letter.is("C")) return February::starting_on_last_day;
    return February::none;
}

Day31 day31_of(const Answer& letter) {
    if (letter.is("S")) return Day31::hours_only;
    if (letter.is("E")) return Day31::paid_again;
    if (letter.is("R")) return Day31::paid_apart;
    if (letter.is("T")) return Day31::paid_if_inside;
    return Day31::ignored;
}

Text<20> busca_faces(Run& run, const Inc& inc, const Debug& debug) {
    debug("{}", Sql(" SELECT * FROM FACES  WHERE CNS = ?", inc.cns_faces).shown());
    run.tables.load<Faces>(prompted_and_traced);
    const Faces* faces = run.tables.find<Faces>(inc.cns_faces);
    return faces ? faces->codigo : Text<20>();
}

Type type_of(Run& run, const Settings& settings, const Inc& inc) {
    const auto text_or = [&](const ConceptVariable& name, const Answer& of_run) {
        const Answer own = run.variable(inc.concepto, name);
        return own.blank() ? of_run : own;
    };
    const auto number_or = [&](const ConceptVariable& name, double of_run) {
        const double own = run.number(inc.concepto, name);
        return own > 0 ? own : of_run;
    };
    Type type{.inc = inc,
              .period_days = period_days_of(text_or(ausentismo, settings.ausentismo)),
              .february = february_of(text_or(mes_febrero, settings.mesfebrero)),
              .day31 = day31_of(run.variable(inc.concepto, paga31)),
              .calendario = text_or(calendario, settings.calendario),
              .cptincatra = run.variable(inc.concepto, cpt_inc_atra),
              .minimo = settings.minimo,
              .prcprorroga = settings.prcprorroga / 100,
              .class_code = busca_faces(run, inc, settings.debug)};
    // Only the type's own episodes depend on its terms, so a term that is no number leaves out those alone.
    try {
        if (settings.minimum_by_type) type.minimo = number_or(sal_min_legal, settings.minimo);
        if (settings.ctlprorroga > 0) type.prcprorroga = number_or(prc_prorroga, settings.prcprorroga) / 100;
        type.tipo_incapacidad = static_cast<std::uint8_t>(truncated(column_number(type.class_code, "FACES:CODIGO")));
    } catch (const BadData& bad) {
        type.fault = bad.what();
    }
    return type;
}

}  // namespace

Types load_types(Run& run, const Settings& settings) {
    run.trace("**prueba filtrado inc SELECT * FROM INC ");
    run.tables.load<Inc>(prompted_and_traced);
    settings.debug("SELECT * FROM INC");
    run.trace("**prueba despues sql filtrado inc SELECT * FROM INC ");

    Types qinc;
    for (const Inc& inc : run.tables.all<Inc>()) {
        run.trace("  ++prueba en loop INC.INCAPC {}", inc.incapc);
        qinc.emplace(inc.incapc, type_of(run, settings, inc));
    }
    return qinc;
}

}  // namespace dezor::incapacity

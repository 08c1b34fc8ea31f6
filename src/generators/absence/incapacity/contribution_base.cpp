#include "generators/absence/incapacity/contribution_base.h"

#include "platform/dictionary/social_security.h"
#include "platform/payroll/averages.h"

namespace dezor::incapacity {
namespace {

constexpr FailureForm failed_parameters{.prompt = "{error} PSS {detail}"};

// Kept once for each incapacity type, as this key and the type's code, so that each type of a concept chooses for
// itself what it prefers to the month's base.
constexpr ConceptVariable average_base{.key = "Ine:promedio"};

struct SocialSecurity {
    explicit SocialSecurity(Tables& tables)
        : pss(tables.db.first<Pss>(select_all<Pss>().failing_as(failed_parameters)).value_or(Pss{})) {
        tables.load<Ser>(prompted_and_traced);
        for (const Ser& ser : tables.all<Ser>()) {
            if (!ser.tipo.is("P")) (ser.tipo.is("S") ? servsal : servotro) = ser.servicio;
        }
    }

    Pss pss;
    Text<2> servsal;   ///< the health service
    Text<2> servotro;  ///< the one for occupational risks
};

const SocialSecurity& social_security(const Episode& episode) {
    return episode.run.tables.cached<SocialSecurity>();
}

bool is_occupational(const Inc& inc) {
    return inc.origen.is("R");
}

/// The employee's affiliation to `servicio`, or else the first to any service of `other_kind`. When there is neither,
/// a trace line that starts with `complaint` says so.
const Ese* affiliation(const Episode& episode, const Text<2>& servicio, std::string_view other_kind,
                       std::string_view complaint) {
    const Emp& emp = episode.emp;
    Tables& tables = episode.run.tables;
    tables.load<Ese>(prompted_and_traced);
    if (const Ese* ese = tables.find<Ese>(emp.empleado, servicio)) return ese;

    episode.show(Sql(" SELECT * FROM ESE  WHERE  ESE.EMPLEADO = ? ORDER BY ESE.SERVICIO", emp.empleado));
    for (const Ese* ese : tables.having<&Ese::empleado>(emp.empleado)) {
        const Ser* ser = tables.find<Ser>(ese->servicio);
        if (ser && ser->tipo.is(other_kind)) return ese;
    }
    episode.run.trace("{} emp:docto_ident {} loc:servicio {} inc:origen {} LOC:SERVSAL {}", complaint, emp.docto_ident,
                      servicio, episode.inc.origen, social_security(episode).servsal);
    return nullptr;
}

bool is_of_origin(const Css& css, const Inc& inc, const Pss& pss) {
    if (is_occupational(inc)) return css.cod_novedad == pss.cod_nov_r1 || css.cod_novedad == pss.cod_nov_r2;
    return css.cod_novedad == (inc.origen.is("M") ? pss.cod_nov_m : pss.cod_nov_gen);
}

const Css* buscacaso(const Episode& episode, const Text<2>& servicio) {
    if (episode.debug) {
        episode.show(
            Sql(" SELECT * FROM CSS  WHERE  CSS.SERVICIO = ? AND  CSS.TIPO = ?"
                " ORDER BY CSS.COD_NOVEDAD,CSS.TIPO,CSS.CLASEI",
                servicio, "I"));
    }
    Tables& tables = episode.run.tables;
    tables.load<Css>(prompted_and_traced);
    for (const Css* css : tables.having<&Css::servicio, &Css::tipo>(servicio, "I")) {
        if (css->clasei.is(episode.inc.incapc) && is_of_origin(*css, episode.inc, social_security(episode).pss)) {
            return css;
        }
    }
    return nullptr;
}

/// The months whose contributions count, in capitals or small letters: "C" the episode's own; before the illness, "M"
/// or "V" one, "S" six, "A" twelve.
std::optional<DateRange> months_of_base(const Episode& episode, const Text<1>& tp_salario) {
    if (tp_salario.is("C")) {
        const Date start = episode.settings.bases_on_real_dates ? Episode::real_start(episode.ine) : episode.ine.f_ini;
        return DateRange{start.month_start(), start.month_end()};
    }
    const Date f_nove = episode.onset();
    if (!f_nove.is_set()) return std::nullopt;
    if (tp_salario.is("M") || tp_salario.is("V")) return previous_commercial_month(f_nove);
    if (tp_salario.is("S")) return DateRange{Date(f_nove.year(), f_nove.month() - 6, 1), f_nove};
    if (tp_salario.is("A")) return DateRange{Date(f_nove.year() - 1, f_nove.month(), 1), commercial_day(f_nove - 1)};
    return std::nullopt;
}

/// Whoever joined after the month before the run has contributed nothing yet.
double sal_cal(const Episode& episode, const Ese& ese, const Text<1>& tp_salario) {
    if (episode.emp.f_antiguedad > previous_commercial_month(episode.run.cpr.f_fin).last) return 0;
    const std::optional<DateRange> months = months_of_base(episode, tp_salario);
    const double w_sal = months ? o_ibcama(episode.run.tables, ese.docto_ident, ese.servicio, *months) : 0;
    return w_sal > 0 ? w_sal / episode.fct : 0;
}

}  // namespace

void load_social_security(Run& run, const Debug& debug) {
    run.tables.cached<SocialSecurity>();
    debug("SELECT * FROM SER");
}

double busca_ese(const Episode& episode) {
    const SocialSecurity& services = social_security(episode);
    const Text<2>& servicio = is_occupational(episode.inc) ? services.servotro : services.servsal;
    const Ese* ese = affiliation(episode, servicio, "S", " Error buscando Ese");
    const Css* css = ese ? buscacaso(episode, ese->servicio) : nullptr;
    return css ? sal_cal(episode, *ese, css->tp_salario) : 0;
}

std::optional<double> autol_mes(const Episode& episode, double w_sal_bh) {
    const SocialSecurity& services = social_security(episode);
    const bool occupational = is_occupational(episode.inc);
    const Text<2>& servicio =
        occupational && !episode.settings.always_health_service ? services.servotro : services.servsal;
    const Ese* ese = affiliation(episode, servicio, occupational ? "R" : "S", " NO BUSCACASO");
    if (!ese) return std::nullopt;

    const double base = sal_cal(episode, *ese, promedio(episode).is("A") ? "A" : "M");
    return base > 0 ? base : w_sal_bh;
}

Answer promedio(const Episode& episode) {
    return episode.run.variable(episode.inc.concepto, average_base, episode.ine.incapc.str());
}

}  // namespace dezor::incapacity

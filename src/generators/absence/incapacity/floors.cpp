#include "generators/absence/incapacity/floors.h"

namespace dezor::incapacity {
namespace {

/// Of a row's concept, in capitals or small letters: "N" spares it the floor, and "X" spares it the scaling for part
/// time where the run asks so.
constexpr ConceptVariable ctl_min{.key = "Inc:CtlMin"};
/// "S": the first days', or a 31st's, concept has a floor of its own.
constexpr ConceptVariable ctl_min_prim_dias{.key = "Inc:CtlMinPrimDias"};
constexpr ConceptVariable ctl_min31{.key = "Inc:CtlMin31"};

/// Unlike the floor of every part, it is neither rounded nor ever spared the scaling for part time.
PayPart plain_floor(const Episode& episode, PayPart part, const ConceptVariable& asked_by) {
    if (episode.type.minimo <= 0 || !episode.run.variable(part.concepto, asked_by).is("S")) return part;

    const double vlr_min = part.w_horas / episode.fct * episode.minimum_hourly();
    if (vlr_min > part.valor_i) {
        part.valor_i = vlr_min;
        part.base = episode.type.minimo;
    }
    return part;
}

}  // namespace

PayPart ajuste_min(const Episode& episode, PayPart part) {
    const Settings& settings = episode.settings;
    if (!settings.floors_every_part || episode.type.minimo <= 0) return part;
    const Answer ctlmin = episode.run.variable(part.concepto, ctl_min);
    if (ctlmin.is("N") || (settings.writes_zero_pay && part.valor_i == 0)) return part;

    const bool unscaled = settings.part_time == PartTime::whole_days ||
                          (settings.part_time == PartTime::whole_floor_by_concept && ctlmin.is("X"));
    const double vlr_min = rounded(episode.minimum_hourly() * part.w_horas / (unscaled ? 1 : episode.fct), Unit::whole);
    episode.debug(" AJUSTE_MIN LOC:WCONCEPTO {} VALOR_I$ {} LOC:VLR_MIN {}", part.concepto, part.valor_i, vlr_min);
    if (vlr_min > part.valor_i) {
        part.valor_i = vlr_min;
        part.base = episode.type.minimo;
        part.at_minimum = true;
    }
    return part;
}

PayPart ctrol_min_pd(const Episode& episode, const PayPart& part) {
    return plain_floor(episode, part, ctl_min_prim_dias);
}

PayPart ajustem_minimo_31(const Episode& episode, const PayPart& part) {
    return plain_floor(episode, part, ctl_min31);
}

}  // namespace dezor::incapacity

#include "generators/absence/absences/rows.h"

#include "frame/run/novelty_rules.h"
#include "generators/absence/absences/base_salary.h"

namespace dezor::absence {
namespace {

/// The engine's reason follows the system's words, which alone do not say why the novelty could not be written.
constexpr FailureForm novelty_not_added{.prompt = "", .trace = " ERROR GRABANCO NVN {error} - {code} - NVN: {detail}"};
constexpr FailureForm control_not_added{.prompt = "",
                                        .trace = " ERROR ADD APEC {error} - {code} APE:N_AUSENCIA {subject}: {detail}"};

/// One novelty, before rounding.
struct Item {
    Text<4> concepto;
    double hours;
    double value;
    double base;  ///< the monthly pay that its rate stands for
};

Item valued(const Text<4>& concepto, double hours, double rate, const Absence& absence, const Days& days) {
    return {concepto, hours, rate * hours, rate * absence.tnm.hors_por_mes * days.fct};
}

/// Only whole days count here: 20 hours from the 5th end on the 6th.
Date last_day_paid(const Absence& absence, const Days& days, double hours) {
    const Whole whole_days = truncated(hours / absence.tnm.hrs_dia * days.fct);
    return days.paid.first + std::max<Whole>(whole_days - 1, 0);
}

bool grabar_nvn(Run& run, const Absence& absence, const Days& days, const Item& item) {
    const auto& [ape, type, emp, tnm, options, period, f_final] = absence;
    const double value = rounded(item.value, options.rounding);

    Nvn nvn = run.novelty(emp, item.concepto);
    nvn.f_p_liq = f_final;
    nvn.f_novedad = ape.f_ini;
    nvn.n_prestamo = ape.n_ausencia;
    nvn.horas = item.hours;
    nvn.base = item.base;
    nvn.valor = o_redondeavrlnvn(run.tables, run.vsy, item.concepto, value, options.debug);
    nvn.labor = type.apt.labor;
    nvn.cnshsl = emp.cnshsl;
    nvn.fecha_inicio = {days.paid.first};
    nvn.fecha_final = {last_day_paid(absence, days, item.hours)};
    nvn.sal_int = has_integral_salary(emp, run.vsy) ? 1 : 0;
    run.apply_agreement(nvn, emp, ape.agreement);

    options.debug(" GRABAR NVN EMPLEADO {} LOC:FINI_AUS {} LOC:FFIN_AUS {}", ape.empleado, days.paid.first,
                  days.paid.last);
    if (!run.write(nvn, {novelty_not_added})) return false;
    options.debug(
        " Empleado {} {} Novedad Grabada w_Horas$ {} NVN:Concepto {} LOC:VALOR {} NVN:VALOR {} NVN:CNSKWEB {}",
        emp.empleado, emp.apellido, item.hours, nvn.concepto, value, nvn.valor, nvn.cnskweb);
    return true;
}

/// What the contribution base pays beyond the salary in force.
std::optional<Item> reajuste(Run& run, const Absence& absence, const Days& days, const Rates& rates, double hours) {
    if (absence.type.readjustment.blank()) return std::nullopt;
    const double w_sal = salario_ama(run, absence);
    if (w_sal <= 0 || w_sal <= rates.in_force) return std::nullopt;
    return valued(absence.type.readjustment, hours, w_sal - rates.in_force, absence, days);
}

/// A share of the novelty written last, as it was rounded: of the readjustment, where there is one.
std::optional<Item> licencia_comp(const Absence& absence, const Item& last) {
    const Apt& apt = absence.type.apt;
    const Debug& debug = absence.options.debug;
    const double value = rounded(last.value, absence.options.rounding);
    debug(
        " LICENCIA_COMP APT:COMPENSADA {} APT:CPTO_COMP_APL {} APT:PORC_COMP_APL {} w_Horas$ {} LOC:Concepto {}"
        " LOC:VALOR {}",
        apt.compensada, apt.cpto_comp_apl, apt.porc_comp_apl, last.hours, last.concepto, value);
    if (apt.compensada != 1 || apt.cpto_comp_apl.blank() || apt.porc_comp_apl <= 0) return std::nullopt;

    const Item item{apt.cpto_comp_apl, last.hours * apt.porc_comp_apl / 100, value * apt.porc_comp_apl / 100,
                    last.base};
    debug(" IR A GRABAR NOVEDAD LICENCIA_COMP w_Horas$ {} LOC:Concepto {} LOC:VALOR {}", item.hours, item.concepto,
          item.value);
    return item;
}

void crear_apec(Run& run, const Absence& absence, const Item& licence, const Item& compensation) {
    const Ape& ape = absence.ape;
    const Debug& debug = absence.options.debug;
    const Apec apec{.cnsape = ape.cnsape,
                    .n_ausencia = ape.n_ausencia,
                    .empleado = ape.empleado,
                    .ausencia = ape.ausencia,
                    .concepto = compensation.concepto,
                    .horas = licence.hours,
                    .valor = licence.value,
                    .cpto_comp = compensation.concepto,
                    .horas_comp = compensation.hours,
                    .valor_comp = compensation.value,
                    .tipo_nom = run.key.tipo_nom,
                    .clase_nom = run.key.clase_nom,
                    .ano = run.key.ano,
                    .mes = run.key.mes,
                    .periodo = run.key.prd,
                    .nrocontrato = absence.emp.nrocontrato,
                    .fecha = Date::today(),
                    .hora = Time::now(),
                    .usuario = run.glo.usuario};
    debug(" CREAR_APEC APE:CNSAPE {} APE:N_AUSENCIA {}", ape.cnsape, ape.n_ausencia);
    run.db.insert(apec, {control_not_added, ape.n_ausencia});
    debug(" CREAR ADD APEC APE:CNSAPE {} APE:N_AUSENCIA {} APE:EMPLEADO {}", ape.cnsape, ape.n_ausencia, ape.empleado);
}

}  // namespace

void write_stretch(Run& run, const Absence& absence, const Days& days, const Rates& rates, const Stretch& stretch) {
    Item own = valued(absence.type.apt.concepto, stretch.hours, stretch.rate, absence, days);
    // An average that came out negative, after reversals, deducts nothing.
    if (absence.type.pay != Pay::basic && stretch.rate < 0) own.value = 0;
    const std::optional<Item> readjustment = reajuste(run, absence, days, rates, stretch.hours);
    const std::optional<Item> compensation = licencia_comp(absence, readjustment.value_or(own));
    // No payroll pays a novelty under a concept that does not exist, nor under one in small letters: the absence is
    // named before any of its rows is written, and waits for the concept, or for the grouping that rounds it.
    for (const std::optional<Item>& item : {readjustment, compensation}) {
        if (item && !run.tables.find<Cpt>(item->concepto)) {
            throw BadData(fmt::format("CPT:CONCEPTO '{}' no existe", item->concepto));
        }
    }
    for (const std::optional<Item>& item : {std::optional(own), readjustment, compensation}) {
        if (item) is_paid_in_whole_units(run.tables, run.vsy, item->concepto);
    }
    if (!grabar_nvn(run, absence, days, own)) return;
    if (readjustment) grabar_nvn(run, absence, days, *readjustment);
    if (compensation && grabar_nvn(run, absence, days, *compensation)) crear_apec(run, absence, own, *compensation);
}

}  // namespace dezor::absence

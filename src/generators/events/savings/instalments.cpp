#include "generators/events/savings/instalments.h"

#include "frame/run/employee_rules.h"
#include "platform/dictionary/absences.h"
#include "platform/payroll/dated_sums.h"
#include "platform/payroll/salaries.h"
#include "platform/payroll/time_off.h"

namespace dezor::savings {
namespace {

/// "S": a salary kept in another currency saves the plan's figure as an amount, not as a percentage of the salary.
constexpr ConceptVariable por_otr_mnd{.key = "PorOtrMnd"};
/// Of a matched instalment: the employee's part above which the company pays only its share; 0 or less, no company
/// part.
constexpr ConceptVariable ahe_tope{.key = "AHE:Tope"};
/// Of a matched instalment: the days of the absence `ahe_ausencia` from which it is held back; 0 or less, never.
constexpr ConceptVariable ahe_tope_dias{.key = "AHE:TopeDias"};
/// Of a matched instalment: the employee's association whose amount is saved too, with its concept.
constexpr ConceptVariable ahe_asociacion{.key = "AHE:Asociacion"};
constexpr ConceptVariable ahe_cpt_asociacion{.key = "AHE:cptASOCIACION"};
/// Of a matched instalment: the multiplier of the association's amount; 0 or less counts as 1.
constexpr ConceptVariable ahe_multiplicador{.key = "AHE:Multiplicador"};
constexpr ConceptVariable ahe_ausencia{.key = "AHE:Ausencia"};
/// Of a matched instalment: the concept of the company's part; blank, none.
constexpr ConceptVariable ahe_cpt_empresa{.key = "AHE:CptEmpresa"};
/// The company's share above the ceiling of a matched instalment; the salary's share in a special one's cap.
constexpr ConceptVariable ahe_porcentaje{.key = "AHE:Porcentaje"};
/// The share of a special instalment, and of the salary, that caps it.
constexpr ConceptVariable ahe_por_tope{.key = "AHE:PorTope"};

constexpr FailureForm failed_absences{.prompt = "{error} {detail}  {statement}", .clipboard = true};

/// Unpaid absences of more than a day.
struct LongAbsences : DatedSums {
    explicit LongAbsences(Tables& tables)
        : DatedSums(tables.db,
                    Sql("SELECT EMPLEADO AS PERSON, F_INI AS FECHA, HORAS FROM APE WHERE AUSENCIA IN (SELECT"
                        " AUSENCIA FROM APT WHERE RESTA_BASICO = 'S' AND HOR_BAS >= 8) AND HORAS > 8 AND ")
                        .failing_as(failed_absences),
                    Ape::table(), "F_INI") {}
};

struct AbsencesByType : DatedSums {
    explicit AbsencesByType(Tables& tables)
        : DatedSums(tables.db,
                    Sql("SELECT EMPLEADO AS PERSON, AUSENCIA AS CODE_1, F_INI AS FECHA, HORAS FROM APE"
                        " WHERE ")
                        .failing_as(failed_absences),
                    Ape::table(), "F_INI") {}
};

DateRange period_of(const Plan& plan) {
    return {plan.run.cpr.f_ini, plan.run.cpr.f_fin};
}

double monthly_salary(double salary, const Tnm& tnm) {
    return hourly_rate(salary, tnm) * tnm.hors_por_mes;
}

/// No one saves more than the whole salary: a figure above it is an amount typed under a percentage kind, and taken
/// as a percentage it would deduct many salaries.
BadData more_than_the_salary() {
    return BadData("AHE:VR_CUOTA mayor que 100 por ciento del salario");
}

/// The plan's figure is in hundredths of a percent: 500 saves 5%.
double percentage_of_salary(const Plan& plan) {
    const Text<1> other_currency = plan.variable(por_otr_mnd);
    const double factor = o_factor(plan.run.tables, plan.emp.jornada);
    const bool is_plain_amount = plan.hsl.ind_moneda != 0 && other_currency.is("S");
    if (!is_plain_amount && plan.ahe.vr_cuota > 100 * 100) throw more_than_the_salary();
    const double value =
        is_plain_amount ? plan.ahe.vr_cuota : plan.hsl.salario * (plan.ahe.vr_cuota / 100 / 100) * factor;
    plan.options.debug("  Cuota_n % Para empleado {} HSL:SALARIO {} AHE:VR_CUOTA {} Fct$ {} S$ {} PorOtrMnd {}",
                       plan.emp.empleado, plan.hsl.salario, plan.ahe.vr_cuota, factor, value, other_currency);
    return value;
}

/// Short absences cost no savings, unless the period also has a long one.
Whole unpaid_days(const Plan& plan) {
    Tables& tables = plan.run.tables;
    if (tables.cached<LongAbsences>().over(period_of(plan), plan.emp.empleado).hours == 0) return 0;
    return std::max<Whole>(truncated(o_rstaus(tables, plan.emp.empleado, period_of(plan))), 0) / 8;
}

/// The plan's figure is in hundredths of a day: 300 saves three days' pay.
void save_days_of_salary(const Plan& plan) {
    const Tnm& tnm = plan.run.tnm;
    // More days than the month holds is more than the whole salary: an amount typed under the days kind.
    if (plan.ahe.vr_cuota / 100 * tnm.hrs_dia > tnm.hors_por_mes) throw more_than_the_salary();
    const double daily = quotient(plan.hsl.salario, tnm.hors_por_mes, "TNM:HORS_POR_MES") * tnm.hrs_dia;
    write_novelty(plan, plan.ahe.cpto, (plan.ahe.vr_cuota / 100 - static_cast<double>(unpaid_days(plan))) * daily);
    plan.options.debug(" Dias de Salario AHE:VR_CUOTA {} HSL:SALARIO {} SALARIOdia$ {}", plan.ahe.vr_cuota,
                       plan.hsl.salario, daily);
}

double flexible_parts(const Plan& plan) {
    const Hsl& hsl = plan.hsl;
    const Text<4> grouping = plan.variable(agrup_empc);
    plan.options.debug(" FLEXIBLE HSL:TPSALARIO {} HSL:CNSEMPB {} Kvhe:AgrupEMPC {}", hsl.tpsalario, hsl.cnsempb,
                       grouping);
    if (salary_kind(hsl) != SalaryKind::flexible || grouping.blank() || hsl.cnsempb.blank()) return 0;
    // A grouping that does not exist, such as one typed in small letters, would leave the flexible parts out unseen.
    require_concepts_in(plan.run.tables, grouping, agrup_empc.key);

    const double parts = std::max(o_salempc(plan.run.tables, hsl, grouping), 0.0);
    plan.options.debug(
        " FLEXIBLE Loc:FLEXIBLE {0} HSL:CNSEMPB {1} HSL:TPSALARIO {2} Loc:FLEXIBLE {0} Kvhe:AgrupEMPC {3}", parts,
        hsl.cnsempb, hsl.tpsalario, grouping);
    return parts;
}

/// A concept may save only a share of the plan's figure, and then no more than that share of a part of the salary.
double special_instalment(const Plan& plan) {
    const double figure = plan.ahe.vr_cuota;
    const NumericVariable cap_share = plan.numeric(ahe_por_tope);
    const NumericVariable of_salary = plan.numeric(ahe_porcentaje);
    plan.options.debug(" ESPECIAL CPT:Concepto {} Cuota {} AHE:PorTope {} AHE:Porcentaje {}", plan.ahe.cpto, figure,
                       cap_share.shown(), of_salary.shown());
    const double por_tope = cap_share.value();
    if (por_tope <= 0) return figure;
    const double porcentaje = of_salary.value();
    if (porcentaje <= 0) return figure;

    const double flexible = flexible_parts(plan);
    const double salary = monthly_salary(plan.hsl.salario + flexible, plan.run.tnm);
    const double salary_cap = porcentaje / 100 * (por_tope / 100 * salary);
    const double savings_cap = por_tope / 100 * figure;
    const double value = std::min(savings_cap, salary_cap);
    plan.options.debug(" ESPECIAL SALARIO {} Nueva Cuota {} TOPE SALARIO {} TOPE AHORRO {} Loc:FLEXIBLE {}", salary,
                       value, salary_cap, savings_cap, flexible);
    return value;
}

/// What the concept of a matched instalment says about it.
struct MatchTerms {
    NumericVariable tope;       ///< the employee's part above which the company pays only `porcentaje`
    NumericVariable tope_dias;  ///< the days of the absence `ausencia` from which the instalment is held back
    Text<20> asociacion;
    Text<20> ausencia;
    Text<20> cpt_empresa;
    Text<20> cpt_asociacion;
    NumericVariable porcentaje;
    NumericVariable multiplicador;  ///< of the association's amount; 0 or less counts as 1
};

MatchTerms match_terms(const Plan& plan) {
    return {.tope = plan.numeric(ahe_tope),
            .tope_dias = plan.numeric(ahe_tope_dias),
            .asociacion = plan.variable(ahe_asociacion),
            .ausencia = plan.variable(ahe_ausencia),
            .cpt_empresa = plan.variable(ahe_cpt_empresa),
            .cpt_asociacion = plan.variable(ahe_cpt_asociacion),
            .porcentaje = plan.numeric(ahe_porcentaje),
            .multiplicador = plan.numeric(ahe_multiplicador)};
}

const Ase* association(const Plan& plan, const MatchTerms& terms) {
    if (terms.asociacion.blank() || terms.cpt_asociacion.blank()) return nullptr;
    const Text<4> asociacion(terms.asociacion);
    const Text<4> concepto(terms.cpt_asociacion);
    require_members_of(plan.run.tables, asociacion, concepto, ahe_asociacion.key, ahe_cpt_asociacion.key);
    return plan.run.tables.find<Ase>(plan.emp.empleado, asociacion, concepto);
}

/// A percentage of the monthly salary and of the association, leaving aside the benefits within an integral salary.
double employee_part(const Plan& plan, const MatchTerms& terms) {
    const Debug& debug = plan.options.debug;
    if (plan.ahe.vr_cuota > 100) throw more_than_the_salary();
    const double share = plan.ahe.vr_cuota / 100;
    const double salary = monthly_salary(plan.hsl.salario, plan.run.tnm);
    double value = share * salary;
    debug(
        " HSL_ASE CPT:Concepto {} AHE:Tope {} AHE:TopeDias {} AHE:Asociacion {} AHE:Ausencia {} Cuota {}"
        " AHE:cptEMPRESA {} SALARIO$ {} AHE:cptASOCIACION {} AHE:Porcentaje {}",
        plan.ahe.cpto, terms.tope.shown(), terms.tope_dias.shown(), terms.asociacion, terms.ausencia, value,
        terms.cpt_empresa, salary, terms.cpt_asociacion, terms.porcentaje.shown());

    if (const Ase* ase = association(plan, terms)) {
        const double multiplier = terms.multiplicador.value();
        value += share * (ase->vr_fijo * (multiplier > 0 ? multiplier : 1));
        debug(" asociacion CPT:Concepto {} Cuota {} Vlr Asociacion {}", plan.ahe.cpto, value, ase->vr_fijo);
    }
    if (has_integral_salary(plan.emp, plan.run.vsy)) {
        const double factor = benefit_factor(plan.emp, plan.run.vsy);
        if (factor > 0) value *= 1 - factor / 100;
        debug(" Factor Prestacional {} S$ {}", factor, value);
    }
    return value;
}

/// Whether the employee was away too long for this period's pay to bear the instalment.
bool is_held_back(const Plan& plan, const MatchTerms& terms) {
    if (terms.ausencia.blank()) return false;
    const double tope_dias = terms.tope_dias.value();
    if (tope_dias <= 0) return false;
    // A type that does not exist, such as one typed in small letters, finds no absence: the instalment of an employee
    // away past the limit would be deducted in the period rather than held back.
    const std::string_view type = clipped(terms.ausencia);
    if (type.size() > 2 || !plan.run.tables.find<Apt>(Text<2>(type))) {
        throw BadData(fmt::format("AHE:Ausencia '{}' no existe", terms.ausencia));
    }

    const Debug& debug = plan.options.debug;
    const DateRange period = period_of(plan);
    if (debug) {
        const Sql absences(
            "SELECT * FROM APE  WHERE  APE.AUSENCIA = ? AND  APE.EMPLEADO = ? AND  APE.F_INI BETWEEN ? AND ?"
            " ORDER BY APE.EMPLEADO",
            terms.ausencia, plan.emp.empleado, period.first, period.last);
        debug(" CPT:Concepto {} Filtro del Ape  {}", plan.ahe.cpto, absences.shown(plan.options.date_picture));
    }
    const double hours = plan.run.tables.cached<AbsencesByType>().over(period, plan.emp.empleado, terms.ausencia).hours;
    const double days = rounded(quotient(hours, plan.run.tnm.hrs_dia, "TNM:HRS_DIA"), Unit{8});
    const bool normal = days < tope_dias;
    debug(" CPT:Concepto {} Horasasue$ {} DiasAuse$ {} AHE:TopeDias {} normal# {:d}", plan.ahe.cpto, hours, days,
          tope_dias, normal);
    return !normal;
}

/// The company's part jumps at the ceiling, so the last binary digit must not decide on which side an amount falls.
/// None without a company concept and a ceiling.
std::optional<double> company_part(const Plan& plan, double employee, const MatchTerms& terms) {
    if (terms.cpt_empresa.blank()) return std::nullopt;
    const double tope = terms.tope.value();
    if (tope <= 0) return std::nullopt;
    // Under a concept that does not exist, no payroll would pay the company's part.
    if (!plan.run.tables.find<Cpt>(Text<4>(terms.cpt_empresa))) {
        throw BadData(fmt::format("AHE:CptEmpresa '{}' no existe", terms.cpt_empresa));
    }
    return without_noise(employee) > tope ? (tope + employee) * terms.porcentaje.value() / 100 : employee;
}

/// Both parts are valued before either is written, so that a plan is booked whole or not at all.
void save_with_company(const Plan& plan, PendingRows& pending) {
    const Debug& debug = plan.options.debug;
    debug(" ");
    const MatchTerms terms = match_terms(plan);
    const double employee = employee_part(plan, terms);
    const bool normal = !is_held_back(plan, terms);
    const std::optional<double> company = company_part(plan, employee, terms);
    const auto book = [&](std::string_view concepto, double value) {
        normal ? write_novelty(plan, concepto, value) : pending.add(plan.emp, concepto, value);
    };

    book(plan.ahe.cpto, employee);
    debug(
        " Despues de Grabar CPT:Concepto {} aprteempleado$ {} normal# {:d} loc:cptEMPRESA {} loc:Tope {}"
        " loc:porcentaje {}",
        plan.ahe.cpto, employee, normal, terms.cpt_empresa, terms.tope.shown(), terms.porcentaje.shown());
    if (company) {
        book(terms.cpt_empresa, *company);
        debug(
            " Despues de Grabar cptEMPRESA {} CPT:Concepto {} aprteempresa$ {} normal# {:d} loc:Tope {}"
            " loc:porcentaje {}",
            terms.cpt_empresa, plan.ahe.cpto, *company, normal, terms.tope.shown(), terms.porcentaje.shown());
    }
    debug(" ");
}

}  // namespace

InstalmentKind instalment_kind(const Ahe& ahe) {
    if (ahe.tipo_cuota.is("%")) return InstalmentKind::percentage;
    if (ahe.tipo_cuota.is("D")) return InstalmentKind::days;
    if (ahe.tipo_cuota.is("H")) return InstalmentKind::matched;
    return ahe.tipo_cuota.is("X") ? InstalmentKind::fixed : InstalmentKind::special;
}

void cuota_n(const Plan& plan, PendingRows& pending) {
    const Ahe& ahe = plan.ahe;
    plan.options.debug(" Inicia Cuota_n Para empleado {} AHE:TIPO_CUOTA {} AHE:CPTO {}", ahe.empleado, ahe.tipo_cuota,
                       ahe.cpto);
    // Of every kind, a figure below nothing saves nothing; the plan's refund and interest do not hang on it.
    if (ahe.vr_cuota < 0) {
        return trace_skipped(plan.run.trace, ahe.empleado, ahe.n_ahorro, BadData("AHE:VR_CUOTA es negativo"));
    }
    switch (instalment_kind(ahe)) {
        case InstalmentKind::percentage: return write_novelty(plan, ahe.cpto, percentage_of_salary(plan));
        case InstalmentKind::days: return save_days_of_salary(plan);
        case InstalmentKind::matched: return save_with_company(plan, pending);
        case InstalmentKind::fixed: return write_novelty(plan, ahe.cpto, ahe.vr_cuota);
        case InstalmentKind::special: return write_novelty(plan, ahe.cpto, special_instalment(plan));
    }
}

}  // namespace dezor::savings

#include "generators/events/subsidies/instalment.h"

#include "frame/run/employee_rules.h"
#include "platform/payroll/calendar.h"
#include "platform/payroll/salaries.h"
#include "platform/values/number.h"

namespace dezor::subsidies {
namespace {

/// The grouping of concepts whose flexible salary parts add to a flexible salary.
constexpr ConceptVariable agrup_empc{.key = "Axe:AgrupEMPC"};
/// The percentage of the instalment that is paid; 0 or blank, the whole, and no cap by minimum salaries either.
constexpr ConceptVariable porc_limite{.key = "Axt:PorcLimite"};
/// The minimum salary that caps the instalment: "Convencional", "Legal" or "Empresa"; blank, none; any other, 0.
constexpr ConceptVariable salarios_tope{.key = "Axt:SalariosTope"};
/// How many of those minimum salaries; 0 or less counts as 1.
constexpr ConceptVariable n_sal_tope{.key = "Axt:NSalTope"};
/// Proration: blank or "N" none; "Z" the instalment by the days covered; any other, the total over the subsidy's days.
constexpr ConceptVariable aux_dia{.key = "AuxDia"};
/// Not blank nor "N": February counts as 30 days.
constexpr ConceptVariable mnj_febrero{.key = "Axe:Mnjfebrero"};

bool is_off(const Answer& variable) {
    return variable.blank() || variable.is("N");
}

double salary_with_flexible_parts(Run& run, const Subsidy& subsidy, const Hsl& hsl, const Debug& debug) {
    const Text<4> grouping = run.variable(subsidy.axt.concepto, agrup_empc);
    debug(" FLEXIBLE HSL:TPSALARIO {} Axe:AgrupEMPC {}", hsl.tpsalario, grouping);
    if (grouping.blank() || salary_kind(hsl) != SalaryKind::flexible) return hsl.salario;
    // A grouping that does not exist, such as one typed in small letters, would leave the flexible parts out unseen.
    require_concepts_in(run.tables, grouping, agrup_empc.key);

    const double flexible = o_salempc(run.tables, hsl, grouping);
    debug(" SALARIO {} HSL:CNSEMPB {} HSL:TPSALARIO {} Loc:FLEXIBLE {} SALARIO PERIODO {}", hsl.salario, hsl.cnsempb,
          hsl.tpsalario, flexible, hsl.salario + flexible);
    return hsl.salario + flexible;
}

/// A subsidy under a conditioner is paid once a month, so it is a share of the month's salary, not the period's.
double salary_base(Run& run, const Subsidy& subsidy, const Debug& debug) {
    const Emp& emp = subsidy.emp;
    const Hsl* hsl = o_cnshsl(run.tables, emp);
    if (!hsl) {
        run.trace(" Empleado {} sin salario definido", emp.empleado);
        return 0;
    }
    const Tnm& tnm = run.tnm;
    const double salary = salary_with_flexible_parts(run, subsidy, *hsl, debug);
    const double w_sal_hr = hourly_rate(salary, tnm);
    const double fact = o_factor(run.tables, emp.jornada);
    const double monthly = w_sal_hr * tnm.hors_por_mes * fact;
    const double of_period = tnm.hrs_dia * tnm.dias_p * w_sal_hr * fact;
    debug(
        " EMPLEADO {0} HSL:Salario {1} (TNM:Dias_P * TNM:Hrs_Dia) {2} w_Sal_Hr$ {3} LOC:SALARIOMES {4}"
        " LOC:SALARIOPRD {5} GLO:w_Salh_Act {3} TNM:HORS_POR_MES {6} Fact$ {7}",
        emp.empleado, salary, tnm.dias_p * tnm.hrs_dia, w_sal_hr, monthly, of_period, tnm.hors_por_mes, fact);
    return subsidy.axt.cond_per > 0 ? monthly : of_period;
}

/// The instalment as granted: an amount, or a percentage of the salary.
double granted_instalment(Run& run, const Subsidy& subsidy, const Debug& debug) {
    const auto& [axe, axt, emp] = subsidy;
    if (axe.porc_auxiilio <= 0) return axe.cuota;

    debug(" PORCENTAJE AXE:PORC_AUXIILIO {} AXT:CONCEPTO {} EMP:CNSHSL {} EMP:EMPLEADO {}", axe.porc_auxiilio,
          axt.concepto, emp.cnshsl, emp.empleado);
    const double cuota = salary_base(run, subsidy, debug) * axe.porc_auxiilio / 100;
    debug(" AXT:COND_PER {} AXE:PORC_AUXIILIO {} AXE:CUOTA {}", axt.cond_per, axe.porc_auxiilio, cuota);
    return cuota;
}

double minimum_salary(const Vsy& vsy, const Answer& kind) {
    if (kind.is("Convencional")) return vsy.sal_min_conv;
    if (kind.is("Legal")) return vsy.sal_min_lega;
    return kind.is("Empresa") ? vsy.sal_min_empr : 0;
}

/// A concept may pay only a percentage of the instalment, and then no more than so many minimum salaries.
double limited(Run& run, const Text<4>& concepto, double cuota, const Debug& debug) {
    const double share = run.number(concepto, porc_limite) / 100;
    if (share <= 0) return cuota;
    const Answer kind = run.variable(concepto, salarios_tope);
    if (kind.blank()) return cuota * share;

    const double stated_times = run.number(concepto, n_sal_tope);
    const double times = stated_times > 0 ? stated_times : 1;
    const double cap = minimum_salary(run.vsy, kind) * times;
    const double quota = std::min(cuota * share, cap);
    debug("Tope Minimo por SalariosTope  {} Valor {} Numero de veces {} SalPro 0 aXEcUOTA$ {}", kind, cap, times,
          quota);
    return quota;
}

bool is_commercial(const Nom& nom) {
    return nom.calendario.is("C");
}

int days_between(const Nom& nom, Date first, Date last) {
    return is_commercial(nom) ? dias360(first, last) : last - first + 1;
}

/// The days that February lacks, when both the subsidy and the period cover its end.
int manejofebrero(Run& run, const Subsidy& subsidy, const Debug& debug) {
    const Cpr& cpr = run.cpr;
    const Answer rule = run.variable(subsidy.axt.concepto, mnj_febrero);
    debug(" INICIO manejofebrero GLO:F_INICIAL {} GLO:F_Final {} Axe:Mnjfebrero  {}", cpr.f_ini, cpr.f_fin, rule);
    if (is_off(rule) || cpr.f_ini.month() != 2) return 0;

    debug("     DayF$ {} datefeb$ {}", o_lastday(cpr.f_ini), cpr.f_ini.month_end());
    const DateRange covered{std::max(subsidy.axe.f_ini, cpr.f_ini), std::min(subsidy.axe.f_fin, cpr.f_fin)};
    const int sumdiafebrero = february_credit(cpr.f_ini, covered);
    debug(" FINALIZA manejofebrero sumdiafebrero# {}", sumdiafebrero);
    return sumdiafebrero;
}

/// The granted instalment for the days of the period that the subsidy covers. None when the subsidy only touches
/// the period's first or last day, or lies outside it.
std::optional<double> by_days_covered(Run& run, const Axe& axe, double cuota, int sumdiafebrero, const Debug& debug) {
    const Cpr& cpr = run.cpr;
    const double daily = quotient(cuota, run.tnm.dias_p, "TNM:DIAS_P");
    debug(" aXEcUOTADia$ {} CPR:F_INI {} axe:cuota {}", daily, cpr.f_ini, cuota);
    if (axe.f_ini >= cpr.f_fin || axe.f_fin <= cpr.f_ini) return std::nullopt;

    const bool starts_inside = axe.f_ini > cpr.f_ini;
    const bool ends_inside = axe.f_fin < cpr.f_fin;
    double days = run.tnm.dias_p;
    if (ends_inside) {
        days = days_between(run.nom, std::max(axe.f_ini, cpr.f_ini), axe.f_fin);
    } else if (starts_inside) {
        days = days_between(run.nom, axe.f_ini, cpr.f_fin) + (is_commercial(run.nom) ? sumdiafebrero : 0);
    }
    debug(" diasaxep$ {} loc:tipo {:d}{:d}", days, starts_inside, ends_inside);
    return daily * days;
}

/// The instalment of a concept that is paid by the day, on which the limits have no bearing; none for any other.
std::optional<double> prorated(Run& run, const Subsidy& subsidy, double cuota, const Debug& debug) {
    const Axe& axe = subsidy.axe;
    const Answer proration = run.variable(subsidy.axt.concepto, aux_dia);
    debug(" Inicia AuxDia axe:monto {} Loc:AuxDia {}", axe.monto, proration);
    if (is_off(proration)) return std::nullopt;

    const int diasaux = days_between(run.nom, axe.f_ini, axe.f_fin);
    debug(" Antes MANEJOFEBRERO DiasaUX$ {}", diasaux);
    const int sumdiafebrero = manejofebrero(run, subsidy, debug);
    debug(" Despues MANEJOFEBRERO sumdiafebrero# {}", sumdiafebrero);
    if (diasaux <= 0) return std::nullopt;
    if (proration.is("Z")) return by_days_covered(run, axe, cuota, sumdiafebrero, debug);

    debug(" DiasaUX$ {} axe:monto {}", diasaux, axe.monto);
    return axe.monto / diasaux * run.tnm.dias_p;
}

}  // namespace

bool is_paid_out_of_amount(Run& run, const Axt& axt) {
    const Answer proration = run.variable(axt.concepto, aux_dia);
    return !is_off(proration) && !proration.is("Z");
}

double balance(const Axe& axe) {
    return without_noise(axe.monto - axe.acumulado);
}

double instalment(Run& run, const Subsidy& subsidy, const Debug& debug) {
    const Axe& axe = subsidy.axe;
    const double cuota = granted_instalment(run, subsidy, debug);
    // A limit typed as no number leaves out only the instalments that it limits: those paid by the day it does not.
    std::optional<BadData> unreadable_limit;
    double within_limits = cuota;
    try {
        within_limits = limited(run, subsidy.axt.concepto, cuota, debug);
    } catch (const BadData& bad) {
        unreadable_limit = bad;
    }
    const std::optional<double> by_day = prorated(run, subsidy, cuota, debug);
    if (!by_day && unreadable_limit) throw *unreadable_limit;
    const double owed = balance(axe);
    const double quota = std::min(by_day.value_or(within_limits), owed);
    debug(" MONTO AXE:MONTO {} sald$ {} axe:acumulado {} AXECUOTA$ {}", axe.monto, owed, axe.acumulado, quota);
    return quota;
}

}  // namespace dezor::subsidies

/*
 * Gathers the incapacity settings of a run into one Settings value, from which the salary
 * calculation takes its choices. The constants name the settings and, for many, a fallback;
 * read_settings asks the run for them and turns letters into flags, an enumeration or rounding
 * units. The small functions before it settle values that depend on a second setting or on the
 * run's own rows. prepara_inc is the way in: it reads everything, then writes the opening debug
 * lines.
 */
#include "generators/absence/incapacity/settings.h"

#include <cmath>

namespace dezor::incapacity {
namespace {

Setting text(std::string_view key, std::string_view description, std::string_view fallback = "") {
    return {"Ogen_Tnic", key, description, Setting::alphanumeric, fallback};
}

Setting number(std::string_view key, std::string_view description, std::string_view fallback = "") {
    return {"Ogen_Tnic", key, description, Setting::numeric, fallback};
}

const Setting ausentismo = text("Ausentismo", "Calcular Dias de incapacidades de Fechas del Calendario ");
const Setting ctl_prorroga = number("Kvic:CtlProrroga", "Dias Para Control de Prorrogas de incapacidades", "0");
const Setting prc_prorroga =
    number("Kvic:PrcProrroga", "Porcentaje de IBC para Pago de Prorrogas de incapacidades", "0");
const Setting debug_all = number("Inc:Debug", "Visualizar ogen_tnic");
// An employee named here switches debugging on whatever Inc:Debug says, and Settings::debug_of
// then keeps it to that employee.
const Setting debug_emp = text("Inc:DebugEmp", "Visualizar ogen_tnic por empleado");
// Asked for only when the payroll's own calendar, run.nom.calendario, is blank.
const Setting calendario = text("INc:Calendario", "Tipo de calendario");
const Setting ine_acum_pag = text("Inc:IneAcumPag", "Verificar Incapacidades con Acumulado Pagado", "N");
const Setting ine_prorroga = text("Inc:IneProrroga", "Controla Prorroga de Incapacidades", "S");
const Setting mes_febrero = text("Inc:MesFebrero", "Paga los dias adicionales mes febrero", "N");
// Sets two flags, the real dates of averages and those of bases; Inc:SalFReal sets only the first.
const Setting fech_reales = text("Tns:IneFechReales", "Controlar IBC de Incapacidades con Fechas Reales", "N");
const Setting ctrol_minimo = text("Inc:CtrolMinimo", "Control del salario minimo");
// Where the letter yields no unit, the hourly salary stays unrounded; otherwise salary.cpp rounds
// its monthly amount and brings that back to an hour.
const Setting redondea_base = text("Inc:RedondeaBase", "Redondea Base", "N");
const Setting cld_prom = text("Inc:CldProm", "Calendario Promedio");
const Setting ajuste_siem = text("Inc:AjusteSiem", "Ajuste siempre", "N");
const Setting redondea_vlr =
    text("Inc:RedondeaVlr", "Redondea Valores de Incapacidades ' -U, Unidad , T con centavos ", "U");
const Setting prom_mes_ant = text("IncPromMesAnt", "Busque promedio mes anterior Tipo I", "N");
// Matters only to types whose salary mode is "B": they take the salary of the month in which the
// episode began, without additions or benefit factor.
const Setting basico_caus = text("Inc:BasicoCaus", "Busque el Basico Causado", "N");
const Setting agrup_empmd = text("Inc:AgrupEMPMD", "Agrupacion de concepto basico EMPM Dias");
const Setting agrup_empmm = text("Inc:AgrupEMPMM", "Agrupacion de concepto basico EMPM Mensual");
// Drives two floors: "D" alone turns off the one on the hourly salary, and "S" alone floors every
// part. The fallback "N" therefore still floors the hourly salary of a type that has a minimum.
const Setting ajuste_minimo = text("Inc:AjusteMin", "Ajuste minimo N - No, S - Siempre", "N");
const Setting valoriza_npag = text("Inc:ValorizaNpag", "Valorizar las Horas NoPgadas", "S");
const Setting grab_vlr_cero = text("Inc:GrabVlrCero", "Graba Valor Cero", "N");
const Setting sal_f_real = text("Inc:SalFReal", "Salarios con fecha real", "N");
const Setting apli_jornada = text("Inc:ApliJornada", "Aplica Jornada promedio incapacidades", "N");
const Setting paga_flex = text("Inc:PagaFlex", "Paga Salario Flexible", "N");
// Works only together with Inc:ConceptoASE: with either one blank, no association amount is added
// to the salary.
const Setting asociacion = text("Inc:Asociacion", "Asociacion Pago Personal");
const Setting concepto_ase = text("Inc:ConceptoASE", "Concepto Pago Personal");
const Setting ctrol_h_mes = text("INE:CtrolH_Mes", "Control Horas Mes", "N");
const Setting ser_fijo = text("Ine:SerFijo", "Revisa servicio Fijo", "N");
const Setting rev_prim_dia = text("Ine:RevPrimDia", "Revisa Primeros dias para Prorroga", "N");
const Setting var_ctrol_minimo = number("Inc:VarCtrolMinimo", "Control del salario minimo");
const Setting ctrl_nomina = text("INE:CtrlNomina", "Validar y controlar la Nomina del INE", "N");
const Setting factor = number("Inc:Factor", "Factor para aplicar las incapacidades");
const Setting inc_ret = include_retired("Ogen_Tnic", "Inc:IncRet");

// The monthly minimum that floors are built on. An answer other than "VAR", "VSY" or "CVR", blank
// included, gives 0, which means no floors.
double minimum_salary(Run& run) {
    const Answer source = run.setting(ctrol_minimo);
    const double legal = run.vsy.sal_min_lega;
    if (source.is("VAR")) {
        const Answer stated = run.setting(var_ctrol_minimo);
        // Blank is told apart from a stated figure: blank takes the legal minimum, while a stated
        // 0 leaves the run without floors.
        return stated.blank() ? legal : setting_number(var_ctrol_minimo.key, stated);
    }
    // The legal minimum is only the assumed value here; read_settings also sets minimum_by_type
    // for this answer.
    if (source.is("CVR")) {
        run.trace("Se debe indicar en el Concepto De Incapacidad Inc:Sal_min_legal Se asume Vsy:SAL_MIN_LEGA {}",
                  legal);
    }
    return source.is("VSY") || source.is("CVR") ? legal : 0;
}

/// In capitals or small letters, as the run's other letters.
PartTime part_time_of(const Answer& letter) {
    if (letter.is("D")) return PartTime::whole_days;
    if (letter.is("X")) return PartTime::whole_floor_by_concept;
    if (letter.is("C")) return PartTime::unscaled_average;
    // Any other answer scales, the fallback "N" among them.
    return PartTime::scaled;
}

/// The percent only pays where long chains are controlled, so a run that controls none need not read it.
double extension_percent(Run& run) {
    return run.number(ctl_prorroga) > 0 ? run.number(prc_prorroga) : 0;
}

// Changes a copy, so the month of 240 hours holds for incapacities alone and run.tnm keeps its
// figure. An hourly 10,000 then makes 2,400,000 a month when the salary is rounded.
Tnm payroll_type(Run& run) {
    Tnm tnm = run.tnm;
    if (run.setting(ctrol_h_mes).is("S")) tnm.hors_por_mes = 240;
    return tnm;
}

// The initializers must follow the order in which Settings declares its fields, and a field left
// out silently keeps its default. The factor is cut to a whole number and held to at least 1, as
// it is a divisor: 2.7 becomes 2, and 0.5 becomes 1.
Settings read_settings(Run& run) {
    return {
        .tnm = payroll_type(run),

        .retired = retired_of(run, inc_ret),
        .payroll_check = run.setting(ctrl_nomina),
        .writes_zero_pay = run.setting(grab_vlr_cero).is("S"),

        .ausentismo = run.setting(ausentismo),
        .calendario = run.nom.calendario.blank() ? run.setting(calendario) : Answer(run.nom.calendario),
        .mesfebrero = run.setting(mes_febrero),
        .prcprorroga = extension_percent(run),
        .minimo = minimum_salary(run),
        .minimum_by_type = run.setting(ctrol_minimo).is("CVR"),

        .part_time = part_time_of(run.setting(apli_jornada)),
        .late_episodes_pay_balance = run.setting(ine_acum_pag).is("S"),
        .counts_whole_previous_episode = run.setting(rev_prim_dia).is("S"),
        .counts_other_extensions = !run.setting(ine_prorroga).is("N"),
        .ctlprorroga = run.number(ctl_prorroga),

        .adds_flexible_parts = run.setting(paga_flex).is("S"),
        .grouping_by_hour = run.setting(agrup_empmd),
        .grouping_by_month = run.setting(agrup_empmm),
        .asociacion = run.setting(asociacion),
        .concepto_ase = run.setting(concepto_ase),
        .takes_salary_of_the_time = run.setting(basico_caus).is("S"),
        .averages_from_real_dates = run.setting(sal_f_real).is("S") || run.setting(fech_reales).is("S"),
        .bases_on_real_dates = run.setting(fech_reales).is("S"),
        .averages_previous_month = run.setting(prom_mes_ant).is("S"),
        .averages_30_day_months = run.setting(cld_prom).is("C"),
        .always_health_service = run.setting(ser_fijo).is("S"),
        .floors_hourly_salary = run.setting(ajuste_minimo) != "D",
        .salary_unit = unit_named(run.setting(redondea_base), "MCDU"),

        .factor = std::max(std::trunc(run.number(factor)), 1.0),
        .value_unit = run.setting(redondea_vlr).is("T") ? Unit::cents : Unit::whole,
        .floors_every_part = run.setting(ajuste_minimo) == "S",
        .values_unpaid_hours = !run.setting(valoriza_npag).is("N"),
        .adjusts_first_days = run.setting(ajuste_siem).is("S"),

        .debug = run.setting(debug_emp).blank() ? run.debug(debug_all) : Debug(run.trace, true),
        .debugged_employee = run.setting(debug_emp),
    };
}

}  // namespace

Settings prepara_inc(Run& run) {
    // Must come before any debug line, because whether debugging is on is itself one of the
    // settings read.
    Settings settings = read_settings(run);
    settings.debug(" ---INICIA OGEN_TNIC NOMINA {} {} PERIODO {} {} {}", run.key.tipo_nom, run.key.clase_nom,
                   run.key.ano, run.key.mes, run.key.prd);
    // The hours shown are the payroll type's own, before any change to 240; the INE:CtrolH_Mes
    // answer beside them tells whether that change was made.
    settings.debug(" CPR:F_Ini {} CPR:F_Fin {} Inc:ApliJornada {} INE:CtrolH_Mes {} TNM:HORS_POR_MES {}", run.cpr.f_ini,
                   run.cpr.f_fin, run.setting(apli_jornada), run.setting(ctrol_h_mes), run.tnm.hors_por_mes);
    return settings;
}

}  // namespace dezor::incapacity

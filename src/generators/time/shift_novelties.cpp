#include "generators/time/shift_novelties.h"

#include "frame/run/day_type.h"
#include "frame/run/employee_rules.h"
#include "frame/run/novelty_rules.h"
#include "frame/run/source_dates.h"
#include "generators/time/common.h"
#include "generators/time/employee_debug.h"
#include "platform/dictionary/calendars.h"
#include "platform/dictionary/times.h"

namespace dezor {
namespace {

const Setting tnt_debug{"Ogen_TNt", "OGEN_TNT:Debug", "Debug de la generacion de Turnos", Setting::numeric, "0"};
const Setting tnt_debug_employee{"Ogen_TNt", "OGEN_TNT:DebugEmp", "Debug de la generacion turnos por empleado",
                                 Setting::alphanumeric};
const Setting day_rotation{"Ogen_TNt", "Tntsi:RotaDias", "Rotacion dias", Setting::alphanumeric};

/// One shift novelty, with the employee who works it.
struct Shift {
    const Ntu& ntu;
    const Emp& emp;
    Debug debug;
};

/// What a shift earns on one day.
struct DayPay {
    std::string_view concepto;
    Date day;
    double horas;
    double valor;
};

Sql shift_novelties_of(const RunKey& key) {
    return Sql(
        "SELECT * FROM NTU  WHERE  NTU.ANO = ? AND  NTU.MES = ? AND  NTU.PERIODO = ?"
        " ORDER BY NTU.EMPLEADO,NTU.CNS",
        key.ano, key.mes, key.prd);
}

Sql concepts_of_schedule(const Ntu& ntu) {
    return Sql(" SELECT * FROM HCP  WHERE  HORARIO = ? ORDER BY HCP.CLASE_DIA,HCP.CONCEPTO", ntu.horario);
}

/// Where shifts rotate by the day, each shift novelty already is one day's pay.
bool rotates_by_day(const Answer& rotation) {
    return rotation.is("D") || rotation.is("S") || rotation.is("V");
}

void write_day(Run& run, const Shift& shift, const DayPay& pay) {
    Nvn nvn = run.novelty(shift.emp, pay.concepto);
    nvn.horas = pay.horas;
    nvn.valor = pay.valor;
    nvn.f_p_liq = pay.day;
    nvn.f_novedad = run.cpr.f_fin;
    nvn.turno = shift.ntu.turno;
    nvn.horario = shift.ntu.horario;
    nvn.org = without_contract_codes(std::move(nvn.org));
    nvn.org.ccosto = shift.ntu.ccosto;
    nvn.org.oficio = shift.ntu.oficio;
    if (!run.write(nvn, adding_novelty)) return;
    shift.debug("     Graba NBN F_Ctl$ {} NVN:CONCEPTO {} NVN:horas {} NVN:Valor {}", pay.day, nvn.concepto, nvn.horas,
                nvn.valor);
}

/// Pays one concept of the schedule, in full, on each day of its class since the employee joined.
void ciclo_d(Run& run, const Shift& shift, const Hcp& hcp, const Pct& pct) {
    const Cpr& cpr = run.cpr;
    const int days = cpr.f_fin - cpr.f_ini + 1;
    shift.debug(
        " Inicia Ciclo_D ND# {0} CPR:F_Ini {1} CPR:F_Fin {2} F_Ctl$ {1} EMP:F_Antiguedad {3} HCP:Clase_Dia {4}"
        " VSY:MNJ_VACAC {5} pct:Cld_Tur {6}",
        days, cpr.f_ini, cpr.f_fin, shift.emp.f_antiguedad, hcp.clase_dia, run.vsy.mnj_vacac, pct.cld_tur);

    // Marks typed in small letters are read as their capitals, as payroll reads its others.
    const DayCalendar calendar = pct.cld_tur.is("S") ? DayCalendar::shifts : DayCalendar::general;
    const bool is_money = hcp.hor_vlr.is("V");
    for (Date day = std::max(cpr.f_ini, shift.emp.f_antiguedad); day <= cpr.f_fin; ++day) {
        const DayType type = hallartipdia(run, shift.emp, day, calendar);
        const bool is_paid = type.clase_dia == hcp.clase_dia;
        if (is_paid) write_day(run, shift, {hcp.concepto, day, is_money ? 0 : hcp.horas, is_money ? hcp.horas : 0});
        shift.debug(
            "     en el Ciclo_D ND# {} F_Ctl$ {} DiaHab# {} VSY:Clase_Dia {} Error() {} HCP:Clase_Dia {}"
            " pct:Cld_Tur {}",
            days, day, is_paid && type.is_listed ? 0 : 1, run.vsy.clase_dia,
            type.is_listed ? "" : "Registro no encontrado", hcp.clase_dia, pct.cld_tur);
    }
}

void lay_out_schedule(Run& run, const Shift& shift, const Pct& pct) {
    if (shift.debug) shift.debug("Filtro HCP {}", concepts_of_schedule(shift.ntu).shown());
    run.tables.load<Hcp>(reading_schedules);
    for (const Hcp* hcp : run.tables.having<&Hcp::horario>(shift.ntu.horario)) {
        if (run.tables.find<Cpt>(hcp->concepto)) ciclo_d(run, shift, *hcp, pct);
    }
}

/// A shift or schedule that does not exist pays nothing: the shift worked would be left unpaid without a word.
bool is_of_known_shift(Run& run, const Ntu& ntu) {
    const char* missing = !run.tables.find<Tur>(ntu.turno)     ? "NTU:TURNO"
                          : !run.tables.find<Hor>(ntu.horario) ? "NTU:HORARIO"
                                                               : nullptr;
    if (!missing) return true;
    trace_skipped(run.trace, ntu.empleado, std::to_string(ntu.cnsntu), BadData(fmt::format("{} no existe", missing)));
    return false;
}

}  // namespace

void ogen_tnt(Run& run) {
    if (run.is_empty<Ntu>()) return run.say("NO HAY novedades de turno DISPONIBLES", "", Icon::none);
    run.name_process("Ogen_tnt");
    const EmployeeDebug debug(run, tnt_debug, tnt_debug_employee);
    const bool copies = rotates_by_day(run.setting(day_rotation));
    const Pct pct = run.db.first<Pct>().value_or(Pct{});

    for (const Ntu& ntu : run.source<Ntu>(shift_novelties_of(run.key))) {
        const Emp* emp = employee_of_row(run, "NTU", ntu.empleado, std::to_string(ntu.cnsntu));
        if (!emp || !is_of_known_shift(run, ntu)) continue;

        const Shift shift{ntu, *emp, debug.of(*emp)};
        if (copies) {
            if (!run.passes(ntu.empleado, std::to_string(ntu.cnsntu), [&] { check_dates(ntu, ntu.fecha); })) continue;
            // Payroll pays no concept that it does not know, as with the concepts of a schedule.
            if (!run.tables.find<Cpt>(ntu.concepto)) continue;
            write_day(run, shift, {ntu.concepto, ntu.fecha, ntu.horas, ntu.valor});
        } else if (run.passes(ntu.empleado, std::to_string(ntu.cnsntu),
                              [&] { check_dates(*emp, emp->f_antiguedad); })) {
            // No day before the seniority is laid out.
            lay_out_schedule(run, shift, pct);
        }
    }
    if (run.written() == 0) run.say("Turnos no generados", "Atencion");
}

}  // namespace dezor

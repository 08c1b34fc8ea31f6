/*
 * Selects the recorded time of one employee that falls within a range of days, and gives each
 * record the day it counts on and its hours. Time lines bring their authorised hours with them,
 * while programmed days have theirs worked out from entry and exit. Both come from the rows
 * already held in the timesheet; the SQL built here is only shown in debug lines. Lines that fall
 * outside the time window or have negative hours are named in the trace by a separate check, which
 * counts days the same way as the selection.
 */
#include "generators/time/authorised/worked_time.h"

#include "generators/time/authorised/stretches.h"
#include "platform/payroll/salaries.h"

namespace dezor::authorised {
namespace {

/// What the debug lines show for the lines of a pass; the run reads everybody's at once.
Sql lines_of(const Timesheet& sheet, Pass pass) {
    const RunKey& key = sheet.run.key;
    return Sql("SELECT * FROM PTLQ  WHERE  PTLQ.ANO = ? AND  PTLQ.MES = ? AND  PTLQ.PERIODO = ? AND "
               " PTLQ.EMPLEADO = ? AND  PTLQ.CONCEPTO ",
               key.ano, key.mes, key.prd, sheet.emp.empleado) +
           (pass == Pass::wildcards ? Sql("IN ") : Sql("NOT IN ")) +
           concepts_of_grouping(sheet.options.wildcard_grouping) + Sql("  ORDER BY PTLQ.CONCEPTO,PTLQ.F_NOVEDAD");
}

Sql programmed_days_of(const Emp& emp, DateRange days) {
    return Sql(
        "SELECT * FROM PTUD  WHERE  PTUD.EMPLEADO = ? AND  PTUD.ESTADO   = '1' AND "
        " PTUD.HORA_ENTRADA IS NOT NULL AND  PTUD.FCH_PRG  IS NOT NULL AND  PTUD.FCH_PRG BETWEEN ? AND ?"
        " ORDER BY PTUD.FCH_PRG",
        emp.empleado, days.first, days.last);
}

/// A commercial month ends on the 30th, and what is worked on the 31st counts on that day.
Date day_counted(Date worked, const Cpr& cpr) {
    // With f_fin on 30 March, the 31st counts on the 30th; with f_fin on the 31st it stays, as it
    // is not later.
    return worked > cpr.f_fin && worked.day() == 31 ? cpr.f_fin : worked;
}

// The difference in dates carries a shift past midnight: 22:00 to 06:00 the next day is 24 hours
// less 16, which is 8.
double hours_between(DateTime entry, DateTime exit) {
    return static_cast<double>((exit.date - entry.date) * Time::per_day + (exit.time - entry.time)) / Time::per_hour;
}

// The fraction of an hour becomes minutes written after the point: 8.75 hours turn into 8.45.
double with_minutes_as_decimals(double hours) {
    const auto whole = static_cast<double>(truncated(hours));
    return whole + (hours - whole) * 0.6;
}

}  // namespace

std::vector<Worked<Ptlq>> worked_lines(const Timesheet& sheet, Pass pass, DateRange days) {
    if (sheet.debug) sheet.debug("{}", lines_of(sheet, pass).shown());
    std::vector<Worked<Ptlq>> worked;
    for (const Ptlq& line : sheet.lines) {
        const bool is_wildcard = is_in_grouping(sheet.run.tables, sheet.options.wildcard_grouping, line.concepto);
        // The wildcard pass takes just the concepts of the grouping and the other passes just the
        // rest, so no line is both valued and carried as a wildcard.
        if (is_wildcard != (pass == Pass::wildcards)) continue;
        sheet.debug("    Lectura Ptlq Empleado {} PTLQ:CONCEPTO {} PTLQ:HORAS_AUT {} loc:comodines {}", line.empleado,
                    line.concepto, line.horas_aut, static_cast<char>(pass));

        const Date day = day_counted(line.f_novedad.date, sheet.run.cpr);
        // The range is tested on the counted day, so a 31st moved to the 30th belongs to the
        // stretch that holds the 30th.
        if (line.horas_aut > 0 && days.contains(day)) worked.push_back({line, day, line.horas_aut});
    }
    return worked;
}

void name_lines_no_run_pays(const Timesheet& sheet) {
    const DateRange window = time_window(sheet.run.cpr);
    for (const Ptlq& line : sheet.lines) {
        const auto name = [&](const char* why) {
            trace_skipped(sheet.run.trace, line.empleado, fmt::format("PTLQ {}", line.cnsptlq), BadData(why));
        };
        if (line.horas_aut < 0) {
            // A line of exactly zero hours meets neither condition and goes unnamed.
            name("PTLQ:HORAS_AUT es negativo");
        } else if (line.horas_aut > 0 && !window.contains(day_counted(line.f_novedad.date, sheet.run.cpr))) {
            name("PTLQ:F_NOVEDAD fuera de CPR:F_DESDE a CPR:F_HASTA");
        }
    }
}

std::vector<Worked<Ptud>> worked_days(const Timesheet& sheet, DateRange days) {
    if (sheet.debug) sheet.debug("{}", programmed_days_of(sheet.emp, days).shown(sheet.options.date_picture));
    std::vector<Worked<Ptud>> worked;
    for (const Ptud& ptud : sheet.programmed_days) {
        // Unlike a time line, a programmed day is tested on its own date, before it is brought
        // back to f_fin.
        if (!days.contains(ptud.fch_prg)) continue;
        // Without an exit there is no length to work out, so the day is traced and left out.
        if (!ptud.hora_salida.date.is_set()) {
            sheet.run.trace("NO PROCESADO - Empleado {} dia programado {} sin hora de salida", ptud.empleado,
                            ptud.fch_prg);
            continue;
        }
        // Every later day is capped here, not just a 31st: with f_fin on the 15th, the 18th counts
        // on the 15th.
        const Date day = std::min(ptud.fch_prg, sheet.run.cpr.f_fin);
        const double elapsed = hours_between(ptud.hora_entrada, ptud.hora_salida);
        const double hours = sheet.options.hours_with_minutes ? with_minutes_as_decimals(elapsed) : elapsed;
        sheet.debug(" Para el {} DEL {} AL {} HORAS DEL DIA {} PTUD:MANUAL {}", day, iso(ptud.hora_entrada.time),
                    iso(ptud.hora_salida.time), hours, ptud.manual);
        worked.push_back({ptud, day, hours});
    }
    return worked;
}

}  // namespace dezor::authorised

#include "generators/time/clock/plain_attendance.h"

#include "frame/run/employee_rules.h"
#include "generators/time/clock/clock_file.h"
#include "generators/time/clock/clock_lines.h"
#include "platform/dictionary/times.h"

namespace dezor {
namespace {

using clock_file::left_out;

/// The days of a line that paid hours, the line itself, and its number.
struct PaidLine {
    Date first;
    Date last;
    std::string text;
    Whole number;
};

/// The lines that have paid each employee so far.
using PaidLines = std::unordered_map<std::string, std::vector<PaidLine>>;

PaidLine days_of(const clock_file::HourTotals& totals, std::string_view line, Whole number) {
    return {totals.first, totals.last.is_set() ? totals.last : Date::last(), std::string(clipped(line)), number};
}

/// The same employee's hours over days that another line has paid would be paid twice: a line repeated, or the
/// totals of a week beside those of its fortnight. A line whose days are not written is known to repeat another only
/// when it is the same line again. Null for a line that overlaps none.
const PaidLine* overlapped(const std::vector<PaidLine>& paid, const PaidLine& line) {
    const auto overlaps = [&](const PaidLine& other) {
        if (other.text == line.text) return true;
        if (!other.first.is_set() || !line.first.is_set()) return false;
        return other.first <= line.last && line.first <= other.last;
    };
    const auto found = std::ranges::find_if(paid, overlaps);
    return found == paid.end() ? nullptr : &*found;
}

/// Hours that were clocked are paid even to someone who has since retired. The file holds every payroll's employees,
/// so those of others are passed over in silence; a line that cannot be read, or names nobody, is left out.
bool pay_totals(Run& run, const Cas& cas, std::string_view line, Whole number, Date today, PaidLines& paid) {
    const clock_file::HourTotals totals = clock_file::parse_hour_totals(line);
    if (clipped(line).empty()) return false;
    if (!totals.fault.empty()) return left_out(run, number, totals.fault);
    const clock_file::ClockStaff* emp = nullptr;
    try {
        emp = run.tables.find<clock_file::ClockStaff>(totals.empleado);
    } catch (const BadData& bad) {
        return left_out(run, number, clock_file::named_in_emp(bad));
    }
    if (!emp) return left_out(run, number, fmt::format("el empleado {} no existe", totals.empleado));
    if (!run.key.has_payroll_of(*emp)) return false;
    std::vector<PaidLine>& paid_lines = paid[std::string(emp->empleado)];
    const PaidLine days = days_of(totals, line, number);
    if (const PaidLine* other = overlapped(paid_lines, days)) {
        return left_out(
            run, number,
            fmt::format("el empleado {} ya tiene horas de esos dias en la linea {}", emp->empleado, other->number));
    }
    const Whole written = run.written();

    const struct {
        const Text<4>& concepto;
        double hours;
        std::string_view column;
    } columns[] = {{cas.cpto_desc, totals.rest, "CPTO_DESC"}, {cas.cpto_reta, totals.lateness, "CPTO_RETA"},
                   {cas.rec_01, totals.columns[0], "REC_01"}, {cas.rec_02, totals.columns[1], "REC_02"},
                   {cas.rec_03, totals.columns[2], "REC_03"}, {cas.rec_04, totals.columns[3], "REC_04"},
                   {cas.rec_05, totals.columns[4], "REC_05"}, {cas.rec_06, totals.columns[5], "REC_06"}};
    for (const auto& [concepto, hours, column] : columns) {
        if (hours <= 0 || concepto.blank()) continue;
        if (&concepto == &cas.rec_06 && concepto == cas.cpto_desc) continue;
        // Hours under a concept that does not exist, one typed in small letters too, would be paid by no payroll:
        // the column is named, and the line's others are paid.
        if (!run.tables.find<Cpt>(concepto)) {
            trace_skipped(run.trace, emp->empleado, fmt::format("Linea {}", number),
                          BadData(fmt::format("CAS:{} {} no existe", column, concepto)));
            continue;
        }
        Nvn nvn = clock_file::attendance(run, *emp, concepto, hours, today);
        run.write(nvn);
    }
    if (run.written() > written) paid_lines.push_back(days);
    return false;
}

}  // namespace

void ogen_tnca(Run& run) {
    run.name_process("Ogen_tnca");
    const std::optional<Cas> cas = run.db.first<Cas>();
    if (!cas) return run.say("NO HAY REGISTROS DE EQUIVALENCIAS DISPONIBLES", "", Icon::none);
    // The sixth column holds the rest time: under the rest time's own concept it would pay the same hours twice.
    if (!cas->rec_06.blank() && cas->rec_06 == cas->cpto_desc) {
        run.trace("CAS:REC_06 es el concepto de CAS:CPTO_DESC: las horas de descanso se pagan una vez");
    }

    const Date today = Date::today();
    PaidLines paid;
    clock_file::read_lines(
        run, [&](std::string_view line, Whole number) { return pay_totals(run, *cas, line, number, today, paid); });
}

}  // namespace dezor

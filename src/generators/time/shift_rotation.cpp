#include "generators/time/shift_rotation.h"

#include "frame/run/run.h"
#include "frame/run/source_dates.h"

namespace dezor {
namespace {

bool rotates_on(const Ptu& ptu, Date date) {
    const bool has_begun = ptu.f_ini.is_set() && ptu.f_ini <= date;
    const bool has_ended = ptu.f_fin.is_set() && ptu.f_fin < date;
    return ptu.tipo_pro == "T" && ptu.tp_per == "C" && has_begun && !has_ended;
}

/// The day on which a block's days run out still belongs to it. Null for a cycle that never moves forward.
const Ptu* block_reaching(Date date, std::span<const Ptu* const> cycle, TraceLog& trace) {
    Date day = cycle.front()->f_ini;
    trace(FMT_COMPILE("fbase#1 {}"), slashed(day));
    for (Date lap_start; day > lap_start;) {
        lap_start = day;
        for (int position = 0; const Ptu* block : cycle) {
            day = day + block->dias;
            trace(FMT_COMPILE("fbase# {}={}"), ++position, slashed(day));
            if (day >= date) return block;
        }
    }
    return nullptr;
}

bool is_readable(const Ptu& ptu) {
    return !ptu.f_ini.is_unreadable() && !ptu.f_fin.is_unreadable();
}

/// A programme whose start or end is a text that is no date has no place in the cycle: it is named and left out.
std::span<const Ptu* const> readable(std::span<const Ptu* const> programs, std::vector<const Ptu*>& kept,
                                     TraceLog& trace) {
    if (std::ranges::all_of(programs, [](const Ptu* ptu) { return is_readable(*ptu); })) return programs;
    for (const Ptu* ptu : programs) {
        if (is_readable(*ptu)) {
            kept.push_back(ptu);
            continue;
        }
        try {
            check_dates(*ptu, ptu->f_ini, ptu->f_fin);
        } catch (const BadData& bad) {
            trace_skipped(trace, ptu->empleado, fmt::format("PTU {}", ptu->cnsptu), bad);
        }
    }
    return kept;
}

}  // namespace

std::optional<Turn> turn_on(Date date, std::string_view employee, std::span<const Ptu* const> programs,
                            TraceLog& trace) {
    trace(FMT_COMPILE("Entra Trae turno Empleado {} fecha ={}"), employee, slashed(date));
    if (employee.empty() || !date.is_set()) return std::nullopt;
    std::vector<const Ptu*> readable_programs;
    programs = readable(programs, readable_programs, trace);

    // Usually every programme of the employee rotates, and the cycle is all of them as they stand.
    const auto rotates = [&](const Ptu* ptu) { return rotates_on(*ptu, date); };
    std::vector<const Ptu*> some;
    std::span<const Ptu* const> cycle = programs;
    if (!std::ranges::all_of(programs, rotates)) {
        std::ranges::copy_if(programs, std::back_inserter(some), rotates);
        cycle = some;
    }
    trace(FMT_COMPILE("RECORDS(QTR) {}"), cycle.size());
    if (cycle.empty()) return std::nullopt;

    if (const Ptu* block = block_reaching(date, cycle, trace)) return Turn{block->turno, block->horario};
    trace("Empleado {} sin turno: los dias de su ciclo suman cero o menos", employee);
    return std::nullopt;
}

std::optional<Turn> o_traeturno(Suite& suite, Date date, std::string_view employee) {
    const Sql selection(
        " SELECT * FROM PTU  WHERE EMPLEADO = ? AND TIPO_PRO = 'T' AND TP_PER = 'C' ORDER BY F_INI,CNS ", employee);
    const std::vector<Ptu> rows = suite.db.all<Ptu>(selection.failing_as(reading_programs));
    std::vector<const Ptu*> programs;
    programs.reserve(rows.size());
    for (const Ptu& ptu : rows) programs.push_back(&ptu);
    return turn_on(date, clipped(employee), programs, suite.trace);
}

}  // namespace dezor

#include "generators/time/shift_rotation.h"

#include <string>
#include <vector>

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

/// Blank for a programme that the cycle can count on.
std::string fault_in(const Ptu& ptu, const ProgramFault& fault_of) {
    try {
        check_dates(ptu, ptu.f_ini, ptu.f_fin);
    } catch (const BadData& bad) {
        return bad.what();
    }
    return fault_of(ptu);
}

/// A programme whose start or end is a text that is no date, or whose block days or codes hold bad data (days read as
/// none or cut, which moves every later block), has no place in the cycle: it is named and left out.
std::span<const Ptu* const> readable(std::span<const Ptu* const> programs, std::vector<const Ptu*>& kept,
                                     TraceLog& trace, const ProgramFault& fault_of) {
    const auto is_sound = [&](const Ptu* ptu) { return fault_in(*ptu, fault_of).empty(); };
    if (std::ranges::all_of(programs, is_sound)) return programs;
    for (const Ptu* ptu : programs) {
        const std::string fault = fault_in(*ptu, fault_of);
        if (fault.empty()) {
            kept.push_back(ptu);
        } else {
            trace_skipped(trace, ptu->empleado, fmt::format("PTU {}", ptu->cnsptu), BadData(fault));
        }
    }
    return kept;
}

}  // namespace

std::optional<Turn> turn_on(Date date, std::string_view employee, std::span<const Ptu* const> programs, TraceLog& trace,
                            const ProgramFault& fault_of) {
    trace(FMT_COMPILE("Entra Trae turno Empleado {} fecha ={}"), employee, slashed(date));
    if (employee.empty() || !date.is_set()) return std::nullopt;
    std::vector<const Ptu*> readable_programs;
    programs = readable(programs, readable_programs, trace, fault_of);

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

    const Ptu* block = block_reaching(date, cycle, trace);
    if (!block) {
        trace("Empleado {} sin turno: los dias de su ciclo suman cero o menos", employee);
        return std::nullopt;
    }
    // A block of days below nothing takes the cycle back: the blocks after it come round on other days than those
    // programmed, or never, and the employee would be paid by another schedule unseen.
    const auto backwards = std::ranges::find_if(cycle, [](const Ptu* ptu) { return ptu->dias < 0; });
    if (backwards == cycle.end()) return Turn{block->turno, block->horario};
    trace("Empleado {} sin turno: el programa PTU {} de su ciclo tiene {} dias", employee, (*backwards)->cnsptu,
          (*backwards)->dias);
    return std::nullopt;
}

std::optional<Turn> o_traeturno(Suite& suite, Date date, std::string_view employee) {
    const Sql selection(
        " SELECT * FROM PTU  WHERE EMPLEADO = ? AND TIPO_PRO = 'T' AND TP_PER = 'C' ORDER BY F_INI,CNS ", employee);
    std::vector<Ptu> rows;
    std::vector<std::string> faults;  // beside each row: what bad data it holds, blank for none
    Rows<Ptu> selected = suite.db.select<Ptu>(selection.failing_as(reading_programs));
    for (Ptu ptu; selected.next_into(ptu);) {
        rows.push_back(ptu);
        faults.push_back(selected.fault());
    }
    std::vector<const Ptu*> programs;
    programs.reserve(rows.size());
    for (const Ptu& ptu : rows) programs.push_back(&ptu);
    const auto fault_of = [&](const Ptu& ptu) { return faults[static_cast<std::size_t>(&ptu - rows.data())]; };
    return turn_on(date, clipped(employee), programs, suite.trace, fault_of);
}

}  // namespace dezor

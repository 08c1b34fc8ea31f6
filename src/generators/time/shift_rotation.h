#pragma once

#include <functional>
#include <optional>
#include <span>

#include "platform/dictionary/calendars.h"
#include "platform/suite/suite.h"

namespace dezor {

/// A shift and a schedule, by the program's whole codes: two schedules may share their first two characters.
struct Turn {
    Text<4> turno{};
    Text<4> horario{};
};

inline constexpr FailureForm reading_programs{.prompt = "{detail}"};

/// The bad data that a program holds, "PTU:DIAS no es un numero"; blank for a sound one.
using ProgramFault = std::function<std::string(const Ptu&)>;

/// The turn that an employee works on a date, given all of that employee's programs in their order. The programs valid
/// on the date follow one another in a cycle, from the start of the earliest. Every step leaves a trace line.
std::optional<Turn> turn_on(Date date, std::string_view employee, std::span<const Ptu* const> programs, TraceLog& trace,
                            const ProgramFault& fault_of);

/// The same for another module, which asks about one employee.
std::optional<Turn> o_traeturno(Suite& suite, Date date, std::string_view employee);

}  // namespace dezor

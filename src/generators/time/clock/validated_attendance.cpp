#include "generators/time/clock/validated_attendance.h"

#include <unordered_set>

#include "generators/time/clock/clock_file.h"
#include "generators/time/clock/clock_lines.h"
#include "generators/time/common.h"
#include "generators/time/shift_rotation.h"
#include "platform/suite/table_export.h"

namespace dezor {
namespace {

using clock_file::ClockStaff;
using clock_file::Punch;
using clock_file::Stay;

constexpr Time end_of_day(24, 0);
/// The engine's reason follows the system's words, which alone do not say why the novelty could not be written.
constexpr Sender adding_hours{{.prompt = "Error al crear NVN: {error}: {detail}"}};

/// What lies within one date of a stay at work.
struct DayPart {
    Date date;
    Time from;
    Time to;
};

/// The hour bands of each schedule and day class, earliest first.
class Bands {
public:
    explicit Bands(Tables& tables) {
        const Sql bands(" SELECT * FROM HCP  ORDER BY H_INI,H_FIN ");
        Rows<Hcp> rows = tables.db.select<Hcp>(bands.failing_as(reading_schedules));
        for (const Hcp& hcp : rows) {
            const std::string key = key_of(hcp.horario, hcp.clase_dia);
            by_day_[key].push_back(hcp);
            if (hcp.h_fin.is_set()) banded_.emplace(hcp.horario);
            if (!rows.is_sound()) faults_.try_emplace(key, rows.fault());
            // A night band typed as one, from 22:00 to 06:00, overlaps no time of any date and would pay no hour of
            // the night. A concept that a schedule pays by the day has no band at all.
            if (hcp.h_fin.is_set() && hcp.h_fin < hcp.h_ini) faults_.try_emplace(key, "HCP:H_FIN anterior a HCP:H_INI");
            // Hours under a concept that does not exist, one typed in small letters too, are paid by no payroll. A
            // concept paid by the day has no band, and no stay is paid by it.
            if (hcp.h_fin.is_set() && !tables.find<Cpt>(hcp.concepto)) {
                faults_.try_emplace(key, fmt::format("HCP:CONCEPTO {} no existe", hcp.concepto));
            }
        }
    }

    const std::vector<Hcp>& of(std::string_view horario, std::string_view clase_dia) const {
        static const std::vector<Hcp> none;
        const auto found = by_day_.find(key_of(horario, clase_dia));
        return found == by_day_.end() ? none : found->second;
    }

    /// Whether the schedule has a band on any class of day: one that pays by the day alone has none.
    bool has_bands(std::string_view horario) const { return banded_.contains(std::string(horario)); }

    /// What bad data a band of that schedule and day class holds; blank for none.
    std::string fault_of(std::string_view horario, std::string_view clase_dia) const {
        const auto found = faults_.find(key_of(horario, clase_dia));
        return found == faults_.end() ? std::string() : found->second;
    }

private:
    std::unordered_map<std::string, std::vector<Hcp>> by_day_;
    std::unordered_map<std::string, std::string> faults_;
    std::unordered_set<std::string> banded_;
};

/// The time that a stay paid, in hundredths of a second from the start of day 0, and the record that paid it.
struct PaidStay {
    Whole from;
    Whole to;
    Whole record;
};

/// An employee whom the file names, with that employee's shift programmes once a stay needs them, and the stays that
/// the file has paid so far.
struct Staff {
    const ClockStaff* emp = nullptr;
    std::vector<const Ptu*> programs{};
    std::vector<PaidStay> paid{};
};

/// What the records of a run look up, each table read when the first record needs it. Every record looks its employee
/// up, and most then their programmes, so one map finds both.
class Lookups {
public:
    explicit Lookups(Tables& tables) : tables_(tables) {}

    /// Null for a code that names nobody.
    Staff* staff(std::string_view empleado) {
        if (!staff_read_) {
            const std::deque<ClockStaff>& employees = tables_.all<ClockStaff>();
            staff_.reserve(employees.size());
            for (const ClockStaff& emp : employees) staff_.try_emplace(emp.empleado, Staff{&emp});
            staff_read_ = true;
        }
        return find(clipped(empleado));
    }

    std::span<const Ptu* const> programs_of(const Staff& staff) {
        if (!programs_read_) {
            tables_.load<Ptu>(reading_programs);
            // The programmes come in employee order, so one look-up serves each employee's run of them.
            std::optional<std::string_view> held;
            Staff* holder = nullptr;
            for (const Ptu& ptu : tables_.all<Ptu>()) {
                if (held != std::string_view(ptu.empleado)) {
                    held = ptu.empleado;
                    holder = find(*held);
                }
                if (holder) holder->programs.push_back(&ptu);
            }
            programs_read_ = true;
        }
        return staff.programs;
    }

    /// Blank for a programme that holds no bad data.
    std::string fault_of(const Ptu& ptu) {
        try {
            tables_.check(ptu);
        } catch (const BadData& bad) {
            return bad.what();
        }
        return {};
    }

    const Bands& bands() {
        if (!bands_) bands_ = &tables_.cached<Bands>();
        return *bands_;
    }

private:
    Staff* find(std::string_view empleado) {
        const auto found = staff_.find(empleado);
        return found == staff_.end() ? nullptr : &found->second;
    }

    Tables& tables_;
    std::unordered_map<std::string_view, Staff> staff_;
    bool staff_read_ = false;
    bool programs_read_ = false;
    const Bands* bands_ = nullptr;
};

/// Reports what is wrong with one record, in the trace log and on the list for the user.
struct Inconsistencies {
    /// True, for a record that goes no further.
    bool add(const std::string& text) const {
        trace.write(text);
        list.push_back(
            {std::to_string(position), punch.empleado.str(), clock_file::names_in(line).str(), Text<128>(text).str()});
        return true;
    }

    TraceLog& trace;
    std::vector<ExportedRow>& list;
    Whole position;
    std::string_view line;
    const Punch& punch;
};

Turn turn_of(Run& run, Lookups& lookups, const Staff& staff, Date date, const Inconsistencies& inconsistencies) {
    const ClockStaff& emp = *staff.emp;
    const auto fault_of = [&](const Ptu& ptu) { return lookups.fault_of(ptu); };
    Turn turn = turn_on(date, emp.empleado, lookups.programs_of(staff), run.trace, fault_of).value_or(Turn{});
    run.trace(FMT_COMPILE("sale EMPLEADO {} Trae Turno = {} horario\" {}"), emp.empleado, turn.turno, turn.horario);
    if (turn.turno.blank() || turn.horario.blank()) {
        inconsistencies.add("Programacion de turno no encontrada para el " + fnsqlfmt(slashed(date)));
    }
    return turn;
}

/// Here a date has no default class: the shift calendar must list it.
Text<2> day_class(Run& run, const ClockStaff& emp, Date date, const Inconsistencies& inconsistencies) {
    const Dnt* dnt = run.tables.find<Dnt>(emp.clase_nom, date);
    if (dnt && !dnt->clase_dia.blank()) return dnt->clase_dia;
    inconsistencies.add(fmt::format("Clase de dia para el {} No definido ", fnsqlfmt(date)));
    return {};
}

/// Where bands overlap, no moment is paid twice: each counts only what lies after the one before it.
void pay_bands(Run& run, const ClockStaff& emp, const DayPart& part, const std::vector<Hcp>& bands) {
    Time from = part.from;
    for (const Hcp& band : bands) {
        const Time start = std::max(from, band.h_ini);
        const Time end = std::min(part.to, band.h_fin);
        if (band.h_ini >= part.to || band.h_fin <= part.from || end < start) continue;

        const double hours = rounded(static_cast<double>(end - start) / Time::per_hour, Unit::cents);
        run.trace(FMT_COMPILE("Calcula horas desde  {} Hasta {} = {:.4f}"), start.number(), end.number(), hours);
        run.trace(FMT_COMPILE("Graba Novedad Concepto = {} Valor = {}"), band.concepto, hours);
        Nvn nvn = clock_file::attendance(run, emp, band.concepto, hours, part.date);
        run.write(nvn, adding_hours);
        from = Time::from_number(end.number() + 1);
    }
}

/// A night that passes midnight keeps the schedule on which it began, but each date has its own day class.
void pay_stay(Run& run, Lookups& lookups, const Staff& staff, const Stay& stay,
              const Inconsistencies& inconsistencies) {
    const ClockStaff& emp = *staff.emp;
    run.trace(FMT_COMPILE("Horae {} Horas {}"), stay.entry.number(), stay.exit.number());
    Turn turn = turn_of(run, lookups, staff, stay.date, inconsistencies);
    // Stays were always valued by the first two characters of the program's schedule: where the whole code has no
    // bands of its own, those still value it.
    if (const Text<2> first_two(turn.horario);
        !lookups.bands().has_bands(turn.horario) && !first_two.blank() && lookups.bands().has_bands(first_two)) {
        turn.horario = Text<4>(first_two.str());
    }

    const bool passes_midnight = stay.exit < stay.entry;
    const Date last_date = passes_midnight ? stay.date + 1 : stay.date;
    const DayPart first{stay.date, stay.entry, passes_midnight ? end_of_day : stay.exit};
    run.trace(FMT_COMPILE("Fechai {}"), stay.date.number());
    run.trace(FMT_COMPILE("fechaf# {}"), last_date.number());
    run.trace(FMT_COMPILE("horad# {} horah# {}"), first.from.number(), first.to.number());
    std::vector<std::pair<DayPart, Text<2>>> parts{{first, day_class(run, emp, first.date, inconsistencies)}};
    if (passes_midnight) {
        const DayPart second{last_date, Time(), stay.exit};
        parts.emplace_back(second, day_class(run, emp, second.date, inconsistencies));
    }
    // A schedule that is no schedule of bands, one typed in small letters too, would pay the stay nothing.
    if (!turn.horario.blank() && !lookups.bands().has_bands(turn.horario)) {
        inconsistencies.add(fmt::format("Horario {} sin franjas horarias", turn.horario));
        return;
    }
    // A band whose start, end or hours are no number could pay any hours, or none: the stay is paid whole or not.
    for (const auto& [part, clase_dia] : parts) {
        const std::string fault = lookups.bands().fault_of(turn.horario, clase_dia);
        if (!fault.empty()) {
            inconsistencies.add(fmt::format("Horario {} clase de dia {}: {}", turn.horario, clase_dia, fault));
            return;
        }
    }
    for (const auto& [part, clase_dia] : parts) {
        const std::vector<Hcp>& bands = lookups.bands().of(turn.horario, clase_dia);
        // Time worked on a class of day that the schedule has no band for, a holiday on a plan of ordinary days, has
        // no concept to be paid by. A class that is no class has its own line already.
        if (bands.empty() && !clase_dia.blank() &&
            part.to.seconds_since_midnight() > part.from.seconds_since_midnight()) {
            inconsistencies.add(fmt::format("Horario {} sin franjas para la clase de dia {} del {}", turn.horario,
                                            clase_dia, fnsqlfmt(slashed(part.date))));
        }
        pay_bands(run, emp, part, bands);
    }
}

PaidStay span_of(const Stay& stay, Whole record) {
    const Whole day = static_cast<Whole>(stay.date.number()) * Time::per_day;
    const Whole exit_day = stay.exit < stay.entry ? day + Time::per_day : day;
    return {day + stay.entry.number(), exit_day + stay.exit.number(), record};
}

/// Nobody is at work twice at once: a record repeated, or one that overlaps a stay already paid, would pay the same
/// hours again. Null for a stay that overlaps none.
const PaidStay* overlapped(const Staff& staff, const PaidStay& stay) {
    const auto overlaps = [&](const PaidStay& paid) { return paid.from < stay.to && stay.from < paid.to; };
    const auto found = std::ranges::find_if(staff.paid, overlaps);
    return found == staff.paid.end() ? nullptr : &*found;
}

/// Whoever is in the file is paid in this run, of whatever payroll or state. Whether the record was left out.
bool take_punch(Run& run, Lookups& lookups, const Punch& punch, const Inconsistencies& inconsistencies) {
    Staff* staff = lookups.staff(punch.empleado);
    if (!staff) return inconsistencies.add("Empleado no encontrado: " + punch.empleado.str());
    try {
        run.tables.check(*staff->emp);
    } catch (const BadData& bad) {
        return inconsistencies.add(clock_file::named_in_emp(bad));
    }

    run.trace(FMT_COMPILE("FECHA = {}"), fnsqlfmt(std::string(trimmed(punch.fecha))));
    if (!punch.stay) return inconsistencies.add(punch.inconsistency);
    const PaidStay span = span_of(*punch.stay, inconsistencies.position);
    if (const PaidStay* paid = overlapped(*staff, span)) {
        return inconsistencies.add(fmt::format("Marcacion superpuesta con la del registro {}", paid->record));
    }
    const Whole written = run.written();
    pay_stay(run, lookups, *staff, *punch.stay, inconsistencies);
    if (run.written() > written) staff->paid.push_back(span);
    return false;
}

}  // namespace

void ogen_tnca_val(Run& run) {
    run.name_process("Ogen_Tnca_val");
    std::vector<ExportedRow> list;
    Lookups lookups(run.tables);
    // A line that cannot be read at all is on the list as well, which is what the clerk goes through.
    const auto unread = [&](std::string_view line, Whole number, std::string_view reason) {
        list.push_back({std::to_string(number), visible(clock_file::parse_punch(line).empleado.str()),
                        visible(clock_file::names_in(line).str()), fmt::format("Linea omitida: {}", reason)});
    };
    clock_file::read_lines(
        run,
        [&](std::string_view line, Whole number) {
            const Punch punch = clock_file::parse_punch(line);
            return take_punch(run, lookups, punch, {run.trace, list, number, line, punch});
        },
        unread);
    // A run with nothing to list still empties the list, so that an earlier run's list is never taken for this one's.
    exportar(run.action, {"Registro", "Empleado", "Nombre del Empleado", "Inconsistencia"}, list,
             "Inconsistencias en Importacion");
}

}  // namespace dezor

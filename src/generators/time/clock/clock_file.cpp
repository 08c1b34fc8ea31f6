#include "generators/time/clock/clock_file.h"

#include "frame/run/novelty_rules.h"
#include "generators/time/clock/clock_lines.h"
#include "platform/files/input_file.h"

namespace dezor::clock_file {
namespace {

/// The progress bar is full after this many.
constexpr Whole usual_lines = 500;

/// A clock writes lines of 120 or 130 characters. One much longer is no clock's, and is left out without being held.
constexpr std::size_t longest_line = 4096;

/// Why a line is no line of a clock file, whatever its layout; blank for one that may be.
std::string fault_of(const InputFile::TextLine& line) {
    if (line.length > longest_line) return fmt::format("tiene {} caracteres, mas de {}", line.length, longest_line);
    return clock_file::unreadable(line.text);
}

/// A file that cannot be opened or read at all gives no lines, and whoever launched the run is told why. One that
/// fails halfway fails the run, which would be incomplete.
void take_lines(Run& run, const std::filesystem::path& path, const TakeLine& take, const UnreadLine& unread) {
    std::optional<InputFile> file;
    std::optional<InputFile::TextLine> line;
    run.suite.skipped_lines.reset();
    const char* failed = "abrir";
    try {
        // Each line read from the trace log would add a line to it: the run would never come to its end.
        ensure_not_kept(path);
        file.emplace(path);
        failed = "leer";
        line = file->next_text_line(longest_line);
    } catch (const FileError& error) {
        const std::string reason =
            fmt::format("No se pudo {} el archivo del reloj {}: {}", failed, path.string(), error.reason);
        if (!run.suite.unattended()) return run.trace.write(reason);
        run.suite.stop(reason);
        return;
    }
    Whole& skipped = run.suite.skipped_lines.emplace(0);
    Progress progress(run.suite, usual_lines);
    for (Whole number = 1; line; ++number) {
        progress.step();
        const std::string fault = fault_of(*line);
        if (!fault.empty() && unread) unread(line->text, number, fault);
        if (fault.empty() ? take(line->text, number) : left_out(run, number, fault)) ++skipped;
        try {
            line = file->next_text_line(longest_line);
        } catch (const FileError& error) {
            throw Failure(fmt::format("No se pudo leer el archivo del reloj {} despues de la linea {}: {}",
                                      path.string(), number, error.reason));
        }
    }
}

}  // namespace

void read_lines(Run& run, const TakeLine& take, const UnreadLine& unread) {
    if (!run.tables.find<Tnm>(run.key.tipo_nom)) return run.say("Ciclo de Nomina no definido", "", Icon::none);
    const std::string_view path = clipped(run.glo.string);
    if (path.empty()) return run.say("Archivo del Reloj no definido", "", Icon::none);

    run.number_rows_from(0);
    run.tables.narrow<ClockStaff>(select_columns(ClockStaff::table()) + Sql(" FROM EMP"));
    take_lines(run, local_path(path), take, unread);
    if (run.written() == 0) run.say("Novedades de Control de Asistencia no generadas", "", Icon::none);
}

bool left_out(Run& run, Whole number, std::string_view reason) {
    run.trace("Linea {} del archivo del reloj omitida: {}", number, reason);
    return true;
}

std::string named_in_emp(const BadData& bad) {
    const std::string_view fault = bad.what();
    const std::string_view read_as = ClockStaff::table().name;
    if (!fault.starts_with(read_as)) return std::string(fault);
    return fmt::format("EMP{}", fault.substr(read_as.size()));
}

// The clock books its hours to the post and place of work: a code added to those must be read into ClockStaff and
// copied below, or its rows would carry it blank.
static_assert(workplace_fields.size() == 7, "ClockStaff and attendance() carry the seven codes of a workplace");

Nvn attendance(const Run& run, const ClockStaff& staff, std::string_view concepto, double hours, Date day) {
    Nvn nvn = run.novelty(Emp{.empleado = staff.empleado, .nrocontrato = staff.nrocontrato}, concepto);
    nvn.horas = hours;
    nvn.f_novedad = day;
    nvn.org = {.dpto = staff.dpto,
               .ccosto = staff.ccosto,
               .oficio = staff.oficio,
               .area = staff.area,
               .grupo = staff.grupo,
               .subgrupo = staff.subgrupo,
               .ubicacion = staff.ubicacion};
    return nvn;
}

}  // namespace dezor::clock_file

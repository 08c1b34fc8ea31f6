/*
 * Lays out the fixed-width line by which a loan is paid out, and decides whether a payout file
 * already on disk may be replaced. The writer and the checker share one format:
 * objection_to_replacing cuts the borrower and the loan number out of each line at the offsets
 * that disbursement_record gives them, and pads and encodes the database's own values the same way
 * before comparing. The check can also run later from text alone: payout_check_facts writes the
 * deleted loans down, and objection_as_kept reads them back and asks the same question.
 */
#include "loans/disbursement_file.h"

#include <algorithm>
#include <unordered_map>

#include "platform/dictionary/employees.h"
#include "platform/files/input_file.h"
#include "platform/files/windows_1252.h"
#include "platform/suite/kept_files.h"

namespace dezor::loans {

const Setting kvlg_nativa_mch{"Tnp:Tp_nv Ogen_Tnp Dezor:WinFCT", "Kvlg:NativaMCH",
                              "Interface con Contabilidad y Tesoreria Nativa", Setting::numeric};

const Setting msp_mnj_forma_dscto{"Tnp:Tp_nv Ogen_Tnp Dezor:WinFCT", "MSP:MnjFormaDscto",
                                  "Manejar la forma de descuento Caja/Nomina", "Alfanurica", "N"};

bool pays_out_by_file(const Fpf* fpf) {
    return fpf && (fpf->form_pag.is("R") || fpf->form_pag.is("O"));
}

std::filesystem::path disbursement_path(const Pmp& pmp, const RunKey& key) {
    return local_path(pmp.archivo.str() + payroll_part(key.tipo_nom.str(), key.clase_nom.str()));
}

std::string payroll_part(std::string_view tipo_nom, std::string_view clase_nom) {
    return file_name_part(fmt::format("{}{}", clipped(tipo_nom), clipped(clase_nom)));
}

namespace {

// The widths in disbursement_record added up: 12 + 1 + 6 for the date + 10 + 10 + 12 + 8. A field
// that changes its width moves this sum and the offsets read in objection_to_replacing.
constexpr std::size_t record_size = 59;

/// A line break in a text would end the loan's line there, and whoever reads the file take the rest for a loan.
std::string in_one_line(std::string text) {
    // Each break becomes one blank and is not removed, so the fields after it keep their offsets.
    std::ranges::replace_if(
        text, [](char letter) { return letter == '\r' || letter == '\n'; }, ' ');
    return to_windows_1252(text);
}

std::string shown(std::string_view field) {
    const std::string text = from_windows_1252(field);
    return std::string(clipped(text));
}

}  // namespace

std::string disbursement_record(const Msp& msp) {
    const double valor = rounded(msp.valor, Unit::whole);
    // Tested after rounding: 9999999999.6 becomes 10000000000, eleven digits, and is refused.
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(valor >= 0 && valor < 1e10)) {
        throw Failure(fmt::format("El valor {} del prestamo {} no cabe en PREEXT:VALOR", msp.valor, msp.n_prestamo));
    }
    // The date goes in as day, month and two-digit year: 5 March 2024 gives 050324.
    const auto [year, month, day] = msp.f_aprobado.parts();
    std::string record = fmt::format("{}{}{:02}{:02}{:02}{:010}{}{}{}", padded(msp.empleado, 12),
                                     padded(msp.formapago, 1), day, month, year % 100, truncated(valor),
                                     padded(msp.proveedor, 10), padded(msp.n_prestamo, 12), padded(msp.usuario, 8));
    return in_one_line(std::move(record));
}

std::string objection_to_replacing(Database& db, const std::filesystem::path& path, int descriptor,
                                   std::span<const Msp> deleted) {
    std::error_code unknown;
    if (!std::filesystem::exists(path, unknown)) return "";
    InputFile present = descriptor >= 0 ? InputFile(path, descriptor) : InputFile(path);
    std::vector<std::string> lines;
    while (const std::optional<std::string_view> line = present.next_line()) {
        if (!line->empty()) lines.emplace_back(*line);
    }
    // A file without loan lines has nothing to lose, so the loans need not be read.
    if (lines.empty()) return "";

    // A loan is known by its number; a line of another borrower is another database's, or out of date, unless the
    // borrower here is no one, as a row that another program spoiled may name.
    std::unordered_map<std::string, const Msp*> loans;
    // Read without regard to state, so that a line of a loan closed since is still recognised. The
    // map points into this vector, which must outlive it.
    const std::vector<Msp> all = db.all<Msp>(Sql("SELECT MSP.N_PRESTAMO, MSP.EMPLEADO FROM MSP"));
    for (const Msp& msp : all) loans.try_emplace(in_one_line(padded(msp.n_prestamo, 12)), &msp);
    // Added after the table's rows: try_emplace keeps the first entry, so a loan still stored wins
    // over a deleted one of the same number.
    for (const Msp& msp : deleted) loans.try_emplace(in_one_line(padded(msp.n_prestamo, 12)), &msp);
    for (const std::string& line : lines) {
        // Must come before the cuts below: substr throws when its start lies beyond the end of a
        // shorter line.
        if (line.size() != record_size) return "una linea que no es de un prestamo";
        const std::string_view empleado = std::string_view(line).substr(0, 12);
        const std::string_view n_prestamo = std::string_view(line).substr(39, 12);
        const auto found = loans.find(std::string(n_prestamo));
        if (found == loans.end()) {
            return fmt::format("el prestamo {} del empleado {}, que no es de esta base de datos", shown(n_prestamo),
                               shown(empleado));
        }
        const Msp& msp = *found->second;
        if (in_one_line(padded(msp.empleado, 12)) != empleado && db.find<Emp>(msp.empleado)) {
            return fmt::format("el prestamo {} del empleado {}, que en esta base de datos es del empleado {}",
                               shown(n_prestamo), shown(empleado), clipped(msp.empleado));
        }
    }
    return "";
}

const std::string payout_file_check = "PREEXT";

std::string payout_check_facts(std::span<const Msp> deleted) {
    std::string facts;
    // The closing line feed marks a loan as whole; deleted_loans takes only what ends in one.
    for (const Msp& msp : deleted) facts += fmt::format("{}\t{}\n", clipped(msp.n_prestamo), clipped(msp.empleado));
    return facts;
}

namespace {

/// The loans that `facts` names. A loan cut off at the end of what the row could hold is left out: its line is then
/// taken for another database's and the file left as it is, with a word.
std::vector<Msp> deleted_loans(std::string_view facts) {
    std::vector<Msp> deleted;
    for (std::size_t end = facts.find('\n'); end != std::string_view::npos; end = facts.find('\n')) {
        const std::string_view line = facts.substr(0, end);
        // Only the view moves on; `line` still points at the same characters.
        facts.remove_prefix(end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        Msp msp;
        msp.n_prestamo = line.substr(0, tab);
        msp.empleado = line.substr(tab + 1);
        deleted.push_back(std::move(msp));
    }
    return deleted;
}

std::string objection_as_kept(Database& db, const std::filesystem::path& path, int descriptor, std::string_view facts) {
    std::string objection;
    try {
        objection = objection_to_replacing(db, path, descriptor, deleted_loans(facts));
    } catch (const std::exception& unread) {
        // A file that cannot be read counts as an objection, so an error here never passes for
        // consent.
        objection = fmt::format("no se pudo leer ({})", unread.what());
    }
    if (objection.empty()) return objection;
    return fmt::format(
        "lleva {}. Los prestamos que esta generacion paga por archivo no estan en ninguno: una vez "
        "pagado y retirado el archivo, extraiga el envio y generelo de nuevo",
        objection);
}

// The variable exists for its initializer, which hands over the check at start-up. It must stay
// below payout_file_check, since objects of one source file are initialized in order of
// definition.
const bool payout_file_checked = (check_replacements(payout_file_check, objection_as_kept), true);

}  // namespace

bool disbursement_carries_borrower_of(const Msp& msp) {
    // Counted after encoding, where a character takes one byte, as the line itself is measured.
    return to_windows_1252(clipped(msp.empleado)).size() <= 12;
}

}  // namespace dezor::loans

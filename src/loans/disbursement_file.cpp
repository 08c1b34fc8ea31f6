#include "loans/disbursement_file.h"

#include <algorithm>

#include "platform/files/windows_1252.h"

namespace dezor::loans {

std::filesystem::path disbursement_path(const Pmp& pmp, const RunKey& key) {
    return local_path(pmp.archivo.str() + payroll_part(key.tipo_nom.str(), key.clase_nom.str()));
}

std::string payroll_part(std::string_view tipo_nom, std::string_view clase_nom) {
    return file_name_part(fmt::format("{}{}", clipped(tipo_nom), clipped(clase_nom)));
}

std::string disbursement_record(const Msp& msp) {
    const double valor = rounded(msp.valor, Unit::whole);
    if (!(valor >= 0 && valor < 1e10)) {
        throw Failure(fmt::format("El valor {} del prestamo {} no cabe en PREEXT:VALOR", msp.valor, msp.n_prestamo));
    }
    const auto [year, month, day] = msp.f_aprobado.parts();
    std::string record = fmt::format("{}{}{:02}{:02}{:02}{:010}{}{}{}", padded(msp.empleado, 12),
                                     padded(msp.formapago, 1), day, month, year % 100, truncated(valor),
                                     padded(msp.proveedor, 10), padded(msp.n_prestamo, 12), padded(msp.usuario, 8));
    // A line break in a text would end the loan's line there, and whoever reads the file take the rest for a loan.
    std::ranges::replace_if(
        record, [](char letter) { return letter == '\r' || letter == '\n'; }, ' ');
    return to_windows_1252(record);
}

bool disbursement_carries_borrower_of(const Msp& msp) {
    return to_windows_1252(clipped(msp.empleado)).size() <= 12;
}

}  // namespace dezor::loans

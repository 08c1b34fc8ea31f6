/*
 * Reads the open commitments of one class and batch for a browse, together with their lines and
 * the names shown beside them. The full list and the re-reading of a single commitment start from
 * the same statement, so both agree on what counts as open. The rows read are then thinned out in
 * memory by what they still owe on the suite's date, glo.f_id. No rows are kept between calls.
 */
#include "windows/treasury/commitment_listing.h"

namespace dezor::treasury {
namespace {

// Rounding to cents keeps floating-point residue from passing for a balance: 0.3 less a paid 0.1 +
// 0.2 gives 0, not a tiny negative. At most one day count is above zero: due on the 10th and seen
// on the 15th gives 5 overdue and 0 to go, and on the due date itself both are 0.
Standing standing(double total, double paid, Date due, Date reference) {
    return {.saldo = rounded(total - paid, Unit::cents),
            .days_overdue = std::max(reference - due, 0),
            .days_to_go = std::max(due - reference, 0)};
}

}  // namespace

Standing standing_of(const Fct& fct, Date reference) {
    return standing(fct.vr_total, fct.acum_pag, fct.f_vence, reference);
}

// A line is dated by its own f_p_c, not by the commitment's f_vence.
Standing standing_of(const Fcti& line, Date reference) {
    return standing(line.vr_total, line.acum_pag, line.f_p_c, reference);
}

CommitmentListing::CommitmentListing(Suite& suite, std::string_view clase, std::string_view idafiliado,
                                     std::string_view mode)
    : suite_(suite), clase_(clase), idafiliado_(idafiliado), due_only_(same_in_any_case(mode, "Programadas")) {}

/// The title reads the class in any case; the listing takes the class exactly as the caller gave it.
std::string CommitmentListing::title() const {
    if (clase_.is("P")) return "Cuentas Por Pagar";
    return clase_.is("C") ? "Cuentas Por Cobrar" : "Compromisos Financieros";
}

std::string CommitmentListing::mode_text() const {
    return due_only_ ? fmt::format("Programadas al {}", suite_.glo.f_id) : "General";
}

// The brackets round the two ESTADO tests are needed: AND binds tighter than OR, so without them
// rows of null state would come from other companies and classes.
Sql CommitmentListing::of_the_batch() const {
    // A commitment of no state is as open as one of a blank state.
    return Sql(
        "SELECT * FROM FCT A WHERE A.COMPANIA = ? AND A.CLASE = ? AND (A.ESTADO = ' ' OR A.ESTADO IS NULL) AND"
        " A.IDAFILIADO = ?",
        suite_.glo.ciausr, clase_, idafiliado_);
}

std::vector<Fct> CommitmentListing::commitments(Order order, std::string_view invoice) const {
    Sql sql = of_the_batch();
    sql += order == Order::by_third_party ? Sql(" ORDER BY IDTERCERO, N_FACTURA") : Sql(" ORDER BY N_FACTURA");

    // The number is sought here rather than with LIKE, which heeds case on one engine and not on the other.
    std::vector<Fct> listed = suite_.db.all<Fct>(sql.failing_as({.prompt = "{statement}"}));
    std::erase_if(listed, [&](const Fct& fct) {
        return !shows(standing_of(fct, suite_.glo.f_id)) || !contains_in_any_case(fct.n_factura, trimmed(invoice));
    });
    return listed;
}

// Narrowing the batch's statement by key means that a commitment closed or moved to another batch
// since comes back empty, just as a deleted one does. One paid in full also does under
// "Programadas", but not in the general mode, where a zero balance is still shown.
std::optional<Fct> CommitmentListing::as_it_stands(const Fct& fct) const {
    const Sql sql = of_the_batch() + Sql(" AND A.CNSFCT = ?", fct.cnsfct);
    std::optional<Fct> now = suite_.db.first<Fct>(sql.failing_as({.prompt = "{statement}"}));
    if (now && !shows(standing_of(*now, suite_.glo.f_id))) now.reset();
    return now;
}

std::vector<Fcti> CommitmentListing::lines_of(const Fct& fct) const {
    std::vector<Fcti> listed =
        suite_.db.all<Fcti>(Sql("SELECT * FROM FCTI WHERE FCTI.CNSFCT = ? ORDER BY N_CUOTA", fct.cnsfct));
    // Lines are judged one by one on their own balance and date, so a listed commitment may have
    // fewer lines here than are stored.
    std::erase_if(listed, [&](const Fcti& line) { return !shows(standing_of(line, suite_.glo.f_id)); });
    return listed;
}

/// What was overpaid is never shown.
bool CommitmentListing::shows(const Standing& standing) const {
    // No days to go covers both due today and overdue; a row due tomorrow has 1 and is left out.
    return due_only_ ? standing.saldo > 0 && standing.days_to_go == 0 : standing.saldo >= 0;
}

std::string CommitmentListing::third_party_name(const Fct& fct) const {
    return suite_.db.find<Pro>(fct.idtercero).value_or(Pro{}).razonsocial.str();
}

std::string CommitmentListing::staff_name(const Text<20>& codigo) const {
    const Fun fun = suite_.db.find<Fun>(codigo).value_or(Fun{});
    return std::string(clipped(fmt::format("{} {}", fun.nombre1, fun.nombre2)));
}

std::string CommitmentListing::imputation_name(const Fcti& line) const {
    return suite_.db.find<Ipf>(suite_.glo.ciausr, line.imputacion).value_or(Ipf{}).descripcion.str();
}

}  // namespace dezor::treasury

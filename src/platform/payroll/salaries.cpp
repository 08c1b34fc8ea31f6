/*
 * Reads an employee's salary rows and their parts, and decides which concepts a grouping takes in.
 * That membership rule exists twice, in memory in `is_in_grouping` and as SQL in
 * `concepts_of_grouping`; the two must change together, or sums made in the database would differ
 * from those made here. The `require_` functions turn a setting that matches nothing into an
 * error.
 */
#include "platform/payroll/salaries.h"

#include <algorithm>
#include <set>

#include "platform/dictionary/savings.h"
#include "platform/values/failure.h"

namespace dezor {
namespace {

double sum_in_grouping(Tables& tables, const auto& parts, std::string_view grouping) {
    double sum = 0;
    for (const auto* part : parts) {
        if (is_in_grouping(tables, grouping, part->concepto)) sum += part->valor;
    }
    return sum;
}

}  // namespace

std::span<const Hsl* const> salary_history(Tables& tables, const Emp& emp) {
    return tables.having<&Hsl::empleado>(emp.empleado);
}

const Hsl* o_cnshsl(Tables& tables, const Emp& emp) {
    const auto history = salary_history(tables, emp);
    for (const Hsl* hsl : history) {
        // The first row with the employee's number wins. The fallback to `back()` gives the latest
        // only because the history is ordered oldest first.
        if (hsl->cnshsl == emp.cnshsl) return hsl;
    }
    return history.empty() ? nullptr : history.back();
}

double o_factor(Tables& tables, std::string_view jornada) {
    const Jor* jor = tables.find<Jor>(jornada);
    // A missing code or a factor of 0 counts as a full day, so multiplying or dividing by the
    // result is harmless.
    return jor && jor->factor != 0 ? jor->factor : 1;
}

double o_fcthsl(Tables& tables, const Hsl& hsl) {
    const Emph* emph = tables.find<Emph>(hsl.cnsemd, hsl.empleado);
    return emph && emph->factor != 0 ? emph->factor : 1;
}

double o_salempc(Tables& tables, const Hsl& hsl, std::string_view grouping) {
    return sum_in_grouping(tables, tables.having<&Empc::empleado, &Empc::cnsempb>(hsl.empleado, hsl.cnsempb), grouping);
}

double o_salempm(Tables& tables, const Hsl& hsl, const Tnm& tnm, std::string_view grouping) {
    const auto subjects = tables.having<&Empm::cnsemph, &Empm::empleado>(hsl.cnsemd, hsl.empleado);
    const double sum = sum_in_grouping(tables, subjects, grouping);
    // Parts of a salary of type "M" are monthly, so their sum is spread over the month's hours:
    // 2,400,000 over 240 is 10,000. Other types are taken as hourly already.
    return hsl.tpsalario.is("M") ? quotient(sum, tnm.hors_por_mes, "TNM:HORS_POR_MES") : sum;
}

bool is_in_grouping(Tables& tables, std::string_view grouping, std::string_view concepto) {
    // The direct lookup settles the usual case; the scan below is for groupings typed in small
    // letters.
    if (tables.find<Cad>(grouping, concepto)) return true;
    const std::string_view wanted = clipped(concepto);
    // Only the grouping's side is raised to capitals: its "ab01" takes in the concept "AB01", but
    // its "AB01" does not take in "ab01" here.
    return std::ranges::any_of(tables.having<&Cad::agrupacion>(grouping),
                               [&](const Cad* share) { return upper(clipped(share->concepto)) == wanted; });
}

void require_concepts_in(Tables& tables, std::string_view grouping, std::string_view named_by) {
    const auto shares = tables.having<&Cad::agrupacion>(grouping);
    // `all_of` is also true of an empty list, so a grouping without rows is refused like one whose
    // concepts are all blank.
    if (std::ranges::all_of(shares, [](const Cad* share) { return share->concepto.blank(); })) {
        throw BadData(fmt::format("{} {} no existe", named_by, clipped(grouping)));
    }
}

void require_members_of(Tables& tables, std::string_view asociacion, std::string_view concepto,
                        std::string_view association_named_by, std::string_view concept_named_by) {
    if (!tables.having<&Ase::asociacion, &Ase::concepto>(asociacion, concepto).empty()) return;
    // Reached only when the pair has no members; this second look tells which of the two names to
    // blame, the association or the concept within it.
    if (tables.having<&Ase::asociacion>(asociacion).empty()) {
        throw BadData(fmt::format("{} {} no existe", association_named_by, clipped(asociacion)));
    }
    throw BadData(fmt::format("{} {} no existe en {} {}", concept_named_by, clipped(concepto), association_named_by,
                              clipped(asociacion)));
}

Sql concepts_of_grouping(std::string_view grouping) {
    // A member that another program wrote longer than the column is its first four characters, as a row read takes it;
    // a cast alone would not cut it on SQLite.
    return Sql(
        "(SELECT CONCEPTO FROM CAD WHERE AGRUPACION = ? UNION ALL"
        " SELECT CAST(SUBSTR(UPPER(CONCEPTO), 1, 4) AS CHAR(4)) FROM CAD WHERE AGRUPACION = ?)",
        grouping, grouping);
}

Sql concept_in_grouping(const Sql& column, std::string_view grouping, bool any_text) {
    // Cut by a function, the concept would lose the collation by which trailing blanks do not count.
    const Sql concepto = any_text ? Sql("SUBSTR(") + column + Sql(", 1, 4) COLLATE RTRIM") : column;
    return concepto + Sql(" IN ") + concepts_of_grouping(grouping);
}

std::vector<const Cad*> shares_of(Tables& tables, std::string_view grouping, bool (*counts)(const Cad&)) {
    std::vector<const Cad*> shares;
    std::set<std::string> concepts;
    for (const Cad* share : tables.having<&Cad::agrupacion>(grouping)) {
        if (share->concepto.blank()) continue;
        const std::string concepto = upper(clipped(share->concepto));
        // `counts` is asked first, so a share it turns down is not noted as seen and cannot clash.
        // It is still returned, and callers must skip it themselves.
        if ((!counts || counts(*share)) && !concepts.insert(concepto).second) {
            throw BadData(fmt::format("CAD:CONCEPTO {} repetido en {}", concepto, clipped(grouping)));
        }
        shares.push_back(share);
    }
    return shares;
}

}  // namespace dezor

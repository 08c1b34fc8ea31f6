/*
 * Prices an hour from history: what earlier payrolls paid, or what was reported as contribution
 * base. Both sources sit in `DatedSums` objects kept in the cache of `Tables`, so repeated
 * questions reuse the months already read. `o_promsal` goes through `o_salpro` for its total,
 * while `o_ibcama` asks its own history directly.
 */
#include "platform/payroll/averages.h"

#include <map>

#include "platform/dictionary/history.h"
#include "platform/payroll/salaries.h"

namespace dezor {
namespace {

class PaidHistory {
public:
    explicit PaidHistory(Tables& tables) : db_(tables.db) {}

    // Looked up before the SQL is built, so each grouping is composed once. The map's nodes do not
    // move, so a returned reference stays good when other groupings are added.
    DatedSums& of(const Text<4>& grouping) {
        if (const auto found = by_grouping_.find(grouping); found != by_grouping_.end()) return found->second;
        // Ends in " AND " because `DatedSums` appends its date condition there.
        const Sql paid =
            Sql("SELECT EMPLEADO AS PERSON, TIPO_NOM AS CODE_1, CLASE_NOM AS CODE_2, FECHA, HORAS, VALOR FROM ACU"
                " WHERE ") +
            concept_in_grouping(Sql("CONCEPTO"), grouping, db_.engine().holds_any_text()) + Sql(" AND ");
        return by_grouping_.try_emplace(grouping, db_, paid, Acu::table(), "FECHA").first->second;
    }

private:
    Database& db_;
    std::map<Text<4>, DatedSums> by_grouping_;
};

struct ContributionBases : DatedSums {
    explicit ContributionBases(Tables& tables)
        : DatedSums(tables.db,
                    Sql("SELECT DOCTO_IDENT AS PERSON, SERVICIO AS CODE_1, FECHA, HORAS, IBC AS VALOR"
                        " FROM AMA WHERE "),
                    Ama::table(), "FECHA") {}
};

}  // namespace

Sums o_salpro(Tables& tables, std::string_view grouping, const Emp& emp, DateRange range) {
    return tables.cached<PaidHistory>().of(grouping).over(range, emp.empleado, emp.tipo_nom, emp.clase_nom);
}

double o_promsal(Tables& tables, const Prs& prs, const Emp& emp, const Tnm& tnm) {
    // Both ends count, hence the + 1: 30 days ending on 30 June start on 1 June.
    const double paid = o_salpro(tables, prs.agrup_cpt_ba, emp, {prs.f_fin - prs.diaslrprm + 1, prs.f_fin}).value;
    // Divides by the hours the days should have, not those paid: 2,400,000 over 30 days of 8 hours
    // is 10,000.
    return quotient(paid, static_cast<double>(prs.diaslrprm) * tnm.hrs_dia, "PRS:DIASLRPRM x TNM:HRS_DIA");
}

double o_ibcama(Tables& tables, std::string_view docto_ident, std::string_view servicio, DateRange range) {
    const Sums reported = tables.cached<ContributionBases>().over(range, docto_ident, servicio);
    return reported.hours > 0 ? reported.value / reported.hours : 0;
}

}  // namespace dezor

#include "generators/events/settlements/basis.h"

#include <cmath>

#include "frame/run/source_dates.h"
#include "platform/payroll/salaries.h"

namespace dezor::settlements {
namespace {

const Setting basis_shipment{viewer, "Lqe:EnvioDistr", "Envios para Distribucion de Liquidaciones Defintivas",
                             Setting::alphanumeric, "LX"};

/// On the basic-salary concept: the grouping whose novelties since a settlement's first date are its basis. Blank:
/// the novelties of one shipment of the settlement's basis period.
constexpr ConceptVariable basis_grouping{.key = "Ldf:CadDistrib"};

Sql of_payroll(const RunKey& key) {
    return Sql(" AND NVN.TIPO_NOM = ? AND NVN.CLASE_NOM = ?", key.tipo_nom, key.clase_nom);
}

/// A novelty that another program stored with a time after its day of liquidation is still of that day, and one whose
/// concept it wrote longer than the column is of the concept of its first four characters, as the row is read.
Sql of_grouping_up_to(const Answer& grouping, Date last, bool any_text) {
    return Sql(" AND ") + up_to_day(Sql("NVN.F_P_LIQ"), last) + Sql(" AND ") +
           concept_in_grouping(Sql("NVN.CONCEPTO"), grouping, any_text);
}

}  // namespace

BasisReader::BasisReader(Run& run, const Selection& selection, const Debug& debug)
    : run_(run),
      debug_(debug),
      grouping_(run.variable(run.vsy.cpto_bas, basis_grouping)),
      shipment_(run.setting(basis_shipment)),
      candidates_(is_by_grouping() ? EmployeeRows<Nvn>(run.db, all_candidates(selection),
                                                       candidates_of_no_day(selection), *Nvn::table().column("F_P_LIQ"))
                                   : EmployeeRows<Nvn>(run.db, all_candidates(selection))) {}

Basis BasisReader::of(const Lqe& lqe) {
    if (debug_) {
        debug_("-- Cola Distribucion - EMPLEADO {} loc:filtrado {}", lqe.empleado,
               statement_for(lqe).shown(run_.glo.formatfecha));
    }
    Basis basis{.by_agreement = is_by_grouping()};
    for (const Nvn& row : candidates_.of(lqe.empleado)) {
        if (!belongs_to(lqe, row)) continue;
        basis.rows.push_back(&row);
        debug_("-- ADD Cola Distribucion - EMPLEADO {} NVN:CONCEPTO {} QNVN:HORAS {} QNVN:VALOR {}", row.empleado,
               row.concepto, row.horas, row.valor);
    }
    return basis;
}

void BasisReader::check_dates_of(const Lqe& lqe) {
    if (!is_by_grouping()) return;
    for (const Nvn& row : candidates_.of(lqe.empleado)) check_dates(row, row.f_p_liq);
}

void BasisReader::check_rows_of(const Lqe& lqe, const Lqd& detail) {
    // A grouping that does not exist, such as one typed in small letters, would find no basis, and the detail would
    // go whole under the employee's own codes, its agreements' shares lost.
    if (is_by_grouping()) require_concepts_in(run_.tables, grouping_, basis_grouping.key);
    // The first day is what bounds a grouping's basis: without it the detail would be shared over every novelty of
    // the grouping ever liquidated, and booked under their agreements and codes of years back.
    if (is_by_grouping()) require_dates(lqe, lqe.f_inicio);
    bool shares_by_hours = false;
    for (const Nvn& row : candidates_.of(lqe.empleado)) {
        if (!row.concepto.is(detail.concepto) || !belongs_to(lqe, row)) continue;
        candidates_.check(row);
        shares_by_hours |= is_by_grouping() || row.valor <= 0;
    }
    // Without hours of its own, or over a grouping, the detail is shared by the hours of the whole basis, whatever
    // their concepts: one of them that is no number gave every share nothing and the last the whole detail.
    if (!shares_by_hours || (!is_by_grouping() && detail.horas > 0)) return;
    for (const Nvn& row : candidates_.of(lqe.empleado)) {
        if (belongs_to(lqe, row) && !std::isfinite(row.horas)) throw BadData("NVN:HORAS no es un numero");
    }
}

/// What may be the basis of any settlement of the run; belongs_to() narrows it to one.
Sql BasisReader::all_candidates(const Selection& selection) const {
    const Sql sql = select_columns(Organisation::table()) +
                    Sql(", EMPLEADO, CONCEPTO, ANO, MES, PERIODO, F_P_LIQ, HORAS, VALOR, N_PRESTAMO, CONVENIO"
                        " FROM NVN WHERE ") +
                    selection.of_their_employees() + of_payroll(run_.key);
    if (!is_by_grouping()) return sql + Sql(" AND NVN.ENVIO = ? ORDER BY EMPLEADO, CONCEPTO", shipment_);
    return sql + of_grouping_up_to(grouping_, run_.cpr.f_ini, run_.db.engine().holds_any_text()) +
           Sql(" ORDER BY EMPLEADO, F_P_LIQ, CONCEPTO");
}

/// Those over the grouping liquidated on what is no day, which may sort beyond the days that it takes: each is named
/// rather than giving its share to the others. One never liquidated (NULL) is of no basis.
Sql BasisReader::candidates_of_no_day(const Selection& selection) const {
    const Sql no_day = on_no_day(Sql("NVN.F_P_LIQ"), run_.db.engine().holds_any_text(), false);
    return select_columns(Organisation::table()) +
           Sql(", EMPLEADO, CONCEPTO, ANO, MES, PERIODO, F_P_LIQ, HORAS, VALOR, N_PRESTAMO, CONVENIO FROM NVN WHERE ") +
           selection.of_their_employees() + of_payroll(run_.key) + Sql(" AND") + no_day + Sql(" AND (") +
           up_to_day(Sql("NVN.F_P_LIQ"), run_.cpr.f_ini) + Sql(") IS NOT TRUE AND ") +
           concept_in_grouping(Sql("NVN.CONCEPTO"), grouping_, run_.db.engine().holds_any_text()) +
           Sql(" ORDER BY EMPLEADO, F_P_LIQ, CONCEPTO");
}

bool BasisReader::belongs_to(const Lqe& lqe, const Nvn& row) const {
    if (is_by_grouping()) return row.f_p_liq >= lqe.f_inicio;
    return lqe.periodo_dist == row.ano.str() + row.mes.str() + row.periodo.str();
}

/// One settlement's basis as a statement, for its debug line.
Sql BasisReader::statement_for(const Lqe& lqe) const {
    const Sql sql = Sql("SELECT * FROM NVN  WHERE NVN.EMPLEADO = ?", lqe.empleado) + of_payroll(run_.key);
    if (is_by_grouping()) {
        return sql + Sql(" AND NVN.F_P_LIQ  >= ?", lqe.f_inicio) +
               of_grouping_up_to(grouping_, run_.cpr.f_ini, run_.db.engine().holds_any_text()) +
               Sql(" ORDER BY NVN.F_P_LIQ,NVN.CONCEPTO");
    }
    return sql + Sql(" AND NVN.ANO || NVN.MES || NVN.PERIODO = ? AND NVN.ENVIO = ? ORDER BY NVN.CONCEPTO",
                     lqe.periodo_dist, shipment_);
}

}  // namespace dezor::settlements

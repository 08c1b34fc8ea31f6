#include "frame/run/novelty_rules.h"

#include "platform/payroll/salaries.h"
#include "platform/payroll/settings.h"

namespace dezor {

/// "S": the concept's novelties in the rounding grouping are paid in whole units.
constexpr ConceptVariable whole_units{.key = "Nvn:TpRedondeoNvn", .fallback = ""};

double o_redondeavrlnvn(Tables& tables, const Vsy& vsy, const Text<4>& concepto, double value, const Debug& debug) {
    return is_paid_in_whole_units(tables, vsy, concepto) ? in_whole_units(value, debug) : value;
}

bool is_paid_in_whole_units(Tables& tables, const Vsy& vsy, const Text<4>& concepto) {
    if (vsy.agrup_redondeo.blank() || !varcptgen(tables, concepto, whole_units).is("S")) return false;
    tables.load<Cad>(by_code);
    // A grouping that does not exist, such as one typed in small letters, would leave the cents in unseen.
    require_concepts_in(tables, vsy.agrup_redondeo, "VSY:AGRUP_REDONDEO");
    return is_in_grouping(tables, vsy.agrup_redondeo, concepto);
}

double in_whole_units(double value, const Debug& debug) {
    // Fifty cents stay with the payer.
    const double whole = rounded(value - 0.01, Unit::whole);
    debug("Toma solo la parte entera del Valor {} queda loc:Wvalor {}", value, whole);
    return whole;
}

bool o_ctrlnomina(std::string_view mode, std::string_view tipo_nom, std::string_view clase_nom, const Emp& emp,
                  const RunKey& key) {
    const bool foreign_to_employee = emp.tipo_nom != tipo_nom || emp.clase_nom != clase_nom;
    const bool foreign_to_run = key.tipo_nom != tipo_nom || key.clase_nom != clase_nom;
    if (same_in_any_case(mode, "UNO")) return foreign_to_employee;
    if (same_in_any_case(mode, "DOS")) return foreign_to_run;
    return same_in_any_case(mode, "S") && (foreign_to_employee || foreign_to_run);
}

Organisation without_contract_codes(Organisation org) {
    org.producto = {};
    org.tp_contr = org.cdg_ccf = {};
    return org;
}

Organisation workplace_codes(const Organisation& org) {
    Organisation codes;
    for (const auto field : workplace_fields) codes.*field = org.*field;
    return codes;
}

}  // namespace dezor

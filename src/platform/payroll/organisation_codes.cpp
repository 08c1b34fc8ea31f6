/*
 * Looks up organisational codes, which are either shared or kept by each company. `o_traedst_dtx`
 * asks `is_kept_by_company` which table to read and answers with a `Dts` in both cases, so callers
 * need not know the source.
 */
#include "platform/payroll/organisation_codes.h"

namespace dezor {

bool verdtr(Tables& tables, std::string_view indice) {
    return std::ranges::any_of(tables.all<Dtr>(), [&](const Dtr& dtr) { return dtr.indice.is(indice); });
}

bool is_kept_by_company(Tables& tables, std::string_view indice) {
    const Dtr* dtr = tables.find<Dtr>(indice);
    return dtr && dtr->ind_cia != 0;
}

std::optional<Dts> o_traedst_dtx(Tables& tables, std::string_view company, std::string_view indice,
                                 std::string_view codigo) {
    if (!is_kept_by_company(tables, indice)) {
        const Dts* dts = tables.find<Dts>(indice, codigo);
        return dts ? std::optional(*dts) : std::nullopt;
    }
    // No fallback to the shared codes: one that the company lacks is none, even if `Dts` has it.
    const Dtx* dtx = tables.find<Dtx>(indice, codigo, company);
    if (!dtx) return std::nullopt;
    return Dts{dtx->indice, dtx->codigo, dtx->descripcion, dtx->codigo_eqv};
}

}  // namespace dezor

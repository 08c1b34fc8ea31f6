#pragma once

#include "platform/database/tables.h"
#include "platform/dictionary/organisation.h"

namespace dezor {

/// Whether there is such an organisational index, in any case.
bool verdtr(Tables& tables, std::string_view indice);

/// Whether each company keeps its own codes of that index. Those of an unknown index are shared.
bool is_kept_by_company(Tables& tables, std::string_view indice);

/// A code of an index, from the company's own codes or the shared ones as the index says; none when it does not exist.
std::optional<Dts> o_traedst_dtx(Tables& tables, std::string_view company, std::string_view indice,
                                 std::string_view codigo);

}  // namespace dezor

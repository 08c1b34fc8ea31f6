#pragma once

#include "frame/run/run_key.h"

// What an import run leaves on the rows it touches, by which its extraction finds them again.

namespace dezor {

/// EXV.IDENTIFICADOR of the imported rows that the run consumed.
inline Text<20> run_identifier(const RunKey& key) {
    return fmt::format("{}{}{}{}{}", key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd);
}

/// What an import run that marks the rows it consumes holds until it ends, so that no other takes or removes them
/// meanwhile.
inline std::string consumers_lock(const Text<4>& tipo_nom, const Text<4>& clase_nom) {
    return fmt::format("EXV of {}/{}", tipo_nom, clase_nom);
}

/// What every run that pays or consumes the rows of a table that flat files are imported into holds beside the others
/// until it ends: the earlier import of some of them is not deleted while one, of any period or payroll, pays them.
inline std::string payers_lock(std::string_view table_name) {
    return fmt::format("paying {}", table_name);
}

/// APE.MOTIVO of the absences that the run recorded.
inline Text<50> imported_absence_tag(const RunKey& key) {
    return fmt::format("IMPAPE-{}{}", key.envio, run_identifier(key));
}

}  // namespace dezor

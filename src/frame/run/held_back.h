#pragma once

#include "frame/run/run_key.h"

// What a savings run leaves on the instalments it holds back for the next period, by which a later generation of the
// same run, or its extraction, finds them again.

namespace dezor {

/// NVP.CANTIDAD, which tells a held-back instalment from other pending novelties.
inline constexpr double held_back_quantity = 99;

/// NVP.ORIGEN of the instalments that the run held back. Both fortnights of a month hold back to the same next
/// period, so the origin, not the period, says whose they are.
inline Text<18> held_back_origin(const RunKey& key) {
    return padded(key.tipo_nom, 4) + padded(key.clase_nom, 4) + padded(key.ano, 4) + padded(key.mes, 2) +
           padded(key.prd, 2) + std::string(key.envio);
}

/// The instalments that the run held back, to whichever period, as the end of a statement: " FROM NVP  WHERE …".
inline Sql held_back_rows(const RunKey& key) {
    return Sql(" FROM NVP  WHERE  NVP.TIPO_NOM = ? AND  NVP.CLASE_NOM = ? AND  NVP.CANTIDAD = 99 AND  NVP.ORIGEN = ?",
               key.tipo_nom, key.clase_nom, held_back_origin(key));
}

/// A pending novelty that payroll has settled is marked "X"; one typed "x" by hand, or stored with a blank after the
/// mark by another program, was settled all the same.
inline Sql settled_pending() {
    return Sql("UPPER(RTRIM(NVP.ESTADO)) = 'X'");
}

/// A state that was never set (NULL) is a blank one: the novelty is still pending.
inline Sql still_pending() {
    return Sql("(UPPER(RTRIM(NVP.ESTADO)) <> 'X' OR NVP.ESTADO IS NULL)");
}

/// Those of them that the next period has settled: deducted there, they may be neither held back again nor taken
/// back, lest they be deducted twice or the run be left with no way to be generated again.
inline Sql settled_held_back_rows(const RunKey& key) {
    return held_back_rows(key) + Sql(" AND ") + settled_pending();
}

/// What is said when a run whose held-back instalments were settled is to be generated again or undone.
inline std::string settled_held_back(const RunKey& key) {
    return "Ahorros retenidos del Envio " + std::string(key.envio) + " ya liquidados";
}

/// What keeps a pending shipment of the payroll, which carries held-back instalments to its own period, apart from a
/// savings run or its undoing, which look whether they were carried: neither sees what the other has not committed, so
/// on another workstation an instalment could be carried and then held back, or taken back, all the same.
inline std::string pending_novelties_lock(const RunKey& key) {
    return fmt::format("NVP of {}/{}", key.tipo_nom, key.clase_nom);
}

/// Those of them that a pending shipment (`envio_pen`) has carried to its payroll, which deducts them from its own
/// rows: held back again, or paid in the run, they would be deducted twice.
inline Sql carried_held_back_rows(const RunKey& key, std::string_view envio_pen) {
    return held_back_rows(key) +
           Sql(" AND NVP.NUMERO IN (SELECT NVN.N_PRESTAMO FROM NVN WHERE NVN.TIPO_NOM = ? AND NVN.CLASE_NOM = ? AND"
               " NVN.ENVIO = ?)",
               key.tipo_nom, key.clase_nom, envio_pen);
}

/// What is said when a run whose held-back instalments a pending shipment has carried is to be generated again or
/// undone: that shipment goes first, as piece-work goes before the rows it values.
inline std::string carried_held_back(const RunKey& key, std::string_view envio_pen) {
    return "Ahorros retenidos del Envio " + std::string(key.envio) + " pasados por el Envio " + std::string(envio_pen) +
           " - Extraiga primero el Envio " + std::string(envio_pen);
}

}  // namespace dezor

#include "frame/run/run_key.h"

#include "platform/dictionary/novelties.h"

namespace dezor {

RunKey RunKey::of(const Glo& glo) {
    return {glo.tipo_nom, glo.clase_nom, glo.ano, glo.mes, glo.prd, glo.envio};
}

void RunKey::put_into(Glo& glo) const {
    glo.tipo_nom = tipo_nom;
    glo.clase_nom = clase_nom;
    glo.ano = ano;
    glo.mes = mes;
    glo.prd = prd;
    glo.envio = envio;
}

bool RunKey::names_a_period() const {
    return !tipo_nom.blank() && !clase_nom.blank() && !ano.blank() && !mes.blank() && !prd.blank();
}

Sql RunKey::condition_on(const Table& table) const {
    const Sql name(table);
    return name + Sql(".TIPO_NOM = ? AND ", tipo_nom) + name + Sql(".CLASE_NOM = ? AND ", clase_nom) + name +
           Sql(".ANO = ? AND ", ano) + name + Sql(".MES = ? AND ", mes) + name + Sql(".PERIODO = ? AND ", prd) + name +
           Sql(".ENVIO = ?", envio);
}

std::string RunKey::lock() const {
    return fmt::format("run {}/{} {}/{}/{} {}", tipo_nom, clase_nom, ano, mes, prd, envio);
}

std::optional<Cpr> find_period(Database& db, const RunKey& key) {
    std::optional<Cpr> cpr = db.find<Cpr>(key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd);
    // Every window and every row is dated from the period: one without its days would pay from 1900.
    if (cpr && (!cpr->f_ini.is_set() || !cpr->f_fin.is_set())) return std::nullopt;
    return cpr;
}

bool has_novelties(Database& db, const RunKey& key) {
    // Only the run key's own columns, which its index covers: where the statistics show every novelty in one run,
    // SQLite would otherwise read the whole table rather than the index to find that another shipment has none.
    return db.exists(Sql("SELECT NVN.NUMERO FROM NVN  WHERE ") + key.condition_on(Nvn::table()));
}

Message already_generated(const Text<2>& envio) {
    return {fmt::format("Envio {} ya generado - Revise", envio), "ATENCION"};
}

Message not_of_the_module(const Text<2>& own, const Text<2>& shipment) {
    return {.text = fmt::format("Envio no corresponde al Modulo {} {}", own, shipment),
            .caption = "Revise ",
            .line = fmt::format("Envio no corresponde al Modulo {} ENVIADO {} Revise ", own, shipment)};
}

/// Leaves the run's rows in their record buffers, or says which is missing.
bool load_run_rows(Suite& suite, const RunKey& key) {
    const auto loaded = [&]<class Row>(const std::optional<Row>& row, const char* text, const char* line = "") {
        suite.buffers.of<Row>() = row.value_or(Row{});
        if (!row) suite.say({.text = text, .caption = "Atencion", .line = line});
        return row.has_value();
    };
    Database& db = suite.db;
    return loaded(db.find<Tnm>(key.tipo_nom), "Ciclo de Nomina no definido") &&
           loaded(db.find<Cnm>(key.clase_nom), "Clase de Nomina no definido") &&
           loaded(db.find<Env>(key.envio), "Envio no definido") &&
           loaded(db.find<Nom>(key.tipo_nom, key.clase_nom), "NOMNA no definidA", "NOMINA no definidA Atencion") &&
           loaded(find_period(db, key), "Periodo no definido", "periodo no definido Atencion");
}

void load_parameters(Suite& suite) {
    // The row stores no legal minimum of any year: the one set for the run's year stays, or none.
    Vsy& loaded = suite.buffers.of<Vsy>();
    if (auto vsy = suite.db.first<Vsy>()) {
        vsy->sal_min_lega = loaded.sal_min_lega;
        loaded = *vsy;
    }
}

}  // namespace dezor

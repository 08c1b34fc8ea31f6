#include "frame/shipments/extraction.h"

#include "frame/run/held_back.h"
#include "frame/run/import_marks.h"
#include "frame/run/shared_settings.h"
#include "platform/dictionary/novelties.h"
#include "platform/suite/action.h"

namespace dezor {
namespace {

/// Empty when the run key may be extracted.
std::string_view objection_to(Database& db, const RunKey& key) {
    if (!key.names_a_period() || key.envio.blank()) return "Diligencie Campos de la Pantalla";
    if (!find_period(db, key)) return "Periodo no encontrado";
    if (!db.find<Nom>(key.tipo_nom, key.clase_nom)) return "Nomina no encontrada";
    if (!db.find<Env>(key.envio)) return "Envio no encontrado";
    if (!db.exists(select_all<Nvn>())) return "NO HAY NOVEDADES DISPONIBLES";
    return "";
}

void send(Suite& suite, const Sql& sql, const Sql& as_traced) {
    suite.db.execute(sql.failing_as(prompted_and_traced));
    suite.trace.write(as_traced.shown());
}

void send(Suite& suite, const Sql& sql) {
    send(suite, sql, sql);
}

/// The absences that an import run recorded beside its novelties.
void borrar_ape(Action& action, const RunKey& key, const Vsy& vsy) {
    if (key.envio != vsy.envio_imp || leervsv(action.tables, records_absences) != "S") return;
    send(action.suite, Sql("DELETE FROM APE WHERE APE.MOTIVO = ?", imported_absence_tag(key)));
}

/// Control rows name no shipment, so all those of the period go.
void borrar_apec(Suite& suite, const RunKey& key, const Vsy& vsy) {
    suite.trace(" INICIA BORRAR_APEC GLO:ENVIO {} VSY:ENVIO_AUS {}", key.envio, vsy.envio_aus);
    if (key.envio != vsy.envio_aus) return;

    const Sql sql(
        "DELETE FROM APEC WHERE APEC.AUSENCIA >= ? AND APEC.TIPO_NOM = ? AND APEC.CLASE_NOM = ? AND APEC.ANO = ? AND "
        "APEC.MES = ? AND APEC.PERIODO = ?",
        "", key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd);
    suite.trace(" BORRADO APEC {}", sql.shown());
    send(suite, sql);
}

/// What a savings run held back would otherwise be deducted in the next period, for a shipment that was undone. The
/// undoing is refused before this while one of them was settled or carried by the pending shipment; a settled
/// one would stay all the same, as its record.
void borrar_nvp(Suite& suite, const RunKey& key, const Vsy& vsy) {
    if (key.envio != vsy.envio_ahe) return;
    send(suite, Sql("DELETE") + held_back_rows(key) + Sql(" AND ") + still_pending());
}

void make_pending(Suite& suite, const Sql& condition) {
    send(suite, Sql("UPDATE EXV SET IDENTIFICADOR = ? WHERE ", "") + condition,
         Sql("UPDATE EXV SET EXV.IDENTIFICADOR = ? WHERE ", "") + condition);
}

/// Imported rows that stayed marked as consumed would never be paid.
void ver_envioexv(Action& action, const RunKey& key, const Vsy& vsy) {
    Suite& suite = action.suite;
    const Text<4> mode = leervsv(action.tables, consumption_mode);
    const bool is_import = key.envio.is(vsy.envio_imp);
    const bool actulice_exv = is_import && mode.is("P");
    suite.trace(" fin VER_ENVIOEXV ACTULICE_EXV# {:d} glo:envio {} vsy:envio_imp {} DEzor:EXVactuliza {}", actulice_exv,
                key.envio, vsy.envio_imp, mode);

    if (actulice_exv) {
        make_pending(suite, Sql(" EXV.TIPO_NOM  = ? AND  EXV.CLASE_NOM = ? AND  EXV.ANO      = ? AND "
                                " EXV.MES       = ? AND  EXV.PERIODO   = ?",
                                key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd));
    } else if (is_import && mode.is("S")) {
        make_pending(suite, Sql("EXV.IDENTIFICADOR = ?", run_identifier(key)));
    }
}

/// Piece-work values the rows of another shipment of its period, each of its rows naming the one it values. Undone
/// alone, that shipment would leave its work paid as it was before, whatever it records when generated again. The
/// piece-work run's own lock keeps one under way on another workstation from valuing rows that are going.
std::optional<Message> objection_of_piece_work(Suite& suite, const RunKey& key, const Vsy& vsy) {
    if (vsy.envio_dest.blank() || key.envio == vsy.envio_dest) return std::nullopt;
    RunKey piece_work = key;
    piece_work.envio = vsy.envio_dest;
    suite.db.engine().also_lock(piece_work.lock());
    const Sql valued =
        Sql("SELECT D.NUMERO FROM NVN D WHERE D.TIPO_NOM = ? AND D.CLASE_NOM = ? AND D.ANO = ? AND D.MES = ? AND "
            "D.PERIODO = ? AND D.ENVIO = ? AND D.N_PRESTAMO IN (SELECT CAST(NVN.CNSNVN AS VARCHAR(13)) FROM NVN WHERE ",
            key.tipo_nom, key.clase_nom, key.ano, key.mes, key.prd, vsy.envio_dest) +
        key.condition_on(Nvn::table()) + Sql(")");
    if (!suite.db.exists(valued)) return std::nullopt;
    return Message{fmt::format("Envio {} valora novedades del Envio {} - Extraiga primero el Envio {}", vsy.envio_dest,
                               key.envio, vsy.envio_dest),
                   "Revise"};
}

/// A savings run whose held-back instalments the next period has settled cannot be generated again (it would deduct
/// them twice), so it is not undone either: its rows would be lost for good.
std::optional<Message> objection_of_settled_savings(Suite& suite, const RunKey& key, const Vsy& vsy) {
    if (key.envio != vsy.envio_ahe || !suite.db.exists(Sql("SELECT NVP.NUMERO") + settled_held_back_rows(key))) {
        return std::nullopt;
    }
    return Message{settled_held_back(key) + " - Revise", "Revise"};
}

/// A savings run whose held-back instalments a pending shipment has carried is not undone before that shipment: its
/// payroll deducts them from the carried rows, and the run generated again would deduct them once more.
std::optional<Message> objection_of_carried_savings(Suite& suite, const RunKey& key, const Vsy& vsy) {
    if (key.envio != vsy.envio_ahe || vsy.envio_pen.blank()) return std::nullopt;
    suite.db.engine().also_lock(pending_novelties_lock(key));
    if (!suite.db.exists(Sql("SELECT NVP.NUMERO") + carried_held_back_rows(key, vsy.envio_pen))) return std::nullopt;
    return Message{carried_held_back(key, vsy.envio_pen), "Revise"};
}

/// False when the run has no novelties, or when it may not be undone yet.
bool remove_shipment(Action& action, const RunKey& key) {
    Suite& suite = action.suite;
    const Sql novelties = Sql("SELECT * FROM NVN WHERE ") + key.condition_on(Nvn::table());
    if (!suite.db.exists(novelties)) {
        action.say({fmt::format("NOVEDADES DEL Envio {} NO EXISTEN - Revise", key.envio),
                    "Revise SELECCION " + novelties.shown()});
        return false;
    }
    // The codes as they stand now, not as a window read them long ago: another workstation may have given a source
    // another shipment kind since, and that kind's source rows would stay consumed.
    load_parameters(suite);
    const Vsy& vsy = suite.buffers.of<Vsy>();
    for (const auto& objection_of :
         {objection_of_piece_work, objection_of_settled_savings, objection_of_carried_savings}) {
        if (const std::optional<Message> objection = objection_of(suite, key, vsy)) {
            action.say(*objection);
            return false;
        }
    }

    send(suite, Sql("DELETE FROM NVN WHERE ") + key.condition_on(Nvn::table()));
    send(suite, Sql("DELETE FROM TEV WHERE ") + key.condition_on(Tev::table()));
    borrar_ape(action, key, vsy);
    borrar_apec(suite, key, vsy);
    borrar_nvp(suite, key, vsy);
    ver_envioexv(action, key, vsy);
    return true;
}

}  // namespace

bool aviso_manual(Suite& suite) {
    const Env& env = suite.buffers.of<Env>();
    if (env.envio.blank() || env.automatico == "S") return false;
    suite.say({fmt::format(" ! Atención !   Envio Manual a Extraer {}", env.envio),
               fmt::format(" ! Atención ! {}", env.descripcion), Icon::exclamation});
    return true;
}

Outcome extraer_envio(Suite& suite) {
    const RunKey key = RunKey::of(suite.glo);
    if (const std::string_view objection = objection_to(suite.db, key); !objection.empty()) {
        suite.say({std::string(objection), "Revise"});
        return Outcome::refused;
    }
    suite.glo.treg = 0;
    return Action::perform(suite, key.lock(), [&](Action& action) {
        if (!remove_shipment(action, key)) throw Cancelled();
    });
}

}  // namespace dezor

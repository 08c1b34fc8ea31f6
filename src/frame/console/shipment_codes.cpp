#include "frame/console/shipment_codes.h"

#include "frame/run/run_key.h"
#include "platform/framework/change_log.h"
#include "platform/framework/rules.h"
#include "platform/suite/action.h"

namespace dezor {
namespace {

using enum CodeCheck;

constexpr SourceCode codes[] = {
    {"Préstamos :", &Vsy::envio_prest, "envío de préstamos", strict},
    {"Turnos :", &Vsy::envio_turno, "envío de turnos", strict},
    {"Cesantías :", &Vsy::envio_cesant, "prestaciones sociales", strict},
    {"Destajo :", &Vsy::envio_dest, "envío de destajo", lenient},
    {"Control de Asistencia :", &Vsy::envio_ctlas, "envío de control de asistencia", lenient_on_focus},
    {"Primas :", &Vsy::envio_primas, "pago primas", lenient_on_focus},
    {"Embargos :", &Vsy::envio_emb, "embargos", lenient_on_focus},
    {"Reemplazos Transitorios :", &Vsy::envio_reemp, "reemplasos transitorios", lenient_on_focus},
    {"Incapacidades :", &Vsy::envio_incap, "", lenient_on_focus},
    {"Ausencias :", &Vsy::envio_aus, "", lenient_on_focus},
    {"Kardex (Horas Extras) :", &Vsy::envio_kardes, "grabacion de novedades", lenient_on_focus},
    {"Auxilios :", &Vsy::envio_aux, "auxilios", lenient_on_focus},
    {"Ahorros :", &Vsy::envio_ahe, "ahorro", lenient_on_focus},
    {"Importación/Exportación :", &Vsy::envio_imp, "importa/expo", lenient_on_focus},
    {"Retroactivos :", &Vsy::envio_ret, "retroactivos", lenient_on_focus},
    {"Ajustes :", &Vsy::envio_aju, "ajustes", lenient_on_focus},
    {"Novedades Pendientes :", &Vsy::envio_pen, "pendientes", lenient_on_focus},
    {"Definitivas :", &Vsy::envio_vin, "vinculacion", strict},
    {"Vacaciones :", &Vsy::envio_vacac, "vacaciones", strict},
    {"Tiempos :", &Vsy::envio_tiempos, "Tiempos", strict},
    {"Contratos :", &Vsy::envio_contratos, "Tiempos", strict},
};

struct Stored {
    Vsy was;
    Vsy is;
};

/// Two clerks who change one source's code from what they both read: the later would write over the other's code,
/// which its form never showed. Names each such source and the other's code.
std::string changed_meanwhile(const Vsy& read, const Vsy& stored, const Vsy& typed) {
    std::string changed;
    for (const SourceCode& source : codes) {
        const Text<2>& now = stored.*source.code;
        const bool both_changed = typed.*source.code != read.*source.code && now != read.*source.code;
        if (!both_changed || now == typed.*source.code) continue;
        changed += fmt::format("{}{} a {}", changed.empty() ? "" : ", ", source.prompt, now);
    }
    return changed;
}

/// Another user may have changed other codes, or taken the row away, since the form read it: the row is read again
/// around the changes, so that the change log holds it as it was and as it is.
Stored store(Database& db, const std::optional<Vsy>& before, const Vsy& after) {
    if (!before) {
        if (const std::optional<Vsy> created = db.first<Vsy>()) {
            const std::string changed = changed_meanwhile(Vsy{}, *created, after);
            throw Failure(fmt::format("Otro usuario acaba de crear las Variables del Sistema{}{}",
                                      changed.empty() ? "" : " y cambiar ", changed));
        }
        db.insert(after);
        return {Vsy{}, after};
    }
    // Held first: a change that another user commits meanwhile is then in the row as it was, not logged as this one's.
    db.execute(Sql("UPDATE VSY SET CNSVSY = CNSVSY WHERE CNSVSY = ?", before->cnsvsy));
    const std::optional<Vsy> was = db.find<Vsy>(before->cnsvsy);
    if (const std::string changed = was ? changed_meanwhile(*before, *was, after) : ""; !changed.empty()) {
        throw Failure(fmt::format("Otro usuario acaba de cambiar {} - Revise", changed));
    }
    for (const SourceCode& source : codes) {
        if (after.*source.code != (*before).*source.code) db.update(after, after.*source.code);
    }
    const std::optional<Vsy> is = db.find<Vsy>(before->cnsvsy);
    if (!was || !is) throw Failure("Otro usuario acaba de borrar las Variables del Sistema");
    return {*was, *is};
}

}  // namespace

void stand_on_the_stored_row(Database& db, std::optional<Vsy>& before, Vsy& after) {
    // A form on an empty table started from a blank row, and stands on the row that another created meanwhile; so does
    // one whose row another program stored again under a new number.
    std::optional<Vsy> stored = before ? db.find<Vsy>(before->cnsvsy) : std::nullopt;
    if (!stored) stored = db.first<Vsy>();
    if (!stored) return;
    const Vsy read = before.value_or(Vsy{});
    for (const SourceCode& source : codes) {
        if (after.*source.code == read.*source.code) after.*source.code = (*stored).*source.code;
    }
    after.cnsvsy = stored->cnsvsy;
    before = stored;
}

std::string SourceCode::use_name() const {
    const Vsy row;
    return "?VSY:" + Vsy::table().columns_of(&row, &(row.*code), sizeof(row.*code)).front()->name;
}

std::span<const SourceCode> source_codes() {
    return codes;
}

Outcome save_source_codes(Suite& suite, const std::optional<Vsy>& before, const Vsy& after) {
    return Action::perform(suite, "parameters", [&](Action& action) {
        const Stored stored = store(suite.db, before, after);
        action.after_commit([&suite] { load_parameters(suite); });

        const Text<18> label = leersfl(suite, "VSY").etiqueta;
        if (label.blank() || (before && stored.was == stored.is)) return;
        makelog(suite, label, stored.was, Logged::as_it_was);
        makelog(suite, label, stored.is, before ? Logged::as_changed : Logged::as_inserted);
    });
}

}  // namespace dezor

/*
 * Gathers one employee's hours and values into sums and turns each sum into a novelty row. Adding
 * builds a key for the entry, then opens a sum or raises the one already there; writing follows
 * once the entries are in. Keys and sums hold views and pointers into texts and rows owned
 * elsewhere, which must stay in place until the rows are written.
 */
#include "generators/time/authorised/entries.h"

#include "frame/run/novelty_rules.h"
#include "generators/time/common.h"

namespace dezor::authorised {

Entries::Key Entries::key_for(const Entry& entry) const {
    // An entry without its own date falls on f_fin, so undated hours of different days can meet in
    // one sum.
    Key key{entry.concepto, entry.operacion, {}, {}, entry.own_date.value_or(sheet_.run.cpr.f_fin)};
    const auto append = [&](std::initializer_list<std::string_view> codes) {
        for (const std::string_view code : codes) {
            key.structure += code;
            // An empty code still adds a length of 0, so a lone 7 as dpto and a lone 7 as ccosto
            // give different keys.
            key.lengths += static_cast<char>(code.size());
        }
    };
    const Organisation& org = *entry.codes.org;
    if (sheet_.options.sums_by_cost_centre) {
        append({org.ccosto, org.ubicacion});
    } else {
        append({org.dpto, org.ccosto, org.oficio, entry.codes.turno, entry.codes.horario, org.area, org.grupo,
                org.subgrupo, org.ubicacion, org.nivel, org.seccion, org.suc_cia, org.proyecto, org.division,
                org.subdivision, org.clase_emp, org.rel_laboral, org.rel_sindical});
    }
    return key;
}

void Entries::add(const Entry& entry) {
    // A new key copies the whole entry, hours included, so only later entries are added on: 8
    // hours and then 4 make 12.
    const auto [found, is_new] = sums_.try_emplace(key_for(entry), entry);
    auto& [key, sum] = *found;
    if (!is_new) {
        sum.horas += entry.horas;
        sum.valor += entry.valor;
    }
    const char* verb = is_new ? "ADD" : "PUT";
    const Text<20>& employee = sheet_.emp.empleado;
    sheet_.debug(
        " {} QNVN QNVN:EMPLEADO {} QNVN:CONCEPTO {} QNVN:OPERACION {} QNVN:horas {} QNVN:Valor {}"
        " HORASNVN$ {} w_Valor {}",
        verb, employee, key.concepto, key.operacion, sum.horas, sum.valor, entry.horas, entry.valor);
    sheet_.debug("   QNVN:ESTRUCTURA {} {} QNVN QNVN:EMPLEADO {} QNVN:CONCEPTO {} MOVERESTRUC# {}", key.structure, verb,
                 employee, key.concepto, static_cast<int>(entry.codes.source));
}

void Entries::write_rows() const {
    for (const auto& [key, sum] : sums_) {
        Nvn nvn = sheet_.run.novelty(sheet_.emp, sum.concepto);
        nvn.horas = sum.horas;
        nvn.valor = sum.valor;
        nvn.operacion = sum.operacion;
        nvn.f_p_liq = nvn.f_novedad = key.date;
        nvn.turno = sum.codes.turno;
        nvn.horario = sum.codes.horario;
        nvn.org = without_contract_codes(*sum.codes.org);
        sheet_.run.write(nvn, adding_novelty);
        sheet_.debug("    generarnovedades QNVN QNVN:EMPLEADO {} QNVN:CONCEPTO {} QNVN:ESTRUCTURA {}", nvn.empleado,
                     nvn.concepto, key.structure);
    }
}

}  // namespace dezor::authorised

/*
 * Reads and stores the rules that restrict controls, tables and fields, and builds the condition
 * that limits a user to certain rows. Each call reads the database again, so a stored rule takes
 * effect at the next question. Where no rule matches, the readers answer with none, an unsaved
 * default record or an empty condition.
 */
#include "platform/framework/rules.h"

#include <utility>

namespace dezor {
namespace {

std::vector<Qrtctl> rules_of(Suite& suite, std::string_view procedure) {
    std::vector<Qrtctl> rules = suite.db.all<Qrtctl>();
    std::erase_if(rules, [&](const Qrtctl& rule) {
        // A rule with a blank application applies to every application.
        return !rule.procedimiento.is(procedure) ||
               !(rule.aplicacion.blank() || rule.aplicacion.is(suite.qrt.aplicacion));
    });
    return rules;
}

}  // namespace

bool leerspr(Suite& suite, std::string_view procedure) {
    return !rules_of(suite, procedure).empty();
}

ControlRule leerscc(Suite& suite, std::string_view procedure, std::string_view control, std::string_view group) {
    for (const Qrtctl& rule : rules_of(suite, procedure)) {
        if (!rule.control.is(control) || !rule.grupo.is(group)) continue;
        // The first rule that decides wins: "1" disables with "D" and hides with anything else,
        // while "2" fixes the control only if sccver is filled in. A rule that meets neither case
        // is passed over.
        if (rule.sccnoejec == "1") return rule.sccver.is("D") ? ControlRule::disabled : ControlRule::hidden;
        if (rule.sccnoejec == "2" && !rule.sccver.blank()) return ControlRule::fixed;
    }
    return ControlRule::none;
}

void store_control_rule(Suite& suite, std::string_view procedure, std::string_view control, std::string_view group,
                        ControlRule rule) {
    for (const Qrtctl& stored : rules_of(suite, procedure)) {
        // The old rules go first, since leerscc() would otherwise stop at one of them; storing
        // none just removes them.
        if (stored.control.is(control) && stored.grupo.is(group)) suite.db.remove(stored);
    }
    if (rule == ControlRule::none) return;
    suite.db.insert(Qrtctl{.aplicacion = suite.qrt.aplicacion,
                           .procedimiento = procedure,
                           .control = control,
                           .grupo = group,
                           .sccnoejec = rule == ControlRule::fixed ? "2" : "1",
                           .sccver = rule == ControlRule::hidden ? "" : "D"});
}

Qrtarc leersfl(Suite& suite, std::string_view table) {
    for (const Qrtarc& guard : suite.db.all<Qrtarc>()) {
        if (guard.archivo.is(table)) return guard;
    }
    // The record returned here is not in the database; it lets store_field_rule() fill in a
    // table's first guard.
    return {.archivo = table};
}

Qrtcmp leersfc(Suite& suite, std::string_view table, std::string_view field, std::string_view group) {
    for (const Qrtcmp& rule : suite.db.all<Qrtcmp>()) {
        if (rule.archivo.is(table) && rule.campo.is(field) && rule.grupo.is(group)) return rule;
    }
    return {.archivo = table, .campo = field, .grupo = group};
}

void store_field_rule(Suite& suite, const Qrtcmp& rule) {
    suite.db.remove(rule);
    suite.db.insert(rule);

    Qrtarc guard = leersfl(suite, rule.archivo);
    // Marks the table as having rules by field, keeping whatever else its guard says.
    guard.por_campo = 1;
    suite.db.remove(guard);
    suite.db.insert(guard);
}

Sql o_verselfsv(Suite& suite, const Table& table) {
    std::map<const Column*, Sql> admitted;
    for (const Qrtfil& filter :
         suite.db.all<Qrtfil>(Sql("SELECT * FROM QRTFIL WHERE USUARIO = ?", suite.qrt.usuario))) {
        if (!filter.archivo.is(table.name)) continue;
        const Column* column = table.column(upper(filter.columna));
        if (!column)
            throw Failure(fmt::format("Filtro de {}: {} no tiene {}", filter.usuario, table.name, filter.columna));
        Sql& values = admitted[column];
        // Values of one column share a list and columns are joined by AND: filters A=1, A=2 and
        // B=3 give A IN (?, ?) AND B IN (?), with each value bound as a parameter.
        values += values.text().empty() ? Sql("?", filter.valor) : Sql(", ?", filter.valor);
    }

    Sql condition;
    for (const auto& [column, values] : admitted) {
        if (!condition.text().empty()) condition += Sql(" AND ");
        condition += Sql(table) + Sql(".") + Sql(*column) + Sql(" IN (") + values + Sql(")");
    }
    return condition;
}

}  // namespace dezor

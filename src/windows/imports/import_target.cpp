#include "windows/imports/import_target.h"

#include "platform/dictionary/absences.h"
#include "platform/dictionary/imports.h"
#include "platform/dictionary/incapacities.h"
#include "platform/suite/action.h"

namespace dezor {
namespace {

ImportTarget target_of(const Table& table, std::string_view path_column, std::string_view key,
                       std::string_view description, std::string_view plain, std::string_view with_company) {
    constexpr std::string_view reader = "Dezor:Criterios_Imp";
    return {table,
            path_column,
            {reader, key, description, Setting::alphanumeric, plain},
            {reader, key, description, Setting::alphanumeric, with_company}};
}

const std::array targets{
    target_of(Ine::table(), "OBSERVACON", "Kvex:FormatoPlanoIne", "Formato y Ubicacion de Archivo Plano INE",
              R"(.\Incapacidades_cns_aaaammpp)", R"(.\Incapacidades_dv_cns_aaaammpp)"),
    target_of(Ape::table(), "MOTIVO", "Kvex:FormatoPlanoAPE", "Formato y Ubicacion de Archivo Plano APE",
              R"(.\Ausentismo_cns_aaaammpp)", R"(.\Ausentismo_dv_cns_aaaammpp)"),
    target_of(Exv::table(), "RUTA", "Kvex:FormatoPlanoEXV", "Formato y Ubicacion de Archivo Plano EXV",
              R"(.\Novedades_cns_aaaammpp)", R"(.\Novedades_dv_cns_aaaammpp)"),
};

/// `verb` applied to the rows that came from the file.
Sql on_rows_of(const Sql& verb, const ImportTarget& target, std::string_view path) {
    const Sql table(target.table);
    const Sql column(*target.table.column(target.path_column));
    return (verb + table + Sql(" WHERE ") + table + Sql(".") + column + Sql(" = ?", path)).failing_as(with_statement);
}

}  // namespace

const ImportTarget* find_import_target(std::string_view name) {
    for (const ImportTarget& target : targets) {
        if (same_in_any_case(target.table.name, name)) return &target;
    }
    return nullptr;
}

Answer file_name_template(Suite& suite, const ImportTarget& target) {
    Tables tables(suite.db);
    return leervsv(tables, suite.glo.trcindicecia.blank() ? target.plain_template : target.company_template);
}

std::optional<EarlierImport> find_earlier_import(Suite& suite, const ImportTarget& target, std::string_view path) {
    const Sql rows = on_rows_of(Sql("SELECT * FROM "), target, path);
    EarlierImport earlier{target, std::string(path)};
    if (&target.table == &Exv::table() && suite.buffers.of<Plt>().interfaz.is("%KVC%")) {
        earlier.kvc_agreement = suite.db.first<Exv>(rows).value_or(Exv{}).agreement.convenio;
        suite.trace(" Dezor:Criterios_imp       Interfase Usando KVC LOC:EXVCONVENIO {}", *earlier.kvc_agreement);
    }
    return suite.db.exists(rows) ? std::optional(earlier) : std::nullopt;
}

Outcome delete_import(Suite& suite, const EarlierImport& earlier) {
    return Action::perform(suite, "import " + earlier.path, [&](Action&) {
        suite.db.execute(on_rows_of(Sql("DELETE FROM "), earlier.target, earlier.path));
        // An agreement is imported in a file for each period: the interface rows of the entries that its other files
        // staged, those that runs have consumed among them, are theirs and stay.
        if (earlier.kvc_agreement)
            suite.db.execute(
                Sql("DELETE FROM KVC  WHERE  KVC.CONVENIO =? AND NOT EXISTS (SELECT 1 FROM EXV WHERE "
                    "EXV.NROINTERNO = KVC.NROASIENTO AND (EXV.RUTA <> ? OR EXV.RUTA IS NULL))",
                    *earlier.kvc_agreement, earlier.path));
    });
}

}  // namespace dezor

#include "windows/imports/import_target.h"

#include "frame/run/import_marks.h"
#include "frame/run/run_key.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/imports.h"
#include "platform/dictionary/incapacities.h"
#include "platform/dictionary/novelties.h"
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

/// Of the rows that came from the file.
Sql from_file(const ImportTarget& target, std::string_view path) {
    return Sql(target.table) + Sql(".") + Sql(*target.table.column(target.path_column)) + Sql(" = ?", path);
}

/// `verb` applied to the rows that came from the file.
Sql on_rows_of(const Sql& verb, const ImportTarget& target, std::string_view path) {
    return (verb + Sql(target.table) + Sql(" WHERE ") + from_file(target, path)).failing_as(with_statement);
}

/// The shipment kind whose runs pay the rows of the table, naming each by its number; blank for the imported novelties,
/// which the run that consumes them marks.
Text<2> paying_kind(const Vsy& vsy, const Table& table) {
    if (&table == &Ape::table()) return vsy.envio_aus;
    if (&table == &Ine::table()) return vsy.envio_incap;
    return {};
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

std::optional<PayingShipment> shipment_paying(Suite& suite, const EarlierImport& earlier) {
    // The codes as they stand now, not as this workstation read them long ago: another may have given the absences or
    // the incapacities another shipment kind since, and paid the file's rows under it.
    load_parameters(suite);
    const Vsy& vsy = suite.buffers.of<Vsy>();
    const Table& table = earlier.target.table;
    if (&table == &Exv::table()) {
        const Sql consumed = Sql("SELECT IDENTIFICADOR FROM EXV WHERE ") + from_file(earlier.target, earlier.path) +
                             Sql(" AND RTRIM(EXV.IDENTIFICADOR) <> ''");
        const std::optional<Exv> exv = suite.db.first<Exv>(consumed.failing_as(with_statement));
        return exv ? std::optional(PayingShipment{vsy.envio_imp, exv->identificador}) : std::nullopt;
    }

    // An absence's or an incapacity's novelties name it by its number. No join: the importer is another program, which
    // may pad the employee's code, and a join planned on statistics that others write misses a padded code.
    const Text<2> envio = paying_kind(vsy, table);
    if (envio.blank()) return std::nullopt;
    const Sql named = &table == &Ape::table()
                          ? Sql("NVN.N_PRESTAMO = APE.N_AUSENCIA AND NVN.EMPLEADO = APE.EMPLEADO")
                          : Sql("NVN.N_PRESTAMO = CAST(INE.CNSINE AS VARCHAR(13)) AND NVN.EMPLEADO = INE.EMPLEADO");
    const Sql paying =
        Sql("SELECT NVN.TIPO_NOM, NVN.CLASE_NOM, NVN.ANO, NVN.MES, NVN.PERIODO FROM NVN WHERE NVN.ENVIO = ? AND "
            "EXISTS (SELECT 1 FROM ",
            envio) +
        Sql(table) + Sql(" WHERE ") + named + Sql(" AND ") + from_file(earlier.target, earlier.path) + Sql(")");
    const std::optional<Nvn> nvn = suite.db.first<Nvn>(paying.failing_as(with_statement));
    if (!nvn) return std::nullopt;
    return PayingShipment{envio, run_identifier({nvn->tipo_nom, nvn->clase_nom, nvn->ano, nvn->mes, nvn->periodo})};
}

std::string paid_by(const PayingShipment& shipment) {
    return fmt::format("PAGADO EN EL Envio {} DE {} - Extraiga primero el Envio {}", shipment.envio, shipment.run,
                       shipment.envio);
}

Outcome delete_import(Suite& suite, const EarlierImport& earlier) {
    return Action::perform(suite, "import " + earlier.path, [&](Action& action) {
        // A run of the payroll that consumes imported rows may be marking some of these meanwhile.
        suite.db.engine().also_lock(consumers_lock(suite.glo.tipo_nom, suite.glo.clase_nom));
        // And the run of the file's period that pays absences or incapacities may be paying these on another
        // workstation: its rows are seen once it has ended.
        load_parameters(suite);
        RunKey paying_run = RunKey::of(suite.glo);
        paying_run.envio = paying_kind(suite.buffers.of<Vsy>(), earlier.target.table);
        if (!paying_run.envio.blank()) suite.db.engine().also_lock(paying_run.lock());
        // An absence or an incapacity left open is paid by the run of a later period too, and an imported row by the
        // run of the payroll that holds its employee: every run under way that pays or consumes the table's rows is
        // waited for.
        suite.db.engine().also_lock(payers_lock(earlier.target.table.name));
        if (const std::optional<PayingShipment> shipment = shipment_paying(suite, earlier)) {
            action.say(
                {fmt::format("EL ARCHIVO A Importar {} {} ", earlier.path, paid_by(*shipment)), "Atencion NO BORRO"});
            throw Cancelled();
        }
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

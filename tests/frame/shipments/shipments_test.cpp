#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "frame/console/generation.h"
#include "frame/run/held_back.h"
#include "frame/run/import_marks.h"
#include "frame/shipments/exchange_record.h"
#include "frame/shipments/extraction.h"
#include "frame/shipments/remote_export.h"
#include "frame/shipments/remote_import.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/adjustments.h"
#include "platform/dictionary/imports.h"
#include "support/lock_wait.h"
#include "support/payroll_test.h"
#include "support/traced_child.h"

namespace dezor {
namespace {

using namespace std::string_literals;

std::string double_bytes(double number) {
    std::string bytes(sizeof number, '\0');
    std::memcpy(bytes.data(), &number, sizeof number);
    return bytes;
}

class Shipments : public SuiteTest {
protected:
    Shipments() {
        load_demo();
        glo.nvz = "NVZ.DAT";
    }

    void generate(std::string_view shipment) {
        glo.envio = shipment;
        ASSERT_EQ(dezor::generate(suite, shipment, prepare_console(suite)), Generation::generated) << traced();
        prompts.messages.clear();
    }
};

TEST(ExchangeRecord, HasItsFieldsAtTheirPlaces) {
    const std::string record = copiar_nvz({.tipo_nom = "QUIN",
                                           .clase_nom = "1",
                                           .numero = 1,
                                           .envio = "EM",
                                           .ano = "2026",
                                           .mes = "03",
                                           .periodo = "2",
                                           .empleado = "MUÑOZ-1234567890",
                                           .concepto = "5010",
                                           .valor = -2,
                                           .f_p_liq = Date(1900, 9, 15),
                                           .n_prestamo = "77",
                                           .operacion = "3",
                                           .org = {.dpto = "PRODUCCION", .proyecto = "P", .rel_sindical = "SINTRA"}});
    ASSERT_EQ(record.size(), 362);
    EXPECT_EQ(record.substr(0, 38), "QU1 \0\0\0\0\0\0\xF0\x3F"s + "EM2026032 MU\xD1OZ-1234565010");
    EXPECT_EQ(record.substr(54, 12), "\0\0\0\0\0\0\0\xC0\x02\x01\0\0"s);
    EXPECT_EQ(record.substr(101, 21), "PRO  77             3");
    EXPECT_EQ(record.substr(257, 3), " P ");
    EXPECT_EQ(record.substr(350), "SINTRA      ");
}

TEST_F(Shipments, AreAppendedToTheExchangeFileWhichAFailureLeavesAlone) {
    generate("EM");
    EXPECT_EQ(exportar_nvz(suite, EarlierRecords::kept), Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre(testing::StartsWith("ERROR CREANDO NVZ ")));

    exportar_nvz(suite, EarlierRecords::deleted);
    const std::string seizures = contents_of("NVZ.DAT");
    generate("AU");
    EXPECT_EQ(exportar_nvz(suite, EarlierRecords::kept), Outcome::done);
    const std::string both = contents_of("NVZ.DAT");
    const Whole absences = db.count<Nvn>() - 4;
    EXPECT_EQ(both.size(), (4 + absences) * 362);
    EXPECT_EQ(both.substr(0, seizures.size()), seizures);
    EXPECT_EQ(both.substr(seizures.size() + 12, 2), "AU");

    prompts.on_progress = [] { throw Failure("interrupted"); };
    EXPECT_EQ(exportar_nvz(suite, EarlierRecords::deleted), Outcome::failed);
    EXPECT_EQ(contents_of("NVZ.DAT"), both);
}

TEST_F(Shipments, AreAppendedThroughTheDescriptorThatHoldsTheTurnAtTheFile) {
    generate("EM");
    ASSERT_EQ(exportar_nvz(suite, EarlierRecords::deleted), Outcome::done);
    const std::string seizures = contents_of("NVZ.DAT");
    generate("AU");
    // A share that locks the file for one descriptor refuses it to any other until the lock ends.
    const TracedChild exporting(
        "inject=open,openat:error=EACCES:when=2+",
        [&] {
            Database own(connect(database.address()));
            Suite other(globals, own, trace, prompts);
            _exit(static_cast<int>(exportar_nvz(other, EarlierRecords::kept)));
        },
        "NVZ.DAT");
    EXPECT_EQ(exporting.wait(), static_cast<int>(Outcome::done));
    const std::string both = contents_of("NVZ.DAT");
    EXPECT_EQ(both.size(), db.count<Nvn>() * 362);
    EXPECT_EQ(both.substr(0, seizures.size()), seizures);
}

/// The other installation would import the run twice, and pay it twice.
TEST_F(Shipments, AreNotAppendedToAFileThatHoldsThemAlready) {
    generate("EM");
    exportar_nvz(suite, EarlierRecords::deleted);
    const std::string once = contents_of("NVZ.DAT");
    prompts.messages.clear();
    EXPECT_EQ(exportar_nvz(suite, EarlierRecords::kept), Outcome::refused);
    EXPECT_THAT(prompts.messages, ElementsAre("Envio EM de QN/01 2026/03/2 ya esta en el archivo NVZ.DAT: marque "
                                              "\"Borrar Anteriror ?\" o exporte a otro archivo|"));
    EXPECT_EQ(contents_of("NVZ.DAT"), once);
    EXPECT_EQ(exportar_nvz(suite, EarlierRecords::deleted), Outcome::done);
    EXPECT_EQ(contents_of("NVZ.DAT"), once);
}

/// The next run empties the log, and the records with it.
TEST_F(Shipments, AreNotExportedOverTheTraceLogEvenWhenTheFileIsRecreated) {
    generate("EM");
    trace.write("Empleado 1004 sin salario definido");
    trace.flush();
    trace.release();  // shown to the clerk
    const std::string lines = contents_of("RRU.txt");
    for (const std::string typed : {"RRU.txt", "./RRU.txt"}) {
        prompts.stops.clear();
        glo.nvz = typed;
        EXPECT_EQ(exportar_nvz(suite, EarlierRecords::deleted), Outcome::failed) << typed;
        EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("RRU.txt: es el registro de seguimiento"))) << typed;
        EXPECT_EQ(contents_of("RRU.txt"), lines) << typed;
    }
}

TEST_F(Shipments, AreExportedAsideSoThatADamagedFileIsRefusedAndKept) {
    generate("EM");
    const std::string damaged(362 + 5, 'x');
    write_file("NVZ.DAT", damaged);
    EXPECT_EQ(exportar_nvz(suite, EarlierRecords::kept), Outcome::failed);
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("no es un archivo de intercambio")));
    EXPECT_EQ(contents_of("NVZ.DAT"), damaged);

    // Recreating the file does not read what was in it.
    EXPECT_EQ(exportar_nvz(suite, EarlierRecords::deleted), Outcome::done);
    EXPECT_EQ(contents_of("NVZ.DAT").size(), 4 * 362);
}

/// Written without it, the row would reach the other installation without its amount or its date, or not at all, and
/// the shipment would be taken there for whole.
TEST_F(Shipments, AreNotExportedWhileARowHoldsANumberOrDateThatCannotBeRead) {
    generate("EM");
    const Nvn spoilt = db.first<Nvn>(Sql("SELECT * FROM NVN ORDER BY NUMERO")).value();
    const Sql where(" WHERE CNSNVN = ?", spoilt.cnsnvn);
    std::vector<std::pair<std::string, BadDate>> cases;
    for (const BadDate& bad : bad_dates()) {
        for (const char* column : {"F_P_LIQ", "F_NOVEDAD"}) cases.emplace_back(column, bad);
    }
    // Only SQLite keeps a text in a number column.
    if (!on_postgresql()) {
        for (const char* column : {"VALOR", "HORAS", "CANTIDAD", "NUMERO"}) {
            cases.emplace_back(column, BadDate{"1.234,50", "no es un numero"});
        }
    }
    for (const auto& [column, bad] : cases) {
        db.execute(Sql("UPDATE NVN SET F_P_LIQ = ?, F_NOVEDAD = ?, VALOR = ?, HORAS = 0, CANTIDAD = 0, NUMERO = ?",
                       spoilt.f_p_liq, spoilt.f_novedad, spoilt.valor, spoilt.numero) +
                   where);
        spoil(Nvn::table(), column, bad, where);
        prompts.stops.clear();
        const std::string reason = column + " " + bad.stored.value_or("NULL");
        if (bad.left_empty()) {
            EXPECT_EQ(exportar_nvz(suite, EarlierRecords::deleted), Outcome::done) << reason;
            EXPECT_EQ(contents_of("NVZ.DAT").size(), 4 * 362) << reason;
            continue;
        }
        write_file("NVZ.DAT", "earlier");
        EXPECT_EQ(exportar_nvz(suite, EarlierRecords::deleted), Outcome::failed) << reason;
        EXPECT_THAT(prompts.stops,
                    ElementsAre(HasSubstr(fmt::format("NVZ.DAT: Empleado {} registro {}: NVN:{} {}", spoilt.empleado,
                                                      spoilt.cnsnvn, column, bad.reason))))
            << reason;
        EXPECT_EQ(contents_of("NVZ.DAT"), "earlier") << reason;
    }
}

/// The file carries 2 characters of the payroll's type and of its class, and 12 of the employee's code: a longer
/// employee's code would be paid, at the other installation, to whoever its first 12 name, and a longer payroll's rows
/// imported into the run of the payroll that its first 2 name.
TEST_F(Shipments, AreNotExportedWhileARowNamesAPayrollOrEmployeeLongerThanTheFileCarries) {
    generate("EM");
    const Nvn first = db.first<Nvn>(Sql("SELECT * FROM NVN ORDER BY NUMERO")).value();
    const RunKey generated = RunKey::of(glo);
    const struct {
        const char* column;
        const char* code;
        std::size_t room;
    } cases[] = {
        {"EMPLEADO", "100100000000", 0}, {"EMPLEADO", "MUÑOZ-123456", 0}, {"EMPLEADO", "1001000000001", 12},
        {"TIPO_NOM", "QÑ", 0},           {"TIPO_NOM", "QNA", 2},          {"CLASE_NOM", "011", 2},
    };
    for (const auto& [column, code, room] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", column, code));
        const std::string_view which = column;
        // The payroll is the whole run's.
        if (which == "EMPLEADO") {
            db.execute(Sql("UPDATE NVN SET EMPLEADO = ? WHERE CNSNVN = ?", code, first.cnsnvn));
        } else if (which == "TIPO_NOM") {
            db.execute(Sql("UPDATE NVN SET TIPO_NOM = ?", code));
            glo.tipo_nom = code;
        } else {
            db.execute(Sql("UPDATE NVN SET CLASE_NOM = ?", code));
            glo.clase_nom = code;
        }
        write_file("NVZ.DAT", "earlier");
        prompts.stops.clear();
        const bool exported = room == 0;
        EXPECT_EQ(exportar_nvz(suite, EarlierRecords::deleted), exported ? Outcome::done : Outcome::failed);
        if (exported) {
            Nvn restored;
            EXPECT_EQ(restore_from_nvz(contents_of("NVZ.DAT").substr(0, nvz_record_size), restored), "");
            EXPECT_EQ(which == "EMPLEADO" ? restored.empleado.str() : restored.tipo_nom.str(), code);
        } else {
            const std::string employee = which == "EMPLEADO" ? code : first.empleado.str();
            EXPECT_THAT(prompts.stops,
                        ElementsAre(HasSubstr(fmt::format("NVZ.DAT: Empleado {} registro {}: NVN:{} no cabe en los {} "
                                                          "caracteres del archivo",
                                                          employee, first.cnsnvn, column, room))));
            EXPECT_EQ(contents_of("NVZ.DAT"), "earlier");
        }
        db.execute(
            Sql("UPDATE NVN SET TIPO_NOM = ?, CLASE_NOM = ?", generated.tipo_nom.str(), generated.clase_nom.str()));
        db.execute(Sql("UPDATE NVN SET EMPLEADO = ? WHERE CNSNVN = ?", first.empleado.str(), first.cnsnvn));
        glo.tipo_nom = generated.tipo_nom;
        glo.clase_nom = generated.clase_nom;
    }
}

TEST_F(Shipments, AreNotExportedIntoAMissingFileUnlessItIsRecreated) {
    generate("EM");
    // Every record would be lost while the window closed as after a good export.
    EXPECT_EQ(exportar_nvz(suite, EarlierRecords::kept), Outcome::failed);
    EXPECT_THAT(prompts.stops,
                ElementsAre(testing::MatchesRegex("ERROR CREANDO NVZ .*NVZ.DAT: No existe el archivo o la carpeta 2")));
    EXPECT_FALSE(std::filesystem::exists("NVZ.DAT"));
}

TEST_F(Shipments, ImportedBookTheirOwnTotalsRowUnderTheTargetShipment) {
    generate("EM");
    exportar_nvz(suite, EarlierRecords::deleted);
    const Tev exported = db.first<Tev>().value();
    glo.envio = "EM";
    ASSERT_EQ(import_shipment(suite, {"MA"}).outcome, Outcome::done);

    const Tev imported = db.find<Tev>(glo.tipo_nom, glo.clase_nom, glo.ano, glo.mes, glo.prd, "MA").value();
    EXPECT_EQ(imported.numero, exported.numero);
    EXPECT_EQ(imported.t_valores, exported.t_valores);
    EXPECT_EQ(db.count<Tev>(), 2);
}

TEST_F(Shipments, AreImportedOnlyFromASoundFileIntoAFreeShipmentOfAKindThatExists) {
    generate("EM");
    exportar_nvz(suite, EarlierRecords::deleted);
    const std::string sound = contents_of("NVZ.DAT");
    const struct {
        std::string file;
        ImportChoice choice;
        const char* message;
    } cases[] = {
        {"", {"MA"}, "NO HAY REGISTROS DISPONIBLES"},
        {sound, {"EM"}, "Envio EM YA EXISTE - Revise"},
        {sound, {"ma"}, "Envio ma no definido - Revise"},
        {sound, {"MA", true}, "Envio no Generado MA"},
        {sound + "x", {"MA"}, "registro 5: incompleto"},
        {sound + sound, {"MA"}, "NVZ.DAT tiene dos veces el envio EM de QN/01 2026/03/2 (registro 5): no se importa"},
    };
    glo.envio = "AU";
    for (const auto& [file, choice, message] : cases) {
        write_file("NVZ.DAT", file);
        prompts.messages.clear();
        EXPECT_EQ(import_shipment(suite, choice).outcome, Outcome::refused) << message;
        EXPECT_THAT(prompts.messages, ElementsAre(HasSubstr(message)));
        EXPECT_EQ(db.count<Nvn>(), 4);
    }
}

TEST_F(Shipments, AreImportedLeavingOutWithATraceLineEachRecordOfTheRunThatCannotBe) {
    generate("EM");
    exportar_nvz(suite, EarlierRecords::deleted);
    const std::string sound = contents_of("NVZ.DAT");
    // The third of the four records is spoilt at its fields' offsets: the payroll type at 0, its class at 2, the year
    // at 14, the employee at 22, the concept at 34, the value's last two bytes at 60, the settlement date's last byte
    // at 65, the cost centre at 66.
    using Spoils = std::vector<std::pair<std::size_t, std::string>>;
    const struct {
        const char* reason;
        Spoils spoils;
        const char* trace;
    } cases[] = {
        {"an employee of NUL bytes", {{22, std::string(12, '\0')}}, "EMPLEADO contiene bytes nulos"},
        {"an employee of blanks", {{22, std::string(12, ' ')}}, "empleado en blanco"},
        {"an employee who is not on file", {{22, "ZZZZ        "}}, "el empleado ZZZZ no existe"},
        {"a concept that is not on file", {{34, "\xFF\xFF\xFF\xFF"}}, "el concepto ÿÿÿÿ no existe"},
        {"a year with a letter O", {{14, "2O26"}}, "ANO '2O26' no es un numero"},
        {"a value that is no number", {{60, "\xF8\x7F"}}, "VALOR no es un numero"},
        {"a value of 1e14", {{54, double_bytes(1e14)}}, "VALOR fuera de rango"},
        {"a value of 1e300", {{54, double_bytes(1e300)}}, "VALOR fuera de rango"},
        {"hours of 1e300", {{46, double_bytes(1e300)}}, "HORAS fuera de rango"},
        {"a quantity of -1e20", {{38, double_bytes(-1e20)}}, "CANTIDAD fuera de rango"},
        {"a date past any calendar", {{65, "\x7F"}}, "F_P_LIQ no es una fecha"},
        {"a NUL byte in a code", {{66, std::string(1, '\0')}}, "CCOSTO contiene bytes nulos"},
        {"a NUL byte after an accented letter, then blanks",
         {{66, std::string("\xD1\0    ", 6)}},
         "CCOSTO contiene bytes nulos"},
        {"a payroll type of NUL bytes", {{0, std::string(2, '\0')}}, "TIPO_NOM contiene bytes nulos"},
        {"a payroll class of blanks", {{2, "  "}}, "CLASE_NOM en blanco"},
        {"a control character in the payroll type", {{1, "\x01"}}, "TIPO_NOM 'Q\\x01' no es un codigo"},
        {"a record of another year", {{14, "2025"}}, nullptr},
        {"a damaged record of another payroll", {{0, "XX"}, {60, "\xF8\x7F"}, {22, "ZZZZ"}}, nullptr},
    };
    for (const auto& [reason, spoils, line] : cases) {
        db.execute(Sql("DELETE FROM NVN WHERE ENVIO = 'MA'"));
        db.execute(Sql("DELETE FROM TEV WHERE ENVIO = 'MA'"));
        std::string file = sound;
        for (const auto& [offset, bytes] : spoils) file.replace(2 * nvz_record_size + offset, bytes.size(), bytes);
        write_file("NVZ.DAT", file);
        prompts.documents.clear();

        EXPECT_EQ(import_shipment(suite, {"MA"}).outcome, Outcome::done) << reason;
        const std::vector<Nvn> imported = db.all<Nvn>(Sql("SELECT * FROM NVN WHERE ENVIO = 'MA' ORDER BY NUMERO"));
        EXPECT_THAT(each(imported, &Nvn::numero), ElementsAre(1, 2, 3)) << reason;
        EXPECT_EQ(glo.numero, 3) << reason;
        if (line) {
            EXPECT_THAT(traced(),
                        testing::EndsWith(fmt::format("\nRegistro 3 del archivo de intercambio omitido: {}\n", line)))
                << reason;
            EXPECT_THAT(prompts.documents, ElementsAre(suite.trace.path())) << reason;
        } else {
            EXPECT_THAT(traced(), Not(HasSubstr("omitido"))) << reason;
            EXPECT_THAT(prompts.documents, IsEmpty()) << reason;
        }
    }
}

TEST_F(Shipments, OfImportedRowsComeOutTheSameAfterAnExtraction) {
    for (const char* consumption : {"P", "S"}) {
        SCOPED_TRACE(consumption);
        set("DEzor:EXVactuliza", consumption);
        const Whole absences = db.count<Ape>();
        generate("IM");
        const std::vector<std::string> first = amounts(novelties());
        ASSERT_EQ(extraer_envio(suite), Outcome::done);

        generate("IM");
        EXPECT_EQ(amounts(novelties()), first);
        EXPECT_EQ(db.count<Ape>(), absences + 1);
        extraer_envio(suite);
    }
}

TEST_F(Shipments, UnderSAnExtractionClearsOnlyTheMarksOfTheRunItUndoes) {
    set("DEzor:EXVactuliza", "S");
    generate("IM");
    const Text<20> consumed = run_identifier(RunKey::of(glo));
    const auto marked_by = [&](const Text<20>& run) {
        return db.number(Sql("SELECT COUNT(*) FROM EXV WHERE IDENTIFICADOR = ?", run));
    };
    ASSERT_GT(marked_by(consumed), 0);
    add(Exv{.nrointerno = "OTHER",
            .tipo_nom = glo.tipo_nom,
            .clase_nom = glo.clase_nom,
            .ano = glo.ano,
            .mes = glo.mes,
            .periodo = glo.prd,
            .identificador = "ANOTHER RUN"});

    ASSERT_EQ(extraer_envio(suite), Outcome::done);
    EXPECT_EQ(marked_by(consumed), 0);
    EXPECT_EQ(marked_by("ANOTHER RUN"), 1);
}

TEST_F(Shipments, AreExtractedWithTheirSourceRowsAlsoWhenTheParametersWereNotLoaded) {
    generate("AU");
    ASSERT_GT(db.count<Apec>(), 0);
    suite.buffers.of<Vsy>() = {};  // opened straight from the host
    EXPECT_EQ(extraer_envio(suite), Outcome::done);
    EXPECT_EQ(db.count<Apec>(), 0);
}

// A process that read the codes before another workstation gave the imports a new shipment kind undid that kind's
// shipment as a plain one: its import rows stayed consumed and its absences recorded, and were never paid again.
TEST_F(Shipments, AreExtractedWithTheirSourceRowsByTheCodesAsTheyAreStored) {
    const Vsy read_before = db.first<Vsy>().value();
    add(Env{.envio = "IX", .automatico = "S"});
    db.execute(Sql("UPDATE VSY SET ENVIO_IMP = 'IX'"));
    const Whole absences = db.count<Ape>();
    generate("IX");
    const std::vector<std::string> first = amounts(novelties());

    suite.buffers.of<Vsy>() = read_before;
    ASSERT_EQ(extraer_envio(suite), Outcome::done);
    EXPECT_EQ(db.count<Ape>(), absences);
    generate("IX");
    EXPECT_EQ(amounts(novelties()), first);
}

TEST_F(Shipments, AreExtractedWithTheirControlRowsAndNothingElse) {
    generate("EM");
    generate("AU");
    ASSERT_GT(db.count<Apec>(), 0);

    EXPECT_EQ(extraer_envio(suite), Outcome::done);
    EXPECT_EQ(db.count<Apec>(), 0);
    EXPECT_EQ(db.count<Nvn>(), 4);
    EXPECT_THAT(each(db.all<Tev>(), &Tev::envio), ElementsAre("EM"));

    EXPECT_EQ(extraer_envio(suite), Outcome::refused);
    EXPECT_THAT(prompts.messages,
                ElementsAre(HasSubstr("NOVEDADES DEL Envio AU NO EXISTEN - Revise|Revise SELECCION ")));
}

/// Three days away hold back employee 1007's matched savings, 210,000 and the company's 180,000, for April. Undoing
/// the shipment takes them back, so that April's pending novelties deduct nothing of it; the first fortnight's own
/// held-back row stays.
TEST_F(Shipments, OfSavingsExtractedTakeBackTheInstalmentsTheyHeldBack) {
    set_for("5261", "AHE:Ausencia", "LR");
    set_for("5261", "AHE:TopeDias", "3");
    add(Ape{.empleado = "1007", .ausencia = "LR", .f_ini = Date(2026, 3, 17), .horas = 24},
        Nvp{.tipo_nom = "QN", .clase_nom = "01", .cantidad = 99, .valor = 1, .origen = "QN  01  2026031 AH"});
    generate("AH");
    ASSERT_THAT(each(db.all<Nvp>(), &Nvp::valor), ElementsAre(186'400, 92'000, 1, 210'000, 180'000));

    ASSERT_EQ(extraer_envio(suite), Outcome::done);
    EXPECT_THAT(each(db.all<Nvp>(), &Nvp::valor), ElementsAre(186'400, 92'000, 1));
    EXPECT_THAT(traced(), HasSubstr("DELETE FROM NVP  WHERE  NVP.TIPO_NOM = 'QN' AND  NVP.CLASE_NOM = '01' AND "
                                    " NVP.CANTIDAD = 99 AND  NVP.ORIGEN = 'QN  01  2026032 AH' AND "
                                    "(UPPER(RTRIM(NVP.ESTADO)) <> 'X' OR NVP.ESTADO IS NULL)\n"));
}

/// April deducted what the savings run held back and marked it settled ("X"). Generated again, the run would hold it
/// back once more, unmarked, and a later period would deduct it a second time; undone, it could then never be
/// generated again. So it is neither, and nothing of it is removed.
TEST_F(Shipments, OfSavingsWhoseHeldBackInstalmentsWereSettledAreNeitherUndoneNorGeneratedAgain) {
    set_for("5261", "AHE:Ausencia", "LR");
    set_for("5261", "AHE:TopeDias", "3");
    add(Ape{.empleado = "1007", .ausencia = "LR", .f_ini = Date(2026, 3, 17), .horas = 24});
    generate("AH");
    db.execute(Sql("UPDATE NVP SET ESTADO = 'X' WHERE CANTIDAD = 99"));
    const std::size_t rows = db.count<Nvn>();

    EXPECT_EQ(extraer_envio(suite), Outcome::refused);
    EXPECT_THAT(prompts.messages, ElementsAre("Ahorros retenidos del Envio AH ya liquidados - Revise|Revise"));
    EXPECT_EQ(db.count<Nvn>(), rows);
    EXPECT_EQ(db.count<Tev>(), 1);
    EXPECT_THAT(each(db.all<Nvp>(), &Nvp::estado), ElementsAre("", "", "X", "X"));

    // With the rows gone all the same, as when the run held everything back and booked no totals row.
    db.execute(Sql("DELETE FROM NVN"));
    db.execute(Sql("DELETE FROM TEV"));
    prompts.messages.clear();
    EXPECT_EQ(dezor::generate(suite, "AH", prepare_console(suite)), Generation::nothing_written);
    EXPECT_THAT(prompts.messages,
                ElementsAre("Ahorros retenidos del Envio AH ya liquidados - Ahorros no generados|Revise ",
                            "Envio AH No generado - Revise|Atencion"));
    EXPECT_THAT(each(db.all<Nvp>(), &Nvp::estado), ElementsAre("", "", "X", "X"));
    EXPECT_EQ(db.count<Tev>(), 0);
}

/// A settled mark typed "x" is the payroll's "X": the instalment was deducted in April, and the run undone, or
/// generated again, would hold it back once more for a later period to deduct a second time.
TEST_F(Shipments, OfSavingsWhoseHeldBackInstalmentsWereSettledInSmallLettersAreNeitherUndoneNorGeneratedAgain) {
    set_for("5261", "AHE:Ausencia", "LR");
    set_for("5261", "AHE:TopeDias", "3");
    add(Ape{.empleado = "1007", .ausencia = "LR", .f_ini = Date(2026, 3, 17), .horas = 24});
    generate("AH");
    db.execute(Sql("UPDATE NVP SET ESTADO = 'x' WHERE CANTIDAD = 99"));

    EXPECT_EQ(extraer_envio(suite), Outcome::refused);
    EXPECT_THAT(each(db.all<Nvp>(), &Nvp::valor), ElementsAre(186'400, 92'000, 210'000, 180'000));

    db.execute(Sql("DELETE FROM NVN"));
    db.execute(Sql("DELETE FROM TEV"));
    prompts.messages.clear();
    EXPECT_EQ(dezor::generate(suite, "AH", prepare_console(suite)), Generation::nothing_written);
    EXPECT_THAT(prompts.messages,
                Contains("Ahorros retenidos del Envio AH ya liquidados - Ahorros no generados|Revise "));
    EXPECT_THAT(each(db.all<Nvp>(), &Nvp::estado), ElementsAre("", "", "x", "x"));
}

/// April's pending shipment has carried what the savings run held back, and April's payroll deducts it from the rows it
/// carried. Generated again, the run would hold it back afresh for a later period, or pay it in March once the absence
/// is corrected, and so deduct it twice. So the pending shipment is undone first, as piece-work goes before what it
/// values; after it, the run is undone and generated again as before.
TEST_F(Shipments, OfSavingsWhoseHeldBackInstalmentsWereCarriedAreUndoneOnlyAfterThePendingShipment) {
    set_for("5261", "AHE:Ausencia", "LR");
    set_for("5261", "AHE:TopeDias", "3");
    add(Ape{.empleado = "1007", .ausencia = "LR", .f_ini = Date(2026, 3, 17), .horas = 24});
    generate("AH");
    const auto in_period = [&](const char* mes, const char* prd) {
        glo.mes = mes;
        glo.prd = prd;
    };
    in_period("04", "1");
    generate("PE");
    const auto held_back = [&] {
        return each(db.all<Nvp>(Sql("SELECT * FROM NVP WHERE CANTIDAD = 99 ORDER BY CNSNVP")), &Nvp::numero);
    };
    const auto carried = held_back();
    ASSERT_EQ(carried.size(), 2);
    in_period("03", "2");
    glo.envio = "AH";
    const std::size_t rows = db.count<Nvn>();

    const std::string refused = "Ahorros retenidos del Envio AH pasados por el Envio PE - Extraiga primero el Envio PE";
    EXPECT_EQ(extraer_envio(suite), Outcome::refused);
    EXPECT_THAT(prompts.messages, ElementsAre(refused + "|Revise"));
    EXPECT_EQ(db.count<Nvn>(), rows);
    EXPECT_EQ(held_back(), carried);

    // With the run's rows gone all the same, as when it held everything back and booked no totals row.
    db.execute(Sql("DELETE FROM NVN WHERE ENVIO = 'AH'"));
    db.execute(Sql("DELETE FROM TEV WHERE ENVIO = 'AH'"));
    prompts.messages.clear();
    EXPECT_EQ(dezor::generate(suite, "AH", prepare_console(suite)), Generation::nothing_written);
    EXPECT_THAT(prompts.messages,
                ElementsAre(refused + " - Ahorros no generados|Revise ", "Envio AH No generado - Revise|Atencion"));
    EXPECT_EQ(held_back(), carried);

    in_period("04", "1");
    glo.envio = "PE";
    ASSERT_EQ(extraer_envio(suite), Outcome::done) << traced();
    in_period("03", "2");
    generate("AH");
    EXPECT_THAT(each(db.all<Nvp>(Sql("SELECT * FROM NVP WHERE CANTIDAD = 99")), &Nvp::valor),
                ElementsAre(210'000, 180'000));
}

/// April's pending shipment, on another workstation, is carrying what the savings run held back and has not committed
/// when the run is undone, or generated again after its rows went: neither may miss it, or the instalment would be held
/// back or taken back all the same, and deducted a second time.
TEST_F(Shipments, OfSavingsWhoseHeldBackInstalmentsAPendingRunOfAnotherWorkstationIsCarryingStay) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    set_for("5261", "AHE:Ausencia", "LR");
    set_for("5261", "AHE:TopeDias", "3");
    add(Ape{.empleado = "1007", .ausencia = "LR", .f_ini = Date(2026, 3, 17), .horas = 24});
    generate("AH");
    const auto held_back = [&] {
        return each(db.all<Nvp>(Sql("SELECT * FROM NVP WHERE CANTIDAD = 99 ORDER BY CNSNVP")), &Nvp::numero);
    };
    const auto kept = held_back();
    ASSERT_EQ(kept.size(), 2);

    Database workstation(connect(database.address()));
    const auto while_carried = [&](const std::function<void()>& action) {
        Transaction run(workstation, pending_novelties_lock(RunKey::of(glo)));
        workstation.insert(Nvn{.tipo_nom = "QN",
                               .clase_nom = "01",
                               .envio = "PE",
                               .ano = "2026",
                               .mes = "04",
                               .periodo = "1",
                               .empleado = "1007",
                               .concepto = "5261",
                               .n_prestamo = kept.front()});
        std::thread committing = commit_once_another_waits(workstation, run);
        action();
        committing.join();
    };
    const std::string refused = "Ahorros retenidos del Envio AH pasados por el Envio PE - Extraiga primero el Envio PE";

    while_carried([&] { EXPECT_EQ(extraer_envio(suite), Outcome::refused); });
    EXPECT_THAT(prompts.messages, ElementsAre(refused + "|Revise"));
    EXPECT_EQ(held_back(), kept);

    db.execute(Sql("DELETE FROM NVN"));
    db.execute(Sql("DELETE FROM TEV"));
    prompts.messages.clear();
    while_carried(
        [&] { EXPECT_EQ(dezor::generate(suite, "AH", prepare_console(suite)), Generation::nothing_written); });
    EXPECT_THAT(prompts.messages, Contains(refused + " - Ahorros no generados|Revise "));
    EXPECT_EQ(held_back(), kept);
}

/// Piece-work prices the 11 dozen that HE recorded for 1002. Undoing HE alone would leave them paid whatever HE records
/// when it is generated again; the shipments that piece-work does not value are undone as before.
TEST_F(Shipments, ValuedByPieceWorkAreUndoneOnlyAfterIt) {
    generate("TI");
    generate("HE");
    generate("DE");
    const auto shipments = [&] { return each(db.all<Tev>(), &Tev::envio); };
    const Whole generated = db.count<Nvn>();

    glo.envio = "HE";
    EXPECT_EQ(extraer_envio(suite), Outcome::refused);
    EXPECT_THAT(prompts.messages,
                ElementsAre("Envio DE valora novedades del Envio HE - Extraiga primero el Envio DE|Revise"));
    EXPECT_THAT(shipments(), testing::UnorderedElementsAre("TI", "HE", "DE"));
    EXPECT_EQ(db.count<Nvn>(), generated);

    for (const char* shipment : {"TI", "DE", "HE"}) {
        glo.envio = shipment;
        EXPECT_EQ(extraer_envio(suite), Outcome::done) << shipment << traced();
    }
    EXPECT_THAT(shipments(), IsEmpty());
    EXPECT_EQ(db.count<Nvn>(), 0);
}

TEST_F(Shipments, ValuedByAPieceWorkRunOfAnotherWorkstationWhileTheyAreUndoneStay) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    generate("HE");
    const Nvn recorded = novelties().front();
    // The piece-work run has valued a row of HE and not yet committed when the extraction begins.
    Database workstation(connect(database.address()));
    RunKey piece_work = RunKey::of(glo);
    piece_work.envio = "DE";
    Transaction run(workstation, piece_work.lock());
    workstation.insert(Nvn{.tipo_nom = "QN",
                           .clase_nom = "01",
                           .envio = "DE",
                           .ano = "2026",
                           .mes = "03",
                           .periodo = "2",
                           .empleado = recorded.empleado,
                           .concepto = recorded.concepto,
                           .n_prestamo = std::to_string(recorded.cnsnvn)});
    std::thread committing = commit_once_another_waits(workstation, run);
    glo.envio = "HE";
    const Outcome outcome = extraer_envio(suite);
    committing.join();
    EXPECT_EQ(outcome, Outcome::refused);
    EXPECT_THAT(each(novelties(), &Nvn::cnsnvn), Contains(recorded.cnsnvn));
}

/// The export has found the run and waits for its turn at the file, which a third program holds, while another
/// workstation undoes the run. Taken for sent, the file would hold none of it, and the other installation would
/// never be paid the run.
TEST_F(Shipments, UndoneOnAnotherWorkstationWhileTheyAreExportedAreNotTakenForExported) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    generate("EM");
    write_file("NVZ.DAT", "");
    Database workstation(connect(database.address()));
    Transaction undoing(workstation, RunKey::of(glo).lock());
    workstation.execute(Sql("DELETE FROM NVN WHERE ENVIO = 'EM'"));
    workstation.execute(Sql("DELETE FROM TEV WHERE ENVIO = 'EM'"));
    const int holder = ::open("NVZ.DAT", O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::thread committing = commit_once_another_waits(workstation, undoing, "advisory", [holder] { ::close(holder); });
    const Outcome outcome = exportar_nvz(suite, EarlierRecords::kept);
    committing.join();
    EXPECT_EQ(outcome, Outcome::refused);
    EXPECT_THAT(prompts.messages, ElementsAre("Envio EM NO EXISTE - Revise|"));
    EXPECT_EQ(contents_of("NVZ.DAT"), "");
}

}  // namespace
}  // namespace dezor

/*
 * Drives the dialogs that gather an import's criteria and the one that picks a policy and concept,
 * together with the rules for an import file's name. Each test stores rows, queues with
 * user.expect what the clerk will do, and then calls the procedure that opens the window; the
 * queued steps run while that call is under way. Results are read from the globals, the recorded
 * prompts, the response of the suite and the rows left. Much of it concerns accepting a file that
 * was imported before: its rows may be deleted once the clerk agrees, unless a shipment has paid
 * them. Where two workstations compete, a second connection plays the other one and commits while
 * the window waits.
 */
#include <fstream>
#include <thread>

#include "frame/run/import_marks.h"
#include "platform/desktop/window_driver.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/imports.h"
#include "platform/dictionary/incapacities.h"
#include "platform/dictionary/organisation.h"
#include "support/lock_wait.h"
#include "support/payroll_test.h"
#include "windows/imports/criteria_windows.h"
#include "windows/imports/import_file_name.h"

namespace dezor {
namespace {

TEST(ImportFileName, FollowsItsTemplate) {
    // With these criteria "dv" becomes ".._C", the slash of the company code turned into an
    // underscore, "cns" becomes "01" and "aaaammpp" becomes "2024031". The payroll "Q1" goes in
    // front of the period when something precedes it, and is absent when the template begins with
    // the period. The template's own underscores are dropped. ".TXT" is appended unless the name
    // already ends so in capitals, hence ".txt.TXT" in the third row. An empty template gives an
    // empty name.
    const ImportCriteria criteria{{"Q", "1", "2024", "03", "1"}, "../C"};
    const struct {
        const char* name_template;
        const char* name;
        const char* literal_part;
        bool meets_criteria;
    } cases[] = {
        {R"(.\Incapacidades_dv_cns_aaaammpp)", R"(.\Incapacidades.._C01Q12024031.TXT)", R"(.\Incapacidades)", true},
        {"Dv__AAAAMMPP_.TXT", ".._CQ12024031.TXT", ".._CQ12024031.TXT", true},
        {"dv_aaaammpp_.txt", ".._CQ12024031.txt.TXT", ".._CQ12024031.txt", true},
        {"dv_aaaammpp", ".._CQ12024031.TXT", "", true},
        {"aaaammpp_dv", "2024031.._C.TXT", "", false},
        {"cns_aaaammpp", "01Q12024031.TXT", "", false},
        {"", "", "", false},
    };
    for (const auto& [name_template, name, literal_part, meets] : cases) {
        const ExpectedFile file = expected_file(name_template, criteria);
        EXPECT_EQ(file.name, name);
        EXPECT_EQ(file.literal_part, literal_part) << name;
        // The name checked is the very one the template produced. The last three rows therefore
        // show templates whose own result is refused, such as "2024031.._C.TXT", which carries no
        // payroll.
        EXPECT_EQ(meets_criteria(name, file, criteria), meets) << name;
    }
}

// Common ground of the dialog tests. A handler given to user.expect has to be queued before the
// call or click that opens its window, and handlers may queue further ones for windows opened from
// within.
class CriteriaWindows : public PayrollTest {
protected:
    /// Creates the file, and gives its path as a file dialog would.
    static std::string file(const std::filesystem::path& path) {
        // Paths such as "away/..." name a directory that may not exist yet, and the stream below
        // would create no file in it.
        create_directories(absolute(path).parent_path());
        // The temporary stream closes at once and leaves an empty file; one that already exists is
        // emptied.
        std::ofstream{path};
        // The dialog gives a full path, while the window stores a file of the working directory as
        // ".\name"; the expectations below rely on that difference.
        return absolute(path).string();
    }

    WindowDriver user;
};

TEST_F(CriteriaWindows, AcceptOnlyAFileThatNamesTheCriteria) {
    glo.trcindicecia = "CIA";
    // "A1" is a code of the index AREA, not of CIA, so it is no company for this window.
    add(Dts{"CIA", "C7"}, Dts{"AREA", "A1"}, Nom{"QN", "01"});
    user.expect([&](Screen& window) {
        EXPECT_FALSE(window.enabled("?GLO:INPUT"));
        window.click("Aceptar");
        // Queued ahead of the typing: "A1" is not a company, so the list opens and its first row,
        // C7, is taken. The expected name IncapacidadesC701MS012026031 proves that C7 replaced
        // what was typed.
        user.expect([](Screen& companies) { companies.activate(0); });
        window.type("?LOC:CIA_TRC", "A1");
        window.screenshot("import-criteria");
        window.click("Aceptar");

        // The first path has the right name in another directory, the second has month 04 in place
        // of 03, and the third differs from the proposed name in its number alone, 02 for 01. The
        // third is accepted, so it must come last: it ends the dialog.
        for (const char* path : {"away/IncapacidadesC701MS012026031.TXT", "IncapacidadesC701MS012026041.TXT",
                                 "IncapacidadesC702MS012026031.TXT"}) {
            prompts.chosen_file = file(path);
            window.click("?LookupFile");
            window.click("Aceptar");
        }
    });
    dezor_criterios_imp(suite, "ine");
    // One message for each refused "Aceptar": no company, the proposed file missing, then the
    // first two chosen files. The third file adds none.
    EXPECT_THAT(prompts.messages,
                ElementsAre("No Indico LA COMPAÑIA |Atencion",
                            R"(EL ARCHIVO A Importar .\IncapacidadesC701MS012026031.TXT NO EXISTE |Atencion)",
                            HasSubstr("/away/IncapacidadesC701MS012026031.TXT NO CONCUERDA CON LOS CRITERIOS |"),
                            HasSubstr(R"( .\IncapacidadesC701MS012026041.TXT NO CONCUERDA)")));
    EXPECT_EQ(suite.global_response, Response::completed);
    EXPECT_EQ(glo.input, R"(.\IncapacidadesC702MS012026031.TXT)");
}

TEST_F(CriteriaWindows, ForgetThePeriodOfAnotherPayroll) {
    // QN has to exist as a payroll, or typing it below would not be a plain change from MS to QN.
    add(Nom{"QN", "01"});
    user.expect([&](Screen& window) {
        window.type("?GLO:TIPO_NOM", "MS");
        // Typing the payroll already in force is no change, so its year stays; the switch to QN is
        // what blanks it.
        EXPECT_EQ(glo.ano, "2026");
        window.type("?GLO:TIPO_NOM", "QN");
        EXPECT_EQ(glo.ano, "") << "the period was the other payroll's";
    });
    dezor_criterios_imp(suite, "INE");
}

TEST_F(CriteriaWindows, DeleteAnEarlierImportOnlyOnYes) {
    file("Ausentismo01MS012026031.TXT");
    // An absence is tied to its import by the file name in its motivo. The second row carries
    // another text and has to survive the deletion.
    add(Ape{.motivo = R"(.\Ausentismo01MS012026031.TXT)"}, Ape{.motivo = "another"});
    user.expect([&](Screen& window) {
        // Answering no keeps both rows and leaves the window open, so the same window can be
        // accepted again with yes.
        prompts.says_yes = false;
        window.click("Aceptar");
        EXPECT_EQ(db.count<Ape>(), 2);
        prompts.says_yes = true;
        window.click("Aceptar");
    });
    dezor_criterios_imp(suite, "APE");
    // The first "Aceptar" gives the question and then the notice that nothing was deleted; the
    // second gives the question alone.
    EXPECT_THAT(prompts.messages, ElementsAre(HasSubstr("Esta Importacion del APE YA EXISTE |"),
                                              HasSubstr(" YA IMPORTADO |Atencion NO BORRO"), HasSubstr("YA EXISTE")));
    EXPECT_THAT(each(db.all<Ape>(), &Ape::motivo), ElementsAre("another"));
    EXPECT_EQ(suite.global_response, Response::completed);
}

TEST_F(CriteriaWindows, KeepAnEarlierImportWhileAShipmentPaysItsRows) {
    vsy.envio_imp = "IM";
    vsy.envio_aus = "AU";
    vsy.envio_incap = "IN";
    store_run_rows();
    // The lambda is mutable so that its counter goes on from one call to the next and gives every
    // novelty its own number. The stamp is of February, 2026021, while the files are of March,
    // 2026031: a payment counts whichever period it was made in.
    auto novelty = [number = 0.0](const char* envio, const char* empleado, const char* n_prestamo) mutable {
        Nvn nvn{.numero = ++number, .empleado = empleado, .n_prestamo = n_prestamo};
        RunKey{"MS", "01", "2026", "02", "1", envio}.stamp(nvn);
        return nvn;
    };
    // For this table the payment is the run identifier on the row itself. Row 1 is the file's and
    // paid, row 2 is the file's and unpaid, row 3 is paid but of another file. One paid row is
    // enough to protect the whole import.
    add(Exv{.nrointerno = "1", .identificador = "MS012026021", .ruta = R"(.\Novedades01MS012026031.TXT)"},
        Exv{.nrointerno = "2", .ruta = R"(.\Novedades01MS012026031.TXT)"},
        Exv{.nrointerno = "3", .identificador = "MS012026021", .ruta = "another"});
    add(Ape{.n_ausencia = "A-1", .empleado = "E1", .motivo = R"(.\Ausentismo01MS012026031.TXT)"},
        Ape{.n_ausencia = "A-2", .empleado = "E1", .motivo = R"(.\Ausentismo01MS012026031.TXT)"});
    add(Ine{.cnsine = 7, .empleado = "E1", .observacon = R"(.\Incapacidades01MS012026031.TXT)"});
    // Only the shipment that pays a row names it: another's document, or another employee's, of the same number does
    // not.
    add(novelty("AU", "E1", "A-1"), novelty("IN", "E1", "7"), novelty("PR", "E1", "A-2"), novelty("IN", "E2", "7"),
        novelty("PR", "E1", "7"));

    // The statement in undone removes just the payment that protects the file. For INE it leaves
    // the novelty of E2 with the same number 7, and those of shipment PR stay throughout, so the
    // second "Aceptar" would fail if any of them counted.
    const struct {
        const char* table;
        const char* file;
        const char* paid_by;
        Sql undone;
        std::function<Whole()> rows;
    } cases[] = {
        {"EXV", "Novedades01MS012026031.TXT", "IM", Sql("UPDATE EXV SET IDENTIFICADOR = ''"),
         [&] { return db.count<Exv>(); }},
        {"APE", "Ausentismo01MS012026031.TXT", "AU", Sql("DELETE FROM NVN WHERE ENVIO = 'AU'"),
         [&] { return db.count<Ape>(); }},
        {"INE", "Incapacidades01MS012026031.TXT", "IN", Sql("DELETE FROM NVN WHERE ENVIO = 'IN' AND EMPLEADO = 'E1'"),
         [&] { return db.count<Ine>(); }},
    };
    prompts.says_yes = true;
    for (const auto& [table, name, paid_by, undone, rows] : cases) {
        file(name);
        prompts.messages.clear();
        // Counted before the window opens, since the first "Aceptar" must leave the table as it
        // was.
        const Whole before = rows();
        user.expect([&](Screen& window) {
            window.click("Aceptar");
            EXPECT_EQ(rows(), before) << table << ": deleted and imported again, the rows would be paid twice";
            // Undone while the window is still open: the second "Aceptar" has to look at the
            // payments again, not keep its first answer.
            db.execute(undone);
            window.click("Aceptar");
        });
        dezor_criterios_imp(suite, table);
        // The refusal comes first and without a question before it: a file known to be paid is
        // refused before the clerk is asked. The question appears once the shipment is undone.
        EXPECT_THAT(prompts.messages,
                    ElementsAre(fmt::format(R"(EL ARCHIVO A Importar .\{} PAGADO EN EL Envio {} DE MS012026021 - )"
                                            "Extraiga primero el Envio {} |Atencion NO BORRO",
                                            name, paid_by, paid_by),
                                HasSubstr(fmt::format("Esta Importacion del {} YA EXISTE |", table))));
        // The table is held as a character pointer, so it is compared as a string_view to compare
        // text and not addresses. EXV keeps one row, that of the file "another"; the other two
        // tables end empty.
        EXPECT_EQ(rows(), std::string_view(table) == "EXV" ? 1 : 0) << table << ": once the shipment is undone";
        EXPECT_EQ(suite.global_response, Response::completed) << table;
    }
}

/// The importer is another program, which may leave an employee's code padded as its flat file holds it; and
/// statistics are anyone's to write. On these (many novelties, few employees) SQLite would read the novelties first and
/// look the imported rows up through a Bloom filter, which misses a padded code: the paying shipment went unseen, and
/// on "Sí" its rows were deleted, to be imported and paid again.
TEST_F(CriteriaWindows, KeepAnEarlierImportWhileAShipmentPaysItsRowsWhateverStatisticsOtherProgramsWrite) {
    vsy.envio_aus = "AU";
    vsy.envio_incap = "IN";
    store_run_rows();
    const struct {
        const char* table;
        const char* file;
        const char* envio;
        const char* n_prestamo;
        const char* imported;
        const char* statistics;
    } cases[] = {
        {"APE", "Ausentismo01MS012026031.TXT", "AU", "A-1",
         R"(INSERT INTO APE (N_AUSENCIA, EMPLEADO, MOTIVO) VALUES ('A-1', 'E1  ', '.\Ausentismo01MS012026031.TXT'))",
         "('APE', 'APE_1', '100 50 1'), ('APE', 'APE_3', '100 50')"},
        {"INE", "Incapacidades01MS012026031.TXT", "IN", "7",
         R"(INSERT INTO INE (CNSINE, EMPLEADO, OBSERVACON) VALUES (7, 'E1  ', '.\Incapacidades01MS012026031.TXT'))",
         "('INE', 'INE_1', '100 50 1'), ('INE', 'INE_2', '100 50')"},
    };
    prompts.says_yes = true;
    for (const auto& [table, name, envio, n_prestamo, imported, statistics] : cases) {
        // Both cases use the same tables, and the final count adds APE and INE together, so rows
        // of the previous case would spoil it.
        empty<Nvn, Ape, Ine>();
        file(name);
        prompts.messages.clear();
        // Written as a raw script so that the employee is stored as "E1  ", two blanks longer than
        // the "E1" of the novelty that pays it.
        db.engine().run_script(imported);
        Nvn nvn{.numero = 1, .empleado = "E1", .n_prestamo = n_prestamo};
        RunKey{"MS", "01", "2026", "02", "1", envio}.stamp(nvn);
        add(nvn);
        // The statistics table belongs to SQLite; on PostgreSQL the case still checks the padded
        // code.
        if (!on_postgresql()) {
            // The first ANALYZE makes sure that sqlite_stat1 exists, its rows are replaced by
            // invented ones, and ANALYZE sqlite_schema makes this connection load them. In '100 50
            // 1' the first number is the rows of the index and the others the rows that share its
            // first column, then its first two. NVN_1 thus claims 100000 rows that are told apart
            // by the whole key alone.
            db.engine().run_script(
                fmt::format("ANALYZE; DELETE FROM sqlite_stat1; INSERT INTO sqlite_stat1 VALUES {}, "
                            "('NVN', 'NVN_1', '100000 100000 100000 100000 100000 100000 100000 1'); "
                            "ANALYZE sqlite_schema",
                            statistics));
        }
        // The refused "Aceptar" leaves the window open, so the clerk has to cancel for the call to
        // return.
        user.expect([](Screen& window) {
            window.click("Aceptar");
            window.click("?Cancel");
        });
        dezor_criterios_imp(suite, table);
        EXPECT_THAT(prompts.messages,
                    ElementsAre(HasSubstr(fmt::format(" PAGADO EN EL Envio {} DE MS012026021", envio))))
            << table;
        // Just one of the two tables holds a row in each case, so a sum of 1 means that the
        // imported row is still there.
        EXPECT_EQ(db.count<Ape>() + db.count<Ine>(), 1) << table << ": deleted and imported again, paid twice";
    }
}

/// The codes that this workstation read when it began may be old: another has since given the absences another
/// shipment kind and paid the file's absences under it. The window looked under the old kind only, and on "Sí" deleted
/// the rows that the new kind had paid.
TEST_F(CriteriaWindows, KeepAnEarlierImportThatAShipmentPaysUnderTheCodesAsTheyAreStored) {
    vsy.envio_aus = "AU";
    store_run_rows();
    file("Ausentismo01MS012026031.TXT");
    add(Ape{.n_ausencia = "A-1", .empleado = "E1", .motivo = R"(.\Ausentismo01MS012026031.TXT)"});
    // Changes the stored code behind the back of this workstation, whose vsy still says AU. The
    // novelty below is stamped AB, so a search under the code in memory would find no payment.
    db.execute(Sql("UPDATE VSY SET ENVIO_AUS = 'AB'"));
    Nvn nvn{.numero = 1, .empleado = "E1", .n_prestamo = "A-1"};
    RunKey{"MS", "01", "2026", "02", "1", "AB"}.stamp(nvn);
    add(nvn);

    prompts.says_yes = true;
    user.expect([](Screen& window) {
        window.click("Aceptar");
        window.click("?Cancel");
    });
    dezor_criterios_imp(suite, "APE");
    // No question precedes the refusal, so the stored code was already used by the first check.
    EXPECT_THAT(prompts.messages, ElementsAre(HasSubstr(" PAGADO EN EL Envio AB DE MS012026021")));
    EXPECT_EQ(db.count<Ape>(), 1) << "deleted and imported again, the absence would be paid twice";
}

/// The absence run of the file's period may be paying its rows on another workstation while the clerk says "Sí": the
/// deletion waits for that run, and then sees that it paid them.
TEST_F(CriteriaWindows, KeepAnEarlierImportWhoseAbsencesARunOfAnotherWorkstationIsPaying) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    vsy.envio_aus = "AU";
    store_run_rows();
    file("Ausentismo01MS012026031.TXT");
    add(Ape{.n_ausencia = "A-1", .empleado = "E1", .motivo = R"(.\Ausentismo01MS012026031.TXT)"});

    // A connection of its own, since the locks and the uncommitted novelty must belong to another
    // session than the window's.
    Database workstation(connect(database.address()));
    Transaction paying(workstation);
    const RunKey run{"MS", "01", "2026", "03", "1", "AU"};
    // Held until the transaction ends. It is the lock of the run for the file's own period,
    // 2026031, on which the deletion has to wait.
    workstation.engine().also_lock(run.lock());
    Nvn nvn{.numero = 1, .empleado = "E1", .n_prestamo = "A-1"};
    run.stamp(nvn);
    // Not committed yet, so the window's first check cannot see it and the clerk is asked. That is
    // why "YA EXISTE" comes before the refusal in the messages below.
    workstation.insert(nvn);
    // Started before the window opens: the call below blocks this thread while it waits for the
    // lock, so another thread has to commit.
    std::thread committing = commit_once_another_waits(workstation, paying);

    prompts.says_yes = true;
    user.expect([](Screen& window) {
        window.click("Aceptar");
        window.click("?Cancel");
    });
    dezor_criterios_imp(suite, "APE");
    // Joined before the checks, so that the other workstation has finished with its connection and
    // transaction.
    committing.join();
    EXPECT_THAT(prompts.messages,
                ElementsAre(HasSubstr("YA EXISTE"), HasSubstr(" PAGADO EN EL Envio AU DE MS012026031")));
    EXPECT_EQ(db.count<Ape>(), 1) << "deleted and imported again, the absence would be paid twice";
}

/// An absence or an incapacity left open is paid by the run of any later period too: the deletion waits for every run
/// under way that pays the table, not only the one of the file's period, and then sees what it paid.
TEST_F(CriteriaWindows, KeepAnEarlierImportThatTheRunOfAnotherPeriodIsPayingOnAnotherWorkstation) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    vsy.envio_aus = "AU";
    vsy.envio_incap = "IN";
    store_run_rows();
    const struct {
        const Table& table;
        const char* envio;
        const char* n_prestamo;
    } cases[] = {{Ape::table(), "AU", "A-1"}, {Ine::table(), "IN", "7"}};
    // Both files exist for both cases; the table passed to the window decides which of them it
    // proposes.
    file("Ausentismo01MS012026031.TXT");
    file("Incapacidades01MS012026031.TXT");
    prompts.says_yes = true;
    for (const auto& [table, envio, n_prestamo] : cases) {
        empty<Nvn, Ape, Ine>();
        prompts.messages.clear();
        add(Ape{.n_ausencia = "A-1", .empleado = "E1", .motivo = R"(.\Ausentismo01MS012026031.TXT)"});
        add(Ine{.cnsine = 7, .empleado = "E1", .observacon = R"(.\Incapacidades01MS012026031.TXT)"});

        Database workstation(connect(database.address()));
        Transaction paying(workstation);
        // Period 2 of March, while the files are of period 1: a deletion that waited just for the
        // run of the file's own period would not meet this lock.
        const RunKey next_period{"MS", "01", "2026", "03", "2", envio};
        workstation.engine().also_lock(next_period.lock());
        // Shared, so that runs paying the same table need not wait for each other, while the
        // deletion has to wait for them all.
        workstation.engine().also_share(payers_lock(table.name));
        Nvn nvn{.numero = 1, .empleado = "E1", .n_prestamo = n_prestamo};
        next_period.stamp(nvn);
        workstation.insert(nvn);
        std::thread committing = commit_once_another_waits(workstation, paying);

        user.expect([](Screen& window) {
            window.click("Aceptar");
            window.click("?Cancel");
        });
        dezor_criterios_imp(suite, table.name);
        committing.join();
        EXPECT_THAT(
            prompts.messages,
            ElementsAre(HasSubstr("YA EXISTE"), HasSubstr(fmt::format(" PAGADO EN EL Envio {} DE MS012026032", envio))))
            << table.name;
        // One absence and one incapacity are stored in each case, so 2 means that neither was
        // deleted.
        EXPECT_EQ(db.count<Ape>() + db.count<Ine>(), 2) << table.name << ": deleted and imported again, paid twice";
    }
}

/// An imported row is consumed by the run of the payroll that holds its employee, which need not be the file's: the
/// deletion waits for every run under way that consumes imported rows, and then sees what it consumed.
TEST_F(CriteriaWindows, KeepAnEarlierImportThatTheRunOfAnotherPayrollIsConsumingOnAnotherWorkstation) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    vsy.envio_imp = "IM";
    store_run_rows();
    file("Novedades01MS012026031.TXT");
    add(Exv{.nrointerno = "1", .ruta = R"(.\Novedades01MS012026031.TXT)"});

    Database workstation(connect(database.address()));
    Transaction consuming(workstation);
    // Class 02, while the file is of MS01. The refusal therefore names MS022026031, the run that
    // took the row, and not the payroll of the file.
    const RunKey other_payroll{"MS", "02", "2026", "03", "1", "IM"};
    workstation.engine().also_lock(other_payroll.lock());
    // This run takes the consumers' lock of its own payroll and shares the one on EXV; the latter
    // does not depend on the payroll, so a deletion for a file of MS01 can wait on it.
    workstation.engine().also_lock(consumers_lock(other_payroll.tipo_nom, other_payroll.clase_nom));
    workstation.engine().also_share(payers_lock(Exv::table().name));
    // No WHERE is needed, as the table holds the one imported row.
    workstation.execute(Sql("UPDATE EXV SET IDENTIFICADOR = ?", run_identifier(other_payroll)));
    std::thread committing = commit_once_another_waits(workstation, consuming);

    prompts.says_yes = true;
    user.expect([](Screen& window) {
        window.click("Aceptar");
        window.click("?Cancel");
    });
    dezor_criterios_imp(suite, "EXV");
    committing.join();
    EXPECT_THAT(prompts.messages,
                ElementsAre(HasSubstr("YA EXISTE"), HasSubstr(" PAGADO EN EL Envio IM DE MS022026031")));
    EXPECT_EQ(db.count<Exv>(), 1) << "deleted and imported again, the row would be paid twice";
}

TEST_F(CriteriaWindows, KeepAnEarlierImportThatARunConsumesWhileTheClerkIsAsked) {
    vsy.envio_imp = "IM";
    store_run_rows();
    file("Novedades01MS012026031.TXT");
    add(Exv{.nrointerno = "1", .ruta = R"(.\Novedades01MS012026031.TXT)"});
    // Runs while the question is on the screen, after the first check found no payment and before
    // the deletion. It uses the same connection, so this race is tested on SQLite too.
    prompts.while_asked = [&] { db.execute(Sql("UPDATE EXV SET IDENTIFICADOR = 'MS012026031'")); };
    user.expect([](Screen& window) { window.click("Aceptar"); });
    dezor_criterios_imp(suite, "EXV");
    EXPECT_EQ(db.count<Exv>(), 1);
    EXPECT_THAT(prompts.messages,
                ElementsAre(HasSubstr("YA EXISTE"), HasSubstr(" PAGADO EN EL Envio IM DE MS012026031")));
    // One "Aceptar" and no click on cancel: a refusal that comes after the question ends the
    // dialog as cancelled.
    EXPECT_EQ(suite.global_response, Response::cancelled);
}

TEST_F(CriteriaWindows, DeleteTheKvcRowsWithTheImportOrNeither) {
    file("Novedades01MS012026031.TXT");
    add(Kvc{.convenio = "CV"}, Kvc{.convenio = "OTHER"});
    // Stages the import anew, accepts it once and returns what is left: rows of EXV, rows of KVC
    // and the response. The KVC rows carry over from call to call.
    const auto accept_again = [&](const char* interfaz) {
        suite.buffers.of<Plt>().interfaz = interfaz;
        add(Exv{.nrointerno = "1", .agreement = {.convenio = "CV"}, .ruta = R"(.\Novedades01MS012026031.TXT)"});
        user.expect([](Screen& window) { window.click("Aceptar"); });
        dezor_criterios_imp(suite, "EXV");
        return std::tuple(db.count<Exv>(), db.count<Kvc>(), suite.global_response);
    };
    // Without the KVC mark in the interface, just the import goes. With it, in either case of
    // letters, the row of agreement CV goes too and OTHER stays, so 2 becomes 1.
    EXPECT_EQ(accept_again(""), std::tuple(0, 2, Response::completed));
    EXPECT_EQ(accept_again("%kvc%"), std::tuple(0, 1, Response::completed));

    add(Kvc{.convenio = "CV"});
    // The deletion of KVC now fails. The result (1, 2) shows that the EXV row is kept as well:
    // both deletions belong to one transaction. The refusal lasts, so this case comes last.
    refuse_writes_to(Kvc::table());
    EXPECT_EQ(accept_again("%KVC%"), std::tuple(1, 2, Response::cancelled));
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("refused")));
}

TEST_F(CriteriaWindows, TakeWithAnImportNoKvcRowOfAnEntryThatAnotherFileOfTheAgreementStaged) {
    file("Novedades01MS012026031.TXT");
    suite.buffers.of<Plt>().interfaz = "%KVC%";
    add(Exv{.nrointerno = "1", .agreement = {.convenio = "CV"}, .ruta = R"(.\Novedades01MS012026031.TXT)"},
        Exv{.nrointerno = "2", .agreement = {.convenio = "CV"}, .ruta = R"(.\Novedades01MS012026022.TXT)"},
        Exv{.nrointerno = "3", .agreement = {.convenio = "CV"}});
    // Entries 2 and 3 bear the numbers of EXV rows that other imports staged for the agreement, so
    // they stay. Entry 1 is that of the deleted row and 9 matches no row of EXV; both go.
    add(Kvc{.convenio = "CV", .nroasiento = "1"},
        Kvc{.convenio = "CV", .nroasiento = "2", .tipo_nom = "MS", .clase_nom = "01", .ano = "2026", .mes = "02"},
        Kvc{.convenio = "CV", .nroasiento = "3"}, Kvc{.convenio = "CV", .nroasiento = "9"});
    user.expect([](Screen& window) { window.click("Aceptar"); });
    dezor_criterios_imp(suite, "EXV");
    EXPECT_THAT(each(db.all<Exv>(), &Exv::nrointerno), ElementsAre("2", "3"));
    EXPECT_THAT(each(db.all<Kvc>(), &Kvc::nroasiento), ElementsAre("2", "3")) << "the entries of other files stay";
    EXPECT_EQ(suite.global_response, Response::completed);
}

TEST_F(CriteriaWindows, AskForAConceptOnlyUnderTheDefaultPolicy) {
    // Without an employee with a salary the procedure gives a message and opens no window.
    hire({.empleado = "E2"});
    add_concept("1500");
    const QString described = "Prima de servicios para quienes cumplan los criterios";
    add(Plt{"ANTIGUE", "", "Interfaz"}, Plt{"PRIMA", described.toStdString(), "Tabla Generica"});

    user.expect([&](Screen& window) {
        EXPECT_EQ(window.text("?glo:pol_nv"), "ONVCR");
        window.type("?glo:concepto", "1500");
        // Queued for the list that the unknown policy "NONE" opens. Its first row is PRIMA,
        // although ANTIGUE was stored first and precedes it by name.
        user.expect([](Screen& policies) { policies.activate(0); });
        window.type("?glo:pol_nv", "NONE");
        // Each level of the form takes its new height in a pass of its own.
        for (int pass = 0; pass < 5; ++pass) QApplication::processEvents();
        for (const QLabel* label : window.dialog.findChildren<QLabel*>()) {
            if (label->text() != described) continue;
            const QRect room = label->contentsRect();
            // The height that the text needs when wrapped at the label's present width; 1000 is
            // just a generous ceiling for the measurement.
            const QRect needed =
                label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1000), Qt::TextWordWrap, described);
            EXPECT_TRUE(label->wordWrap() || label->fontMetrics().horizontalAdvance(described) <= room.width());
            EXPECT_LE(needed.height(), room.height()) << "the description is read whole";
            EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << "and not clipped by its line";
        }
        // The loop above checks nothing if no label holds the description, so its presence is
        // checked here.
        EXPECT_THAT(window.labels(), HasSubstr(described.toStdString()));
        window.screenshot("concept-policy");
        window.click("Aceptar");
    });
    ztgen_nom2202(suite);
    EXPECT_EQ(fmt::format("{} {}", glo.pol_nv, glo.concepto), "PRIMA 1500");

    // With a policy other than the default in the environment, the concept is not asked for and
    // that policy becomes the answer.
    suite.buffers.of<Env>().politica = "ANTIGUE";
    user.expect([](Screen& window) { EXPECT_FALSE(window.shows("?glo:concepto")); });
    ztgen_nom2202(suite);
    EXPECT_EQ(glo.pol_nv, "ANTIGUE");
}

// The dialog's answers are its globals. Closed without "Aceptar", it left in them a policy and a concept as typed and
// never checked, such as ones that no table holds; they keep what was last checked or picked.
TEST_F(CriteriaWindows, LeaveOnlyACheckedPolicyAndConceptWhenClosedWithoutAccepting) {
    hire({.empleado = "E2"});
    add_concept("1500");
    add(Plt{"PRIMA", "Prima", "Tabla Generica"});
    const struct {
        const char* closing;
        std::function<void(Screen&)> close;
    } cases[] = {
        {"Escape", [](Screen& window) { window.press(Qt::Key_Escape); }},
        {"Cancelar", [](Screen& window) { window.click("Cancelar"); }},
        {"close box", [](Screen& window) { window.dialog.close(); }},
    };
    for (const auto& [closing, close] : cases) {
        // Set again for each way of closing. The policy is not: the second and third ways start
        // with the PRIMA left by the one before, and still expect ONVCR, so opening the dialog
        // sets the policy anew.
        glo.concepto = "1500";
        user.expect([&](Screen& window) {
            // Leaves the text in the field without completing the entry, unlike type, so the
            // window closes over a value that was not checked.
            window.type_only("?glo:concepto", "9999");
            close(window);
        });
        ztgen_nom2202(suite);
        EXPECT_EQ(fmt::format("{} {}", glo.pol_nv, glo.concepto), "ONVCR 1500") << closing;

        user.expect([&](Screen& window) {
            // PRIMA is completed and thus checked, then overtyped with ZZZ, which is not; the
            // answer has to fall back to PRIMA and not to the default.
            window.type("?glo:pol_nv", "PRIMA");
            window.type_only("?glo:pol_nv", "ZZZ");
            close(window);
        });
        ztgen_nom2202(suite);
        EXPECT_EQ(glo.pol_nv.str(), "PRIMA") << closing;
    }
}

// No window is queued in this test: each of the three calls has to end with its message before a
// dialog opens. The conditions are met one after the other, first employees, then salaries, so
// that each call reaches the next check.
TEST_F(CriteriaWindows, AskForNoPolicyWithoutEmployeesOrSalariesOrOnceTheShipmentIsGenerated) {
    ztgen_nom2202(suite);
    // The zero is the salary: there is an employee now, but no salary history to work with.
    hire({.empleado = "E1"}, 0);
    ztgen_nom2202(suite);
    EXPECT_THAT(prompts.messages, ElementsAre("No Hay Empleados Disponibles|", "No Hay Historia Salarial Disponible|"));

    prompts.messages.clear();
    hire({.empleado = "E2"});
    Nvn nvn;
    // Stamped with the run that the globals name, so the shipment counts as generated already.
    RunKey::of(glo).stamp(nvn);
    add(nvn);
    ztgen_nom2202(suite);
    EXPECT_THAT(prompts.messages, ElementsAre("Envio XX ya generado - Revise|"));
}

}  // namespace
}  // namespace dezor

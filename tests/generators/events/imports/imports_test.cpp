/*
 * Stages rows in EXV, runs `ogen_imp` on them through `generate`, and checks the novelties that
 * come out together with what the run leaves behind: the mark in `identificador`, the trace, the
 * prompts, the absences and the employee. `ImportedRows` supplies one employee, one concept and
 * the helpers that stage rows. `ImportedChanges` builds on it with the code tables needed by rows
 * whose `modulo_` alters the employee. Settings and reference rows have to be in place before
 * `generate` is called, and they last until the end of a test, so later steps often build on
 * earlier ones.
 */
#include "generators/events/imports/imports.h"

#include "frame/run/import_marks.h"
#include "frame/shipments/extraction.h"
#include "platform/dictionary/absences.h"
#include "platform/dictionary/calendars.h"
#include "platform/dictionary/imports.h"
#include "platform/dictionary/organisation.h"
#include "platform/dictionary/settlements.h"
#include "support/lock_wait.h"
#include "support/payroll_test.h"

namespace dezor {
namespace {

using Lines = std::vector<std::string>;

class ImportedRows : public PayrollTest {
protected:
    ImportedRows() {
        // `own_codes` is declared further down, but its initializer runs before this body, so it
        // can be used here.
        hire({.empleado = "E1", .docto_ident = "43", .nrocontrato = "C-7", .org = own_codes});
        add_concept("1700");
        // Company "01" is the one whose `Trc`, `Dtup` and `Dtx` rows the tests expect to count;
        // rows staged for "02" are there to be passed over.
        glo.ciausr = "01";
    }

    /// Numbers the row, and makes it E1's, on the concept 1700 and for the run's period unless it says otherwise.
    void stage(Exv exv) {
        // Numbers follow the order of staging and start at "01", which is how trace lines name a
        // row ("registro 04" is the fourth staged). The two digits keep the order of the text the
        // same as that of the numbers up to 99.
        exv.nrointerno = fmt::format("{:02}", ++staged);
        // A blank is taken as "not given", so a test cannot stage a row with no employee this way;
        // it has to blank the column with an UPDATE afterwards. The type, class, year and period
        // below are overwritten whatever the caller passed.
        if (exv.empleado.blank()) exv.empleado = "E1";
        if (exv.concepto.blank()) exv.concepto = "1700";
        if (exv.mes.blank()) exv.mes = "03";
        exv.tipo_nom = "MS";
        exv.clase_nom = "01";
        exv.ano = "2026";
        exv.periodo = "1";
        add(exv);
    }

    // Empties EXV but leaves `staged` running, so a second call in the same test stages row "02".
    // Settings, absences and changes to the employee made by an earlier call remain.
    std::vector<Nvn> import_only(const Exv& exv) {
        empty<Exv>();
        stage(exv);
        return generate(ogen_imp);
    }

    // Makes the concept 1700 hand 3 of each 8 hours to 1702. A row of 10 hours gives 10 * 3 / 8 =
    // 3.75 to 1702 and keeps 6.25, before `rounding` is applied to the share.
    void distribute(const char* rounding) {
        set_for("1700", "DistribuirCpt", "s");
        set_for("1700", "CptoDist", "1702");
        set_for("1700", "HrsBase", "8");
        set_for("1700", "HrsDist", "3");
        set_for("1700", "DistRedondeo", rounding);
    }

    /// An import that moves E1 to ADM and records an absence, which the database refuses.
    std::vector<Nvn> move_to_a_department_refusing_absences() {
        record_absences();
        set("DEzor:EXVactuliza", "P");
        set("DEzor:EXVRevEsp", "DAVE");
        // The department has to exist as a code, or the move itself would be refused and the test
        // would no longer show what a failed absence does to it.
        add(Dts{"Depto", "ADM"});
        refuse_writes_to(Ape::table());
        return import_only({.org = {.dpto = "ADM"}, .modulo_ = "DAVE-O"});
    }

    // Three things have to agree before an absence is recorded: the general switch, the type named
    // on the concept, and that type existing in `Apt`. With a type that does not exist the novelty
    // is still paid and a line is traced.
    void record_absences() {
        set("Kvex:MnjGrbApe", "S");
        set_for("1700", "EXV:GRABAPE", "CM");
        add(Apt{.ausencia = "CM"});
    }

    const Organisation own_codes{.dpto = "PRO", .ccosto = "CORTE", .area = "OPER", .seccion = "S1"};
    int staged = 0;
};

TEST_F(ImportedRows, BecomeNoveltiesWithTheirOwnFiguresAndCodes) {
    // The row's codes are laid over the employee's: `ccosto` and `nivel` come from the row, `dpto`
    // and `area` from E1, and `seccion` stays E1's "S1" although the row gives another. The start
    // loses its 45 seconds, and 22:30 plus 3 hours ends at 01:30 on the next day. The agreement is
    // dropped until a setting asks for it.
    const Exv exv{.horas = 3,
                  .valor = 500,
                  .n_prestamo = "D1",
                  .cantidad = 2,
                  .labor = "L",
                  .suerte = "S",
                  .equipo = "Q",
                  .f_p_liq = Date(2026, 3, 15),
                  .f_novedad = {Date(2026, 3, 9), Time(22, 30, 45)},
                  .turno = "T1",
                  .org = {.ccosto = "BODEGA", .nivel = "N2", .seccion = "IGNORED"},
                  .salmes = 900,
                  .agreement = {"K", "text", 4}};
    const Nvn nvn = import_only(exv).at(0);
    // The identifier is copied from the result itself, so the comparison covers the other fields
    // and leaves that one out.
    EXPECT_EQ(nvn, (Nvn{.cnsnvn = nvn.cnsnvn,
                        .tipo_nom = "MS",
                        .clase_nom = "01",
                        .numero = 1,
                        .envio = "XX",
                        .ano = "2026",
                        .mes = "03",
                        .periodo = "1",
                        .empleado = "E1",
                        .concepto = "1700",
                        .cantidad = 2,
                        .horas = 3,
                        .valor = 500,
                        .f_p_liq = Date(2026, 3, 15),
                        .turno = "T1",
                        .mes_contable = "03",
                        .n_prestamo = "D1",
                        .labor = "L",
                        .suerte = "S",
                        .equipo = "Q",
                        .f_novedad = Date(2026, 3, 9),
                        .org = {.dpto = "PRO", .ccosto = "BODEGA", .area = "OPER", .nivel = "N2", .seccion = "S1"},
                        .salmes = 900,
                        .nrocontrato = "C-7",
                        .fecha_inicio = {Date(2026, 3, 9), Time(22, 30)},
                        .fecha_final = {Date(2026, 3, 10), Time(1, 30)},
                        .hrs_dia = 8}));

    // With third parties handled, the first part of the agreement reaches the novelty and the rest
    // does not. The cost centre fixed on the concept wins over the row's "BODEGA".
    set_for("1700", "LIQ:MNJTERCERO", "S");
    set_for("1700", "NVN:CCOSTO", "FIXED");
    const Nvn third_party = import_only(exv).at(0);
    EXPECT_EQ(third_party.agreement, Agreement{"K"});
    EXPECT_EQ(third_party.org.ccosto, "FIXED");

    // Both settings above are still on. Under `ind_convenio` the whole agreement is kept and the
    // codes are the row's alone: `dpto` is not filled from the employee, and "BODEGA" is no longer
    // replaced by "FIXED".
    glo.ind_convenio = 1;
    const Nvn agreed = import_only(exv).at(0);
    EXPECT_EQ(agreed.agreement, exv.agreement);
    EXPECT_EQ(agreed.org.dpto, "");
    EXPECT_EQ(agreed.org.ccosto, "BODEGA");
}

TEST_F(ImportedRows, EndTheirHoursAfterTheyStart) {
    // All the dated cases start at 10:15 on 9 March. 13.75 hours make exactly 24:00, which must be
    // written as 00:00 of the 10th; 72.1 hours are three days and six minutes, so 10:21 on the
    // 12th; -12 hours reach back to 22:15 on the 8th.
    const DateTime start{Date(2026, 3, 9), Time(10, 15)};
    const struct {
        const char* reason;
        DateTime start;
        double hours;
        const char* end;
    } cases[] = {
        {"on the same day", start, 2.5, "2026-03-09 12:45:00"},
        {"at midnight, on the next day", start, 13.75, "2026-03-10 00:00:00"},
        {"an event of days ends on its own last day, however many", start, 72.1, "2026-03-12 10:21:00"},
        {"hours taken back end on an earlier day, never at a negative time", start, -12, "2026-03-08 22:15:00"},
        {"no date, no moment", {}, 30, ""},
    };
    for (const auto& [reason, from, hours, end] : cases) {
        EXPECT_EQ(iso(import_only({.horas = hours, .f_novedad = from}).at(0).fecha_final), end) << reason;
    }
}

TEST_F(ImportedRows, StartingAtAnHourThatIsNoTimeAreNamedAndLeftOut) {
    if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps only moments";
    set("DEzor:EXVactuliza", "P");
    // The row is staged with a proper moment and its stored text is rewritten below with an hour
    // of one digit, which a `DateTime` could not express. Being left out must also leave the row
    // unmarked, so that it can be paid once corrected.
    stage({.horas = 2, .f_novedad = {Date(2026, 3, 9), Time(9, 5)}});
    // Read as midnight, the event was recorded as two hours from 00:00 without a word.
    db.execute(Sql("UPDATE EXV SET F_NOVEDAD = '2026-03-09 9:05:00'"));

    EXPECT_THAT(generate(ogen_imp), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1 registro 01: EXV:F_NOVEDAD no es una fecha"));
    EXPECT_EQ(db.all<Exv>().at(0).identificador, "") << "still to be paid";
}

TEST_F(ImportedRows, LeaveOutARowThatANoveltyCannotHoldWithALine) {
    // No calendar date lies 1e300 hours after the start, so this row can have no end. It must cost
    // the run one line and not a failure.
    EXPECT_THAT(import_only({.horas = 1e300, .f_novedad = {Date(2026, 3, 9), Time(10, 15)}}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr("NO PROCESADO - Empleado E1"));
}

TEST_F(ImportedRows, NeedTheirEmployeeAndConceptUnlessExempt) {
    generate(ogen_imp);
    EXPECT_THAT(prompts.messages, ElementsAre("NO HAY IMPORTACION DE DATOS|atencion"));

    hire({.empleado = "GONE", .estado = "R"});
    hire({.empleado = "AWAY", .clase_nom = "02"});
    // These become rows 01 to 03, and the unknown concept below is row 04, on E1. The trace names
    // 04 before 03 because rows are taken in the order of their employees' codes.
    for (const char* code : {"GONE", "AWAY", "WHO"}) stage({.empleado = code});
    stage({.concepto = "?"});
    EXPECT_THAT(generate(ogen_imp), IsEmpty());
    EXPECT_THAT(prompts.messages, ElementsAre("Novedades de IMPORTACION no generadas|"));
    // Retired or of another payroll, the employee is passed over; a code that names no one could be paid to no one,
    // and a concept that does not exist in no run.
    EXPECT_EQ(traced(),
              "NO PROCESADO - Empleado E1 registro 04: EXV:CONCEPTO no existe\n"
              "NO PROCESADO - Empleado WHO registro 03: EXV:EMPLEADO no existe\n");

    set("Imp:IncRet", "s");
    // `DEzor:EXVactuliza` is not set in this test, so nothing is marked and the same four rows are
    // read again by each run. Retired employees are now let in, while AWAY, of class 02, still is
    // not.
    EXPECT_THAT(each(generate(ogen_imp), &Nvn::empleado), ElementsAre("GONE"));

    set_for("1700", "AXV:ValidaEMP", "S");
    // The exemption is on the concept 1700, so it covers unknown and foreign employees but not row
    // 04, whose concept does not exist.
    EXPECT_THAT(each(generate(ogen_imp), &Nvn::empleado), ElementsAre("AWAY", "GONE", "WHO"));

    set("Kvex:ValidexPlanoEXV", "S");
    // With this setting on, a row for month 04 is filtered out of a run for month 03 before any
    // other check, and the trace shows the filter used.
    EXPECT_THAT(import_only({.mes = "04"}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr(" NO SE CONSRUYERON REGISTORS FILTRO  SELECT NROINTERNO,"));
}

/// Rows of a concept that asks for no employee are paid under the code imported, in the order of the codes and then of
/// the concepts; those imported with no code at all (NULL) come first on either engine, as on SQLite, where the server
/// took them last and the two engines numbered the same novelties apart.
TEST_F(ImportedRows, OfNoEmployeeCodeArePaidFirst) {
    add_concept("1701");
    for (const char* concepto : {"1700", "1701"}) set_for(concepto, "AXV:ValidaEMP", "S");
    // Staged before the rows of 1700, so that its place after them in the result comes from the
    // sort and not from the order of insertion.
    stage({.empleado = "NONE", .concepto = "1701"});
    for (const char* code : {"NONE", "E1", "WHO"}) stage({.empleado = code});
    // "NONE" is a placeholder, since `stage` would have turned a blank employee into E1.
    db.execute(Sql("UPDATE EXV SET EMPLEADO = NULL WHERE EMPLEADO = 'NONE'"));
    for (const char* only_own_period : {"N", "S"}) {
        SCOPED_TRACE(only_own_period);
        set("Kvex:ValidexPlanoEXV", only_own_period);
        const std::vector<Nvn> rows = generate(ogen_imp);
        EXPECT_THAT(each(rows, &Nvn::empleado), ElementsAre("", "", "E1", "WHO"));
        EXPECT_THAT(each(rows, &Nvn::concepto), ElementsAre("1700", "1701", "1700", "1700"));
    }
}

TEST_F(ImportedRows, OfAConceptThatDoesNotExistAreNamedAndStayPending) {
    set("DEzor:EXVactuliza", "P");
    for (const char* concepto : {" 170", "17oo", "1700"}) stage({.concepto = concepto, .valor = 50});
    EXPECT_THAT(each(generate(ogen_imp), &Nvn::concepto), ElementsAre("1700"));
    EXPECT_EQ(traced(),
              "NO PROCESADO - Empleado E1 registro 01: EXV:CONCEPTO no existe\n"
              "NO PROCESADO - Empleado E1 registro 02: EXV:CONCEPTO no existe\n");
    // The mark is the run's period run together: type MS, class 01, year 2026, month 03, period 1.
    // An empty mark means the row is still pending.
    EXPECT_THAT(each(db.all<Exv>(), &Exv::identificador), ElementsAre("", "", "MS012026031"))
        << "paid once the concept is created";
}

/// A vacation assigned to a later period ("1" in INDPER) is paid there, also one whose mark another program stored
/// with a blank after it: SQLite took that one for a vacation of no period, on which the employee's rows went to the
/// vacation run, where the server kept them for the ordinary period.
TEST_F(ImportedRows, AreConsumedByThePeriodThatPaysTheirEmployee) {
    for (const char* code : {"FREE", "THIS", "LATER", "LEFT", "PADDED"}) hire({.empleado = code});
    // Against the run's period 2026-03-1, FREE's vacation names no period and THIS's names this
    // one, so both belong to the vacation run "V". LATER's is paid in month 04, so the ordinary
    // run takes that employee's rows. LEFT was settled in this period and goes to run "D". E1's
    // vacation has state "0" and its settlement is a month later, so neither moves it out of the
    // ordinary run.
    add(Vac{.empleado = "FREE", .estado = "1"}, Vac{.empleado = "E1", .estado = "0"},
        Vac{.empleado = "THIS", .estado = "1", .indper = "1", .anop = "2026", .mesp = "03", .prdp = "1"},
        Vac{.empleado = "LATER", .estado = "1", .indper = "1", .anop = "2026", .mesp = "04", .prdp = "1"},
        Vac{.empleado = "PADDED", .estado = "1", .anop = "2026", .mesp = "04", .prdp = "1"},
        Lqe{.empleado = "LEFT", .per_pro_acum = "2026031"}, Lqe{.empleado = "E1", .per_pro_acum = "2026041"});
    db.execute(Sql("UPDATE VAC SET INDPER = '1 ' WHERE EMPLEADO = 'PADDED'"));
    const struct {
        const char* mode;
        const char* period_type;
        Lines paid;
        Whole marked;
    } cases[] = {
        {"S", "", {"E1", "LATER", "PADDED"}, 3},
        {"s", "V", {"FREE", "THIS"}, 2},
        {"S", "D", {"LEFT"}, 1},
        {"P", "V", {"FREE", "LATER", "LEFT", "PADDED", "THIS"}, 5},
        {"N", "V", {"E1", "E1", "FREE", "LATER", "LEFT", "PADDED", "THIS"}, 0},
    };
    // Mode "S", in either case, goes by the employee's vacation or settlement and not by the row's
    // month, so E1's row for month 02 is paid. "P" goes by the row's period whatever the employee,
    // which drops that row. "N" takes everything, even the row already marked "EARLIER", and marks
    // nothing, which is why E1 appears twice and a second run pays again.
    for (const auto& [mode, period_type, paid, marked] : cases) {
        empty<Exv>();
        for (const char* code : {"FREE", "THIS", "LATER", "LEFT", "PADDED"}) stage({.empleado = code});
        stage({.mes = "02"});
        stage({.identificador = "EARLIER"});
        set("DEzor:EXVactuliza", mode);
        cpr.tipoperiodo = period_type;

        EXPECT_THAT(each(generate(ogen_imp), &Nvn::empleado), ElementsAreArray(paid)) << mode << period_type;
        EXPECT_EQ(db.number(Sql("SELECT COUNT(*) FROM EXV WHERE IDENTIFICADOR = 'MS012026031'")), marked);
        EXPECT_EQ(generate(ogen_imp).empty(), marked > 0) << "a consumed row is not paid again";
    }
}

/// Another workstation's criteria window, of another payroll, is deleting the earlier import of the row's file, not yet
/// committed: the run waits for it and pays nothing of what it deleted, which would be imported and paid again.
TEST_F(ImportedRows, WaitForTheDeletionOfTheirFlatFileImportUnderWayAndPayNoneOfIt) {
    if (!on_postgresql()) GTEST_SKIP() << "a file has one writer at a time";
    set("DEzor:EXVactuliza", "S");
    stage({.ruta = "N.TXT"});
    // The deletion belongs to class 02 while the run is of class 01, so the wait must not depend
    // on both workstations working on the same payroll.
    const std::string consumers = consumers_lock("MS", "02");
    const std::string payers = payers_lock(Exv::table().name);
    std::vector<Nvn> rows;
    run_while_another_workstation_deletes(database.address(), {consumers, payers}, "import N.TXT",
                                          Sql("DELETE FROM EXV WHERE RUTA = 'N.TXT'"),
                                          [&] { rows = generate(ogen_imp); });
    EXPECT_THAT(rows, IsEmpty());
}

TEST_F(ImportedRows, ShareTheirHoursButNotTheirValue) {
    set("DEzor:EXVactuliza", "P");
    // The share is rounded first and the row's own concept keeps the rest, so the two always add
    // up to 10: 3.75 becomes 4, 3.8 or 0, leaving 6, 6.2 or 10. The value of 90 is not divided but
    // repeated whole on both novelties.
    const std::pair<const char*, Lines> cases[] = {
        {"U", {"1702 4 90", "1700 6 90"}},
        {"F", {"1702 3.8 90", "1700 6.2 90"}},
        {"D", {"1702 0 90", "1700 10 90"}},
        {"", {"1702 3.75 90", "1700 6.25 90"}},
    };
    for (const auto& [rounding, rows] : cases) {
        distribute(rounding);
        EXPECT_EQ(amounts(import_only({.horas = 10, .valor = 90})), rows) << rounding;
        // The split is made on the novelties; the imported row must keep its 10 hours.
        EXPECT_EQ(db.first<Exv>()->horas, 10);
    }
    // Base hours of 0 would be a division by zero, so the row is paid undivided on its own
    // concept.
    set_for("1700", "HrsBase", "0");
    EXPECT_THAT(amounts(import_only({.horas = 10})), ElementsAre("1700 10 0"));
}

/// Read as 0, hours to share typed as "8 horas" would pay the whole row on its own concept without a word.
TEST_F(ImportedRows, HoursToShareTypedAsNoNumberAreNamedAndLeaveTheirRowUnpaidAndUnconsumed) {
    set("DEzor:EXVactuliza", "P");
    hire({.empleado = "E2"});
    add_concept("1701");
    const struct {
        const char* reason;
        const char* concept_shared;
        const char* base;
        const char* shared;
        Lines paid;         ///< E1's row on the concept 1700, then E2's on 1701
        const char* named;  ///< the text that leaves out E1's row
    } cases[] = {
        {"blank hours share nothing", "1702", "", "3", {"1700 10 90", "1701 5 0"}, ""},
        {"base hours in words", "1702", "8 horas", "3", {"1701 5 0"}, "HrsBase '8 horas'"},
        {"hours to share with a decimal comma", "1702", "8", "3,5", {"1701 5 0"}, "HrsDist '3,5'"},
        {"without base hours those shared are not read", "1702", "0", "x", {"1700 10 90", "1701 5 0"}, ""},
        {"without a concept to share with, no hours are read", "", "x", "x", {"1700 10 90", "1701 5 0"}, ""},
    };
    // The settings are read in turn: concept, base, hours to share. A blank concept or a base of 0
    // ends the reading, so the "x" after it is never noticed. E2's row is there to show that
    // leaving out E1's does not stop the run.
    for (const auto& [reason, concept_shared, base, shared, paid, named] : cases) {
        distribute("U");
        set_for("1700", "CptoDist", concept_shared);
        set_for("1700", "HrsBase", base);
        set_for("1700", "HrsDist", shared);
        empty<Exv>();
        // Restarts the numbering so that E1's row is "01" in each case, as the expected line names
        // it.
        staged = 0;
        stage({.horas = 10, .valor = 90});
        stage({.empleado = "E2", .concepto = "1701", .horas = 5});

        EXPECT_THAT(amounts(generate(ogen_imp)), ElementsAreArray(paid)) << reason;
        expect_left_out_for_no_number("E1 registro 01", named, reason);
        EXPECT_THAT(each(db.all<Exv>(), &Exv::identificador), ElementsAre(*named ? "" : "MS012026031", "MS012026031"))
            << reason;
        // A row left out must not use up a number: the count ends at the novelties paid, one when
        // E1's row is dropped and two otherwise.
        EXPECT_EQ(glo.numero, std::ssize(paid)) << reason;
    }
}

TEST_F(ImportedRows, TakeTheCodesThatTheHierarchyDerives) {
    hire({.empleado = "BARE", .org = {.proyecto = "P1"}});
    // `Trc` says whether a parent index is followed ("1") or not ("0"), `Dtup` which child code a
    // parent's code gives, and `Dtr` which indexes exist. For E1, PRO turns the area OPER into
    // PLANT, while the "Nivel" row is passed over for want of a `Dtr` and the "Sucursal" one for
    // being of company 02.
    add(Dtr{"Area"}, Dtr{"Sucursal"}, Trc{"01", "Depto", "1"}, Trc{"01", "Ccosto", "0"}, Trc{"01", "Proyecto", "1"},
        Dtup{"01", "Depto", "PRO", "AREA", "PLANT"}, Dtup{"01", "Depto", "PRO", "Nivel", "UNKNOWN INDEX"},
        Dtup{"02", "Depto", "PRO", "Sucursal", "OTHER COMPANY"}, Dtup{"01", "Ccosto", "C1", "Area", "FLAT"},
        Dtup{"01", "Proyecto", "P1", "Sucursal", "CALI"});

    EXPECT_EQ(import_only({}).at(0).org,
              (Organisation{.dpto = "PRO", .ccosto = "CORTE", .area = "PLANT", .seccion = "S1"}));
    EXPECT_EQ(glo.indice, "Nivel") << "the index of the last child looked up";
    EXPECT_EQ(import_only({.empleado = "BARE"}).at(0).org, (Organisation{.suc_cia = "CALI", .proyecto = "P1"}));
    // A cost centre on the row brings in an index that is not followed: area "FLAT" is not
    // derived, and neither is the "CALI" that the project gave in the line before.
    EXPECT_EQ(import_only({.empleado = "BARE", .org = {.ccosto = "C1"}}).at(0).org,
              (Organisation{.ccosto = "C1", .proyecto = "P1"}));

    set("DEzor:EXVJerarquia", "N");
    EXPECT_EQ(import_only({}).at(0).org, own_codes);
}

TEST_F(ImportedRows, AreRecordedAsPaidAbsences) {
    record_absences();
    // The absence counter stands at 40, so the two rows take 41 and 42, and the second is written
    // as the current year followed by 00000042. The novelties are numbered 1 and 3, since
    // recording absences also moves the run's numbering on.
    add(Cns{"TNAP", 40});
    stage({.horas = 8});
    stage({.horas = 4, .f_novedad = {Date(2026, 3, 9)}, .org = {.dpto = "ADM"}});

    EXPECT_THAT(each(generate(ogen_imp), &Nvn::numero), ElementsAre(1, 3));
    const Ape last = db.all<Ape>().at(1);
    // The absence keeps the employee's own codes even though its row says "ADM". `motivo` joins
    // the shipment "XX" to the period's mark, which ties the absence to the run that made it.
    EXPECT_EQ(last, (Ape{.cnsape = last.cnsape,
                         .n_ausencia = fmt::format("{}00000042", Date::today().year()),
                         .empleado = "E1",
                         .ausencia = "CM",
                         .f_ini = Date(2026, 3, 9),
                         .horas = 4,
                         .acum_pag = 4,
                         .f_novedad = Date(2026, 3, 9),
                         .tipo_nom = "MS",
                         .clase_nom = "01",
                         .org = own_codes,
                         .motivo = "IMPAPE-XXMS012026031",
                         .usuario = "ana"}));

    set_for("1700", "EXV:GRABAPE", "ZZ");
    EXPECT_EQ(import_only({}).size(), 1U);
    EXPECT_EQ(traced(), "TIPO DE AUSENCIA ZZ NO EXISTE\n");
}

TEST_F(ImportedRows, GiveTheSameShipmentAgainAfterItsExtraction) {
    vsy.envio_imp = "XX";
    record_absences();
    distribute("U");
    const auto shipment = [&] {
        std::vector<Nvn> rows = generate(ogen_imp);
        // The identifier is new on each run, so it is cleared to let two shipments be compared
        // whole.
        for (Nvn& nvn : rows) nvn.cnsnvn = 0;
        return rows;
    };
    // "S" is also tried with a row for month 02, because that mode pays rows of other months and
    // the extraction has to give those back too. The first element names `std::pair` so that the
    // type of the list can be deduced.
    for (const auto& [mode, imported_for] : {std::pair{"N", "03"}, {"P", "03"}, {"S", "03"}, {"S", "02"}}) {
        SCOPED_TRACE(fmt::format("mode {}, imported for month {}", mode, imported_for));
        empty<Exv, Ape>();
        set("DEzor:EXVactuliza", mode);
        stage({.horas = 8, .mes = imported_for});
        const std::vector<Nvn> first = shipment();
        ASSERT_THAT(amounts(first), ElementsAre("1702 3 0", "1700 5 0"));

        // Extraction has to remove the novelties, release the marked row and delete the absence.
        // Were the absence left, the last check would find two; the one expected has the 5 hours
        // kept by 1700, not the 8 imported.
        ASSERT_EQ(extraer_envio(suite), Outcome::done);
        EXPECT_THAT(novelties(), IsEmpty());
        EXPECT_EQ(shipment(), first);
        EXPECT_THAT(each(db.all<Ape>(), &Ape::horas), ElementsAre(5));
    }
}

TEST_F(ImportedRows, LeaveNoTraceOfARunThatFails) {
    EXPECT_THAT(move_to_a_department_refusing_absences(), IsEmpty());
    // The number ends in 00000001 because no absence counter existed before the run. The last
    // check below shows that the counter, too, is undone with the failure.
    EXPECT_THAT(prompts.stops, ElementsAre(HasSubstr("00000001 EMPLEADO E1 ERROR ")));
    EXPECT_EQ(db.first<Exv>()->identificador, "");
    EXPECT_EQ(db.first<Emp>()->org.dpto, "PRO");
    EXPECT_THAT(db.all<Cns>(), IsEmpty());
}

TEST_F(ImportedRows, SayWhyAnAbsenceCouldNotBeWritten) {
    EXPECT_THAT(move_to_a_department_refusing_absences(), IsEmpty());
    EXPECT_THAT(prompts.stops,
                ElementsAre(testing::MatchesRegex("ERROR AL GRABAR AUSENCIA NRO [0-9]+ EMPLEADO E1 ERROR "
                                                  "Error de base de datos [^ ]+: .*refused.*")));
}

TEST_F(ImportedRows, NameTheNoveltyThatCouldNotBeWritten) {
    go_unattended();
    refuse_writes_to(Nvn::table());
    EXPECT_THAT(import_only({.horas = 3, .valor = 500}), IsEmpty());
    EXPECT_THAT(traced(), HasSubstr(" GRABANDO NOVEDAD EMPLEADO E1 CONCEPTO 1700 VALOR 500 HORAS 3\n"));
}

// The interface row is matched on agreement and row number, so K with "02" fits the second row
// staged. The first run marks nothing. Under "P" the "EARLIER" row is no longer available, the
// CONTA row comes first, and its `Kvc` receives the period; the row after it, 03, has no agreement
// and just leaves the traced line.
TEST_F(ImportedRows, MarkTheInterfaceWhenTheFirstAvailableRowComesFromIt) {
    add(Kvc{.convenio = "K", .nroasiento = "02"}, Kvc{.convenio = "OTHER", .nroasiento = "02"});
    stage({.identificador = "EARLIER"});
    stage({.modulo_ = "CONTA", .agreement = {"K"}});
    stage({});

    generate(ogen_imp);
    EXPECT_THAT(each(db.all<Kvc>(), &Kvc::mes), ElementsAre("", ""));

    set("DEzor:EXVactuliza", "P");
    generate(ogen_imp);
    EXPECT_THAT(db.all<Kvc>(), ElementsAre(Kvc{1, "K", "02", "MS", "01", "2026", "03", "1"}, Kvc{2, "OTHER", "02"}));
    EXPECT_EQ(traced(),
              "PARA ESTE FILTRO SELECT * FROM KVC  WHERE  KVC.CONVENIO = '' AND  KVC.NROASIENTO = '03'"
              " NO ACTUALIZAR_KVC \n");
}

TEST_F(ImportedRows, ShowTheirStepsAndTimesWhenAsked) {
    set("Kvex:GenDebug", "1");
    set("DEzor:EXVDebugTime", "1");
    import_only({.horas = 2, .valor = 7});
    // Fragments are compared because the lines carry clock times; the total is checked down to the
    // minute and its seconds are left open.
    for (const char* line :
         {"FILTRADO EXV SELECT NROINTERNO,CONVERT(VARCHAR,F_NOVEDAD,20),HORAS,EMPLEADO FROM EXV  ORDER",
          " Antes de cARGAR EXV  LOC:HINI ", " Antes de O_CargarCVR RECORDS(QEXV) 1 ",
          " **GRABANDO NOEDAD EMPLEADO E1 CONCEPTO 1700 VALOR 7 HORAS 2 ", " DESPUES DE NOVEDAD NoRegImp# 1 ",
          " AL FINAL NoRegImp# 1 Glo:HraTtl 00:00:"}) {
        EXPECT_THAT(traced(), HasSubstr(line));
    }
}

class ImportedChanges : public ImportedRows {
protected:
    ImportedChanges() {
        set("DEzor:EXVRevEsp", "DAVE");
        // Branches are kept by company here, so CALI exists for "01" while TULUA, of "02", must be
        // refused. The last value of a level is the department it brings: N2 and N3 lead to K2,
        // which is also an agreement, and N4 to LOG, which is not.
        add(Tur{"T2"}, Dtr{.indice = "Sucursal", .ind_cia = 1}, Dtx{"Sucursal", "CALI", "01", "", "EQUIVALENT"},
            Dtx{"Sucursal", "TULUA", "02"}, Dts{"Depto", "ADM"}, Dts{"Nivel", "N1"}, Dts{"Nivel", "N2", "", "K2"},
            Dts{"Nivel", "N3", "", "K2"}, Dts{"Nivel", "N4", "", "LOG"}, Cnv{"K2"});
    }

    Emp employee() { return db.find<Emp>("E1").value(); }
};

TEST_F(ImportedChanges, ReachTheEmployeeAndTheRowsThatFollow) {
    set("DEzor:EXVactuliza", "P");
    // Concept "0" carries a change without paying anything, and such rows stay unmarked. They sort
    // before 1700, so both novelties paid afterwards already show the new branch, level and
    // department. The module is recognised in small letters too.
    stage({.concepto = "0", .turno = "T2", .modulo_ = "dave-t"});
    stage({.concepto = "0", .org = {.suc_cia = "CALI"}, .modulo_ = "DAVE-S"});
    stage({.concepto = "0", .org = {.nivel = "N1"}, .modulo_ = "DAVE-C"});
    stage({.org = {.dpto = "ADM"}, .modulo_ = "DAVE-O"});
    stage({});

    const Organisation moved{
        .dpto = "ADM", .ccosto = "CORTE", .area = "OPER", .nivel = "N1", .seccion = "S1", .suc_cia = "CALI"};
    EXPECT_THAT(each(generate(ogen_imp), &Nvn::org), ElementsAre(moved, moved));
    EXPECT_EQ(employee().org, moved);
    EXPECT_EQ(employee().turno, "T2");
    EXPECT_THAT(each(db.all<Exv>(), &Exv::identificador), ElementsAre("", "", "", "MS012026031", "MS012026031"));
}

TEST_F(ImportedChanges, AreRefusedForCodesThatDoNotExist) {
    const Emp before = employee();
    const std::pair<Exv, const char*> cases[] = {
        {{.turno = "T9", .modulo_ = "DAVE-T"}, "TURNO T9"},
        {{.org = {.suc_cia = "TULUA"}, .modulo_ = "DAVE-S"}, "SUC_CIA TULUA"},
        {{.org = {.dpto = "X"}, .modulo_ = "DAVE-O"}, "DPTO EXV X"},
        {{.org = {.nivel = "X"}, .modulo_ = "DAVE-C"}, "NIVEL EXV X"},
    };
    for (const auto& [exv, code] : cases) {
        import_only(exv);
        EXPECT_EQ(traced(), fmt::format(" PARA EL EMPLEADO E1 CEDULA 43 EL {} NO EXISTE - REVISE\n", code));
    }

    set("DEzor:PrefijoDep01", "N");
    // With this setting at "N" the row's department still goes on its novelty, but the employee is
    // not moved. The comparison that follows covers the four refusals as well.
    EXPECT_EQ(import_only({.org = {.dpto = "ADM"}, .modulo_ = "DAVE-O"}).at(0).org.dpto, "ADM");
    EXPECT_EQ(employee(), before);
}

TEST_F(ImportedChanges, OfLevelKeepTheAgreementRowsInStep) {
    const Empv model{"E1", "K1", "D", "C", "A", "P", "N0"};
    const Empv closed{"E1", "K2", "D", "OLD", "A", "P", "N0", "R"};
    const struct {
        const char* reason;
        std::vector<Empv> before;
        Lines levels;
        const char* department;
        std::vector<Empv> after;
    } cases[] = {
        {"no agreement", {model}, {"N4"}, "LOG", {model}},
        {"nothing to copy", {}, {"N2"}, "K2", {}},
        {"added, then changed", {model}, {"N2", "N3"}, "K2", {model, {"E1", "K2", "K2", "C", "A", "P", "N3"}}},
        {"a closed row stays", {model, closed}, {"N2"}, "K2", {model, closed}},
    };
    // A level whose department is an agreement needs a row for it in `Empv`. It is copied from one
    // the employee has, with the department and level replaced, so N2 adds K2 and N3 then changes
    // that row's level. With nothing to copy none is added, and a row closed with "R" is not
    // touched.
    for (const auto& [reason, before, levels, department, after] : cases) {
        empty<Exv, Empv>();
        for (const Empv& empv : before) add(empv);
        for (const std::string& level : levels) stage({.org = {.nivel = level}, .modulo_ = "DAVE-C"});

        EXPECT_THAT(generate(ogen_imp), IsEmpty());
        EXPECT_EQ(employee().org.dpto, department) << reason;
        EXPECT_EQ(db.all<Empv>(), after) << reason;
    }
    // This reads the trace of the last run, so the case of the closed row has to stay last in the
    // table.
    EXPECT_THAT(traced(), HasSubstr(" EL CONVENIO K2 NO ESTA VIGENTE"));
}

TEST_F(ImportedChanges, OfAnAbsenceWithoutATypeArePaidAtMostOnce) {
    set("Kvex:MnjGrbApe", "S");
    set("DEzor:EXVactuliza", "P");
    EXPECT_THAT(import_only({.horas = 8, .modulo_ = "DAVE-A"}), IsEmpty());

    // The first run paid nothing and left the row pending. Once the concept shares its hours, 8 *
    // 3 / 8 = 3 are paid on 1702 while the 5 of 1700 are still held back for want of a type;
    // paying the share marks the row, so the third run finds nothing.
    distribute("U");
    EXPECT_THAT(amounts(generate(ogen_imp)), ElementsAre("1702 3 0"));
    EXPECT_THAT(generate(ogen_imp), IsEmpty());
}

}  // namespace
}  // namespace dezor
